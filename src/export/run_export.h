#pragma once
// The two things brax-export does: write every record of a data folder as
// CSV or JSON into a folder of its own, and check the data files. Both
// only read the data folder.
#include <ctime>
#include <ostream>
#include <string>

#include "export/export_target.h"

namespace brax {

enum class ExportFormat { kCsv, kJson };

struct ExportOptions {
  ExportFormat format = ExportFormat::kCsv;
  // Where the files go; empty: a new folder default_export_folder() in
  // the current directory.
  std::string out_dir;
  std::string data_folder = ".";
  // The time the default folder is named by; 0: now.
  std::time_t now = 0;
  // Ctrl+C, SIGTERM and SIGHUP stop the run cleanly (StopSignals); the
  // program sets it, tests running in-process do not.
  bool stop_on_signals = false;
};

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitOdd = 1;        // --check: something is odd; export: something left out, or no data files
inline constexpr int kExitTrouble = 2;    // the folder cannot be read, the export not written, a wrong command line

// Writes the export; tells on `out` what it wrote, on `err` what it left
// out and why (one line per file) or why it could not be written, and
// draws the progress line on `err` when `on_terminal`. kExitDone;
// kExitOdd when anything was left out or the folder holds no data files;
// kExitTrouble when the folder cannot be read or the export not written
// (then nothing of it is left).
int run_export(const ExportOptions& options, std::ostream& out, std::ostream& err, bool on_terminal);

// Reports on `out`, one line each, what is odd in the data files and what
// the program does with it, and lists deleted-record slots. kExitDone when
// nothing is odd, kExitOdd when something is (or there are no data files),
// kExitTrouble when a file or the folder could not be read.
// `stop_on_signals` as in ExportOptions.
int run_check(const std::string& data_folder, std::ostream& out, std::ostream& err, bool on_terminal,
              bool stop_on_signals = false);

}  // namespace brax
