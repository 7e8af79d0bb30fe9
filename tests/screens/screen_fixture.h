#pragma once
// A screen under test: an App on the scripted terminal, a fixed date, a
// recording program starter, in a fresh temporary directory that is the
// current directory for the test's life.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/app.h"
#include "devices/capture_printer.h"
#include "terminal/scripted_terminal.h"
#include "ui/toolbox.h"

namespace brax::testing {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brax-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, old_;
};

inline std::string read_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : ui(term), app(ui, make_devices()) {}

  static AppDevices make_devices() {
    AppDevices d;
    d.clock = std::make_unique<FixedClock>(Date{1995, 3, 7});
    d.programs = std::make_unique<RecordingProgramStarter>();
    d.printers = std::make_unique<CapturePrinterPorts>();
    return d;
  }

  CapturePrinterPorts& printer() { return static_cast<CapturePrinterPorts&>(app.printers()); }
  RecordingProgramStarter& programs() { return static_cast<RecordingProgramStarter&>(app.programs()); }

  // Runs a screen; true when it returned by itself, false when it was still
  // waiting for input when the script ran out.
  bool run(const std::function<void(App&)>& screen) {
    try {
      screen(app);
      ui.flush();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // A script not used up by the end of the test fails it: the steps left
  // were meant for a screen that never asked for them (a key never read, a
  // check never run). A test that leaves input unused on purpose says so.
  void allow_unused_script() { unused_script_allowed_ = true; }

  void TearDown() override {
    if (!unused_script_allowed_) expect_script_used_up();
  }
  void expect_script_used_up() {
    if (!term.script_done())
      ADD_FAILURE() << term.steps_left() << " step(s) of the script were never used: the screen returned before "
                                            "reading them (call allow_unused_script() if that is the point)";
  }

  // The screen's text at a cell range.
  std::string at(int row, int col, int len) const { return term.text(row, col, len); }

  TempDir dir;
  ScriptedTerminal term;
  Toolbox ui;
  App app;

 private:
  bool unused_script_allowed_ = false;
};

}  // namespace brax::testing
