#pragma once
// Random-access files of fixed-length records, numbered from 1, and the
// numbered open-file table every screen goes through.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/record_layout.h"

namespace brax {

// The system calls through which record files read and change the disk.
// Tests put in their own to make a write fail below the screens (a full
// disk, an I/O error) without filling a real disk.
class FileIo {
 public:
  virtual ~FileIo() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset);
  virtual int fsync(int fd);
  virtual int ftruncate(int fd, off_t length);
  virtual int unlink(const char* path);
};
// The plain system calls. Holds no state.
FileIo& system_file_io();

// Where a data file that is a symbolic link leads. A data folder can come
// from someone else (an unpacked archive, a shared folder): a link in it
// to a place outside the folder is read, but never written or created
// through.
enum class DataFileLink {
  kNone,     // not a link
  kInside,   // a link to a file (or a missing one) inside its own folder
  kOutside,  // a link to a place outside the folder, or one that cannot be followed
};
DataFileLink data_file_link(const std::string& name);
// Where a link leads, with the folders in the way resolved; empty for a
// name that is not a link.
std::string data_file_link_target(const std::string& name);

// The detail of the run-time error a save through a link out of the
// folder raises (70, permission denied, naming the link).
inline constexpr const char* kLinkOutsideDetail = "a link out of the folder";

// Called before a write that changes a file's bytes (not one that writes
// back what is there), with the file's name: the moment to copy the files
// as they were. The program that sets it owns it; the record layer only
// calls it.
using BeforeChange = std::function<void(const std::string& file_name)>;

enum class FileAccess {
  // Reading and writing; a missing file is created empty. A file or folder
  // that refuses it raises the run-time error (70 for a read-only file).
  kReadWrite,
  // Reading only, for commands that never write: a read-only file or a
  // folder on read-only media still reads. A missing file is created empty
  // where the folder allows it, and otherwise reads as an empty file.
  kRead,
};

// Every data file is opened here, for the screens, the reports and the
// tools alike. It never blocks: a FIFO or a device under a data file's name
// is refused unopened where it can be seen first and opened without
// waiting where it cannot, and raises run-time error 64 naming the file,
// its detail saying what it is ("not a regular file: a FIFO"). A link out
// of the folder opens for reading only (see DataFileLink): writing to it
// raises 70 naming the link, and a missing file is not created through it.
class RecordFile {
 public:
  RecordFile(const std::string& name, int record_length, FileAccess access = FileAccess::kReadWrite,
             FileIo& io = system_file_io());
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
  // One whole record at its place, then fsync, so a saved record survives.
  // A write that fails raises its run-time error (61 disk full, 70
  // permission denied, 57 I/O error, ...) naming the file, and leaves the
  // file as it was: the old bytes go back and an append is cut off again.
  // A file opened for reading raises 54.
  void write(int32_t number, std::span<const std::uint8_t> record);
  // The same for a writer that sets the fields `written`. A record only
  // partly in the file (its end cut off by something outside the program)
  // keeps its stored bytes, and the bytes of those fields past the old end
  // of the file that still hold the zeros they read as get their field's
  // fill (fill_unstored), so no text reaches the file, or a printer, as
  // zero bytes. Bytes of fields the writer does not own stay as read.
  void write(int32_t number, std::span<const std::uint8_t> record, std::span<const FieldSpec> written);
  // -1 for a missing file that could not be created (reads as empty).
  int fd() const { return fd_; }
  FileAccess access() const { return access_; }
  // Whether the name is a link out of its folder (writes refused).
  bool links_outside() const { return links_outside_; }
  // `hook` (may be null) outlives the file.
  void call_before_change(const BeforeChange* hook) { before_change_ = hook; }

 private:
  void undo_write(off_t offset, std::span<const std::uint8_t> old_bytes, std::int64_t old_length);

  std::string name_;
  int record_length_;
  FileAccess access_;
  FileIo& io_;
  int fd_ = -1;
  bool links_outside_ = false;
  const BeforeChange* before_change_ = nullptr;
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
  // Opens file `number` for reading and writing, closing whatever had that
  // number first.
  RecordFile& open(int number, const std::string& name, int record_length);
  // The same for a command that only reads (FileAccess::kRead).
  RecordFile& open_for_reading(int number, const std::string& name, int record_length);
  // Every file opened from now on makes its system calls through `io`,
  // which must outlive the table's files.
  void use_io(FileIo& io) { io_ = &io; }
  // What files are opened through (for files outside the table).
  FileIo& io() const { return *io_; }
  // Every file opened from now on calls `hook` before a write that
  // changes it; `hook` must outlive the table's files.
  void call_before_change(const BeforeChange* hook) { before_change_ = hook; }
  RecordFile& get(int number);
  bool is_open(int number) const;
  void close(int number);
  void close_all_files();
  std::size_t open_count() const { return files_.size(); }

 private:
  RecordFile& open(int number, const std::string& name, int record_length, FileAccess access);

  std::map<int, std::unique_ptr<RecordFile>> files_;
  FileIo* io_ = &system_file_io();
  const BeforeChange* before_change_ = nullptr;
};

// Closes file `number` (without one: every file) however the scope that
// holds it ends, so a screen leaves no file of its own open.
class CloseOnExit {
 public:
  explicit CloseOnExit(FileTable& files) : files_(files) {}
  CloseOnExit(FileTable& files, int number) : files_(files), number_(number) {}
  ~CloseOnExit() {
    if (number_ >= 0)
      files_.close(number_);
    else
      files_.close_all_files();
  }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  FileTable& files_;
  int number_ = -1;
};

}  // namespace brax
