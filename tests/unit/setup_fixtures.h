#pragma once
// An App on the scripted terminal with a capture printer and a fixed date
// (1995-03-07), in a fresh current directory where SETUP.INF is looked for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "devices/capture_printer.h"
#include "terminal/scripted_terminal.h"

namespace brax::testing {

class AppInTempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    char name[] = "/tmp/brax-unit-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  ScriptedTerminal terminal_;
  Toolbox toolbox_{terminal_};
  CapturePrinterPorts* printer_ = new CapturePrinterPorts;  // owned by app_
  App app_{toolbox_, AppDevices{std::make_unique<FixedClock>(Date{1995, 3, 7}),
                                std::unique_ptr<PrinterPorts>(printer_), std::make_unique<RecordingProgramStarter>()}};

 private:
  std::filesystem::path old_dir_, dir_;
};

}  // namespace brax::testing
