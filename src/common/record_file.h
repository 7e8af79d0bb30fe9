#pragma once
// Random-access files of fixed-length records, numbered from 1, and the
// numbered open-file table every screen goes through.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brax {

// Whether a write waits for the disk. Every file the program opens is
// synced; only the fuzz targets, which write thousands of scratch files a
// second, leave it to the system.
enum class Durability { kSynced, kUnsynced };

class RecordFile {
 public:
  // Opens `name` for reading and writing, creating it empty when missing.
  RecordFile(const std::string& name, int record_length, Durability durability = Durability::kSynced);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& name() const { return name_; }
  int record_length() const { return record_length_; }
  // Whole records only: a trailing partial record is not counted.
  int32_t count() const;
  std::int64_t length_in_bytes() const;
  // Bytes at or past the end read as zero; never an error.
  void read(int32_t number, std::span<std::uint8_t> out) const;
  // One whole record at its place, then fsync (when synced), so a saved
  // record survives a power cut.
  void write(int32_t number, std::span<const std::uint8_t> record);
  int fd() const { return fd_; }

 private:
  std::string name_;
  int record_length_;
  Durability durability_;
  int fd_ = -1;
};

// Reads records first..last in order through a large buffer, so a scan of
// a whole file costs a few system calls per megabyte, not one per record.
// Records past the end of the file read as zero bytes, as with read().
class RecordReader {
 public:
  RecordReader(const RecordFile& file, int32_t first, int32_t last);

  // The next record, or an empty span after `last`. The bytes stay valid
  // until the next call.
  std::span<const std::uint8_t> next();
  // Number of the record next() returned last (first - 1 before the first call).
  int32_t number() const { return number_; }

 private:
  void fill();

  const RecordFile& file_;
  int32_t last_;
  int32_t number_;
  std::vector<std::uint8_t> buffer_;
  std::size_t records_in_buffer_ = 0;
  std::size_t next_in_buffer_ = 0;
};

class FileTable {
 public:
  // Opens file `number`, closing whatever had that number first.
  RecordFile& open(int number, const std::string& name, int record_length);
  RecordFile& get(int number);
  bool is_open(int number) const;
  void close(int number);
  void close_all_files();
  std::size_t open_count() const { return files_.size(); }

 private:
  std::map<int, std::unique_ptr<RecordFile>> files_;
};

}  // namespace brax
