#pragma once
// The data files an import changes, each written as a copy beside it and
// put in place only when every copy is whole on disk: a failure part-way
// (a full disk) leaves every data file as it was. Records go into the copy
// whole, through a buffer for runs of appended records, and the copy is
// flushed to disk once before it is renamed over the file.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/runtime_error.h"

namespace brax {

// A copy that cannot be made, written or put in place: the run-time error
// naming the data file.
class DataCopyError : public RuntimeError {
 public:
  using RuntimeError::RuntimeError;
};

class DataCopy {
 public:
  // Copies `folder`/`name` (or starts empty when there is none) to a
  // hidden file beside it. Raises DataCopyError.
  DataCopy(const std::string& folder, const std::string& name, FileIo& io);
  ~DataCopy();
  DataCopy(const DataCopy&) = delete;
  DataCopy& operator=(const DataCopy&) = delete;

  const std::string& name() const { return name_; }
  std::int64_t length() const { return length_; }
  // Bytes at `offset`; bytes past the end read as zero.
  void read(std::int64_t offset, std::span<std::uint8_t> out);
  // Whole records at `offset`. Raises DataCopyError (61 disk full).
  void write(std::int64_t offset, std::span<const std::uint8_t> bytes);
  // Writes what is buffered and flushes the copy to disk.
  void finish();
  // Puts the copy in place of the file, keeping the file under `old` until
  // commit or undo.
  void put_in_place();
  // Brings the file back as it was (after put_in_place), or just drops the copy.
  void undo();
  // Drops the kept old file.
  void commit();

 private:
  void flush();
  std::string path(const std::string& name) const;

  std::string folder_, name_, copy_name_, old_name_;
  FileIo& io_;
  int fd_ = -1;
  bool existed_ = false, in_place_ = false;
  std::int64_t length_ = 0;
  std::vector<std::uint8_t> pending_;
  std::int64_t pending_at_ = 0;
};

// Every copy of a run by data file name, put in place together.
class DataCopies {
 public:
  DataCopies(std::string folder, FileIo& io) : folder_(std::move(folder)), io_(io) {}
  // The copy of `name`, made on first use.
  DataCopy& of(const std::string& name);
  // Finishes every copy and puts them all in place, or none of them:
  // raises DataCopyError after bringing back every file.
  void put_all_in_place();
  // Drops the copies of a run that did not finish.
  void drop_all();

 private:
  std::string folder_;
  FileIo& io_;
  std::map<std::string, std::unique_ptr<DataCopy>> copies_;
};

}  // namespace brax
