#pragma once
// A new file of the export, written through a large buffer. It is created
// and never replaces a file that exists; one that cannot be finished is
// removed again, so a failed export leaves no half file that looks whole.
#include <string>
#include <string_view>
#include <vector>

namespace brax {

class OutputFile {
 public:
  // Raises the run-time error (58 file already exists, 70, 76, ...) naming the path.
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }
  void write(std::string_view bytes);
  void put(char c) {
    if (buffer_.size() == buffer_.capacity()) flush();
    buffer_.push_back(c);
  }
  // Writes what is buffered and closes the file; a failure raises its
  // run-time error (61 disk full, ...) and removes the file.
  void close();

 private:
  void flush();
  void write_all(std::string_view bytes);

  std::string path_;
  int fd_ = -1;
  std::vector<char> buffer_;
};

}  // namespace brax
