#pragma once
// Printer devices: a device string from the setup file opens an output
// stream. Failures are run-time errors (64 bad name, 25 fault, 24 timeout,
// 27 out of paper).
#include <memory>
#include <string>
#include <string_view>

namespace brax {

class PrinterStream {
 public:
  // A stream dropped without close() is abandoned: what a spooler holds of
  // it is thrown away rather than printed.
  virtual ~PrinterStream() = default;
  virtual void write(std::string_view bytes) = 0;
  // Finishes the printout; a device that fails to take it raises here.
  virtual void close() = 0;
  // The file a closed printout was saved as, for a device that makes
  // files; empty for a printer.
  virtual std::string file_name() const { return {}; }
};

class PrinterPorts {
 public:
  virtual ~PrinterPorts() = default;
  // `device` is the 15-byte device field as stored, trailing blanks included.
  virtual std::unique_ptr<PrinterStream> open(std::string_view device) = 0;
};

}  // namespace brax
