/*
 * Streams from a CapturePrinterPorts append into the one output string the ports hold, so bytes
 * from every stream land there in order. The ports count the streams that are open, closed cleanly
 * and abandoned, so a test can check that each stream it opened was closed.
 */
#include "devices/capture_printer.h"

#include <algorithm>

#include "common/runtime_error.h"
#include "devices/printer_ports.h"

namespace brax {

class CapturePrinterPorts::Stream : public PrinterStream {
 public:
  explicit Stream(CapturePrinterPorts& ports) : ports_(ports) { ++ports_.streams_open_; }
  // A stream destroyed while still open counts as abandoned; a close that raised has already been
  // counted that way.
  ~Stream() override {
    if (open_) {
      --ports_.streams_open_;
      ++ports_.streams_abandoned_;
    }
  }
  void write(std::string_view bytes) override {
    if (!open_) throw RuntimeError(kErrBadFileMode, "capture printer closed");
    // For example, with a limit of 10 and 6 bytes already taken, a write of 8 bytes keeps 4 and
    // raises. Every later write finds no room, so it adds nothing and raises.
    if (ports_.write_error_ != 0) {
      const std::size_t room =
          ports_.fail_after_ > ports_.output_.size() ? ports_.fail_after_ - ports_.output_.size() : 0;
      if (bytes.size() > room) {
        ports_.output_.append(bytes.substr(0, room));
        throw RuntimeError(ports_.write_error_, "capture printer");
      }
    }
    ports_.output_.append(bytes);
  }
  void close() override {
    if (!open_) return;
    open_ = false;
    --ports_.streams_open_;
    if (ports_.close_error_ != 0) {
      ++ports_.streams_abandoned_;
      throw RuntimeError(ports_.close_error_, "capture printer", ports_.close_reason_);
    }
    ++ports_.streams_closed_;
  }

 private:
  CapturePrinterPorts& ports_;
  bool open_ = true;
};

std::unique_ptr<PrinterStream> CapturePrinterPorts::open(std::string_view device) {
  devices_.emplace_back(device);
  if (!parse_printer_device(device)) throw RuntimeError(kErrBadFileName, "capture printer");
  if (open_error_ != 0) throw RuntimeError(open_error_, "capture printer");
  return std::make_unique<Stream>(*this);
}

}  // namespace brax
