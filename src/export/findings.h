#pragma once
// What an export or a check has to tell about the data files: files that
// could not be read (with their cause), what an export left out, links out
// of the data folder, and, for the check, what is odd in a file and what
// the program does with it, one line each. A check's lines go out as they
// are found; a file with many of one kind (a million deleted slots) gets
// the first few and then a count, so a report stays readable. An export
// tells, at its end, one line per file on what it left out and why.
// File names are shown with their control bytes escaped.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/progress.h"

namespace brax {

enum class Finding : std::uint8_t {
  kCutShort,      // length not whole records or pages
  kNoHeader,      // a load file without its header
  kCountRange,    // a count out of range
  kControlBytes,  // control bytes in a text field
  kLinkOutside,   // a data file that is a link out of the folder
  kDeletedSlot,   // listed, not an error
};

class Findings {
 public:
  static constexpr int kLinesPerKind = 10;
  enum class Mode { kCheck, kExport };

  // Wipes `progress` (when given) before each line. An export's lines
  // start "brax-export: ".
  explicit Findings(std::ostream& out, Progress* progress = nullptr, Mode mode = Mode::kCheck)
      : out_(out), progress_(progress), mode_(mode) {}

  // A file that cannot be read; `partly`: what was read before is kept.
  void unreadable(std::string_view file, std::string_view cause, bool partly = false);
  // An export leaves `what` of `file` out.
  void left_out(std::string_view file, std::string_view what);
  // `file` is a link to `target`, outside the folder.
  void link_outside(std::string_view file, std::string_view target);
  void report(Finding kind, std::string_view file, std::string_view text);
  // Closes the lines of one file: says how many of each kind were left out.
  void end_file(std::string_view file);
  // An export's lines, one per file, in the order the files came.
  void tell_export_lines();

  bool any_unreadable() const { return unreadable_ != 0; }
  bool any_left_out() const { return left_out_ != 0; }
  bool any_odd() const { return odd_ != 0; }
  std::int64_t deleted_slots() const { return deleted_; }

 private:
  void line_start(std::string_view file);
  void export_line(std::string_view file, std::string_view text);

  std::ostream& out_;
  Progress* progress_;
  Mode mode_;
  std::map<Finding, std::int64_t> in_file_;
  std::vector<std::pair<std::string, std::string>> export_lines_;
  std::int64_t unreadable_ = 0, left_out_ = 0, odd_ = 0, deleted_ = 0;
};

// The few words the run-time error of a failed file operation stands for:
// its own words where it has them ("not a regular file: a FIFO").
std::string failure_cause(const std::exception& e);

}  // namespace brax
