#pragma once
// The printer ports of this machine behind the device strings of the setup
// file. LPT1: and LPT2: are the first and second parallel printers, else
// the system print spooler; COMn: is a serial port set up from the string.
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/printer.h"

namespace brax {

// What a device string names. Trailing blanks and zero bytes are ignored and
// letters may be in either case: "LPT1:", "LPT2:", or
// "COMn:baud,parity,data,stop" with n 1-4, a standard baud rate, parity N, E
// or O, 7 or 8 data bits, 1 or 2 stop bits; blanks around a value are
// allowed, as the fixed-width setup fields leave them ("COM1:300 ,N,8,1").
struct PrinterDevice {
  enum class Kind { kParallel, kSerial };
  Kind kind = Kind::kParallel;
  int port = 1;  // n of LPTn or COMn
  int baud = 0;
  char parity = 'N';
  int data_bits = 8;
  int stop_bits = 1;
};

// nullopt when `device` names no printer port (run-time error 64).
std::optional<PrinterDevice> parse_printer_device(std::string_view device);

// Where the ports are. The defaults are the real machine; tests point them
// at a pty, a fifo or files in a temporary directory.
struct PrinterPortConfig {
  // Tried in order for LPT1: and LPT2:. A node that is absent or refused is
  // skipped; when none opens, the printout goes to the spooler.
  std::array<std::vector<std::string>, 2> parallel{{{"/dev/lp0", "/dev/usb/lp0"},
                                                    {"/dev/lp1", "/dev/usb/lp1"}}};
  std::array<std::string, 4> serial{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
  // Directories searched for `lp`, colon-separated; unset: PATH when printing.
  std::optional<std::string> search_path;
  // Where a printout for the spooler waits until it is complete; unset:
  // TMPDIR when printing, or /tmp where that is unset or empty.
  std::optional<std::string> temporary_folder;
  // A write that makes no progress for this long fails with error 24.
  std::chrono::milliseconds timeout{10'000};
};

class SystemPrinterPorts : public PrinterPorts {
 public:
  explicit SystemPrinterPorts(PrinterPortConfig config = {}) : config_(std::move(config)) {}
  std::unique_ptr<PrinterStream> open(std::string_view device) override;

 private:
  PrinterPortConfig config_;
};

std::unique_ptr<PrinterPorts> make_system_printer_ports();

// A file in `folder` for reading and writing that no name leads to, so it
// is gone once it is closed, however the program ends: O_TMPFILE, or (with
// `unnamed_first` false, and on a file system without it) a file created
// and at once unlinked. A folder that is missing, full or not writable
// raises its run-time error, naming the folder.
int open_unnamed_file(const std::string& folder, bool unnamed_first = true);

// The `lp` program the spooler path would run: the first executable file
// named lp in the absolute directories of `search_path`; empty if none.
std::string find_spooler(std::string_view search_path);

}  // namespace brax
