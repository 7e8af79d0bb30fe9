#pragma once
// The two things brax-export does: write every record of a data folder as
// CSV or JSON into a folder of its own, and check the data files. Both
// only read the data folder.
#include <ctime>
#include <ostream>
#include <string>

namespace brax {

enum class ExportFormat { kCsv, kJson };

struct ExportOptions {
  ExportFormat format = ExportFormat::kCsv;
  // Where the files go; empty: a new folder default_export_folder() in
  // the current directory.
  std::string out_dir;
  std::string data_folder = ".";
};

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitOdd = 1;        // --check: something is odd
inline constexpr int kExitTrouble = 2;    // a file could not be read, or the export not written

// "brax-export-YYYYMMDD-HHMMSS" for the local time `now`.
std::string default_export_folder(std::time_t now);

// Writes the export; tells on `out` what it wrote, on `err` what it could
// not read or write, and draws the progress line on `err` when
// `on_terminal`. kExitDone, or kExitTrouble when a data file could not be
// read (the rest is still exported) or the export could not be written.
int run_export(const ExportOptions& options, std::ostream& out, std::ostream& err, bool on_terminal);

// Reports on `out`, one line each, what is odd in the data files and what
// the program does with it, and lists deleted-record slots. kExitDone when
// nothing is odd, kExitOdd when something is, kExitTrouble when a file
// could not be read.
int run_check(const std::string& data_folder, std::ostream& out, std::ostream& err, bool on_terminal);

}  // namespace brax
