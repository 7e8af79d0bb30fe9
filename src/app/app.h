#pragma once
// The program-wide values and services, passed to every screen. Nothing
// else in the program is global but the ncurses back end's signal state
// (terminal/curses_signals.cpp), which its signal handlers must reach.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "common/record_file.h"
#include "devices/clock.h"
#include "devices/printer.h"
#include "devices/program_start.h"
#include "ui/toolbox.h"

namespace brax {

struct AppDevices {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<PrinterPorts> printers;
  std::unique_ptr<ProgramStarter> programs;
};

// The values that carry one cartridge load between the main and the
// extended window of its entry screen.
struct CartridgeEntryValues {
  static constexpr int kMainFields = 17;
  static constexpr int kExtendedFields = 5;

  std::string caliber_name;
  std::string max_case_length;
  std::string trim_to_length;
  std::array<std::string, kMainFields> main;
  std::array<std::string, kExtendedFields> extended;
};

// The values that carry one shotshell load between the main and the
// extended window, in the entry screen and in the browser.
struct ShotshellEntryValues {
  static constexpr int kMainFields = 16;
  static constexpr int kExtendedFields = 3;

  std::array<std::string, kMainFields> main;
  std::array<std::string, kExtendedFields> extended;
};

class App {
 public:
  App(Toolbox& toolbox, AppDevices devices)
      : ui(toolbox), devices_(std::move(devices)) {
    files.call_before_change(&before_change);
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Toolbox& ui;
  FileTable files;
  // Called before a write that changes a file opened through `files`
  // (the main program makes its automatic backup set there).
  BeforeChange before_change;

  Clock& clock() { return *devices_.clock; }
  PrinterPorts& printers() { return *devices_.printers; }
  ProgramStarter& programs() { return *devices_.programs; }
  AppDevices& devices() { return devices_; }

  // Shell.
  bool color_mode = false;
  // Set by a print choice that asks to see the printout first; the next
  // printout takes it (and clears it) and shows itself in the viewer.
  bool preview_next_printout = false;
  // How long the viewer waits for a printout to be made before it opens on
  // what there is; tests wait for the whole of it.
  std::chrono::milliseconds preview_wait{300};
  bool quit = false;

  // Set by the category lists, read by the firearm screens and reports.
  std::string category_title;
  std::string firearm_file;
  // The firearm browser's record, read by its single-record printout.
  std::int32_t firearm_record_number = 1;

  // Set by the caliber and gauge lists, opened by the load screens.
  std::string load_file;
  // The record the cartridge load entry writes, or the load the browser
  // shows (read by its load sheet).
  std::int32_t cartridge_record_number = 0;
  CartridgeEntryValues cartridge_entry;
  // Set when the extended window ends the whole entry.
  bool cartridge_entry_end = false;
  // Set when the browser's extended window ends the whole browse.
  bool cartridge_browse_end = false;

  // Shotshell loads: the gauge title read from the load file's header,
  // the record the entry writes or the browser shows (read by its load
  // sheet and range notes), and the values carried between the windows.
  std::string gauge_title;
  std::int32_t shotshell_record_number = 2;
  ShotshellEntryValues shotshell_entry;
  // Set when an extended window ends the whole entry or browse.
  bool shotshell_end = false;

  // Set by the shot weight list, read by the shotshell cost calculator;
  // kept for the rest of the run.
  std::string shot_weight_label;
  double shot_weight_ounces = 0.0;

  // How long the shotshell cost calculator pauses after Esc on its results
  // (a key ends the pause sooner); tests shorten it.
  std::chrono::milliseconds results_pause{20'000};

 private:
  AppDevices devices_;
};

}  // namespace brax
