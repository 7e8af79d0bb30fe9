#pragma once
// What the fuzz targets share: a failed check that libFuzzer reports as a
// crash, a private scratch directory for the files under test, and an App
// on the scripted terminal with a capture printer and a fixed date.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/app.h"
#include "common/record_file.h"
#include "devices/capture_printer.h"
#include "terminal/scripted_terminal.h"
#include "ui/toolbox.h"

namespace brax::fuzz {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

// Made once per process; removed when the run ends normally (a crash
// leaves it for a look).
inline const std::string& scratch_dir() {
  static const std::string dir = [] {
    char name[] = "/tmp/brax-fuzz-XXXXXX";
    if (!::mkdtemp(name)) __builtin_trap();
    return std::string(name);
  }();
  static const bool cleanup = [] {
    return std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }) == 0;
  }();
  (void)cleanup;
  return dir;
}

inline std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

// Scratch files need not survive a power cut: without fsync the targets
// run thousands of writes a second.
class UnsyncedIo : public FileIo {
 public:
  int fsync(int) override { return 0; }
};
inline FileIo& unsynced_io() {
  static UnsyncedIo io;
  return io;
}

// Replaces `name` in the scratch directory with `bytes`, without waiting
// for the disk.
inline void put_file(const std::string& name, std::string_view bytes) {
  const int fd = ::open(scratch_path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  check(fd >= 0);
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    check(n > 0);
    put += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The scratch directory as the current directory, where the program looks
// for SETUP.INF, for the life of this object. Only for that while: libFuzzer
// reads and writes its corpus by the names it was given.
class InScratchDir {
 public:
  InScratchDir() : old_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    check(old_ >= 0 && ::chdir(scratch_dir().c_str()) == 0);
  }
  ~InScratchDir() {
    check(::fchdir(old_) == 0);
    ::close(old_);
  }
  InScratchDir(const InScratchDir&) = delete;
  InScratchDir& operator=(const InScratchDir&) = delete;

 private:
  int old_;
};

// A program on the scripted terminal, as the screen tests build it.
struct ScriptedApp {
  ScriptedApp()
      : printer(new CapturePrinterPorts),
        app(ui, AppDevices{std::make_unique<FixedClock>(Date{1995, 3, 7}), std::unique_ptr<PrinterPorts>(printer),
                           std::make_unique<RecordingProgramStarter>()}) {}

  ScriptedTerminal term;
  Toolbox ui{term};
  CapturePrinterPorts* printer;  // owned by app
  App app;
};

}  // namespace brax::fuzz
