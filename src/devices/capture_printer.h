#pragma once
// A printer for tests: keeps every byte written and every device string
// asked for, and fails on request the way a real port does.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devices/printer.h"

namespace brax {

class CapturePrinterPorts : public PrinterPorts {
 public:
  // Device names are checked as the real ports check them: an empty or
  // unknown one raises 64 before anything else.
  std::unique_ptr<PrinterStream> open(std::string_view device) override;

  // Every open() that passed the name check raises `code`.
  void fail_open(int code) { open_error_ = code; }
  // Writes succeed until `bytes` bytes in all have been taken (counted over
  // every stream); the write that would pass that mark keeps the part up to
  // it and raises `code`, and so does every write after it.
  void fail_after(std::size_t bytes, int code) {
    fail_after_ = bytes;
    write_error_ = code;
  }
  // close() raises `code` (a spooler that refuses the finished printout),
  // with `reason` as the spooler's own words.
  void fail_close(int code, std::string reason = {}) {
    close_error_ = code;
    close_reason_ = std::move(reason);
  }

  // Device strings open() was called with, exactly as given.
  const std::vector<std::string>& devices() const { return devices_; }
  // Every byte taken, in order, over all streams.
  const std::string& output() const { return output_; }
  int streams_open() const { return streams_open_; }
  int streams_closed() const { return streams_closed_; }
  int streams_abandoned() const { return streams_abandoned_; }

 private:
  class Stream;

  std::vector<std::string> devices_;
  std::string output_;
  int open_error_ = 0;
  std::size_t fail_after_ = 0;
  int write_error_ = 0;
  int close_error_ = 0;
  std::string close_reason_;
  int streams_open_ = 0;
  int streams_closed_ = 0;
  int streams_abandoned_ = 0;
};

}  // namespace brax
