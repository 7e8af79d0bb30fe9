#pragma once
// What an export or a check has to tell about the data files: files that
// could not be read (with their cause), and, for the check, what is odd in
// a file and what the program does with it, one line each. Lines go out as
// they are found; a file with many of one kind (a million deleted slots)
// gets the first few and then a count, so a report stays readable.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "export/progress.h"

namespace brax {

enum class Finding : std::uint8_t {
  kCutShort,      // length not whole records or pages
  kNoHeader,      // a load file without its header
  kCountRange,    // a count out of range
  kControlBytes,  // control bytes in a text field
  kDeletedSlot,   // listed, not an error
};

class Findings {
 public:
  static constexpr int kLinesPerKind = 10;

  // Wipes `progress` (when given) before each line.
  explicit Findings(std::ostream& out, Progress* progress = nullptr) : out_(out), progress_(progress) {}

  void unreadable(std::string_view file, std::string_view cause);
  void report(Finding kind, std::string_view file, std::string_view text);
  // Closes the lines of one file: says how many of each kind were left out.
  void end_file(std::string_view file);

  bool any_unreadable() const { return unreadable_ != 0; }
  bool any_odd() const { return odd_ != 0; }
  std::int64_t deleted_slots() const { return deleted_; }

 private:
  void line_start(std::string_view file);

  std::ostream& out_;
  Progress* progress_;
  std::map<Finding, std::int64_t> in_file_;
  std::int64_t unreadable_ = 0, odd_ = 0, deleted_ = 0;
};

// The few words the run-time error of a failed file operation stands for.
std::string failure_cause(const std::exception& e);

}  // namespace brax
