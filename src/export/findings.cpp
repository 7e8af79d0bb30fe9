/*
 * Counts and words the findings of a check or an export. In check mode each line goes out at once,
 * capped per kind within a file until end_file adds a count of the rest; in export mode lines are
 * gathered per file and tell_export_lines prints them at the end. The counters drive the any_
 * queries that decide the exit status.
 */
#include "export/findings.h"

#include "common/printable_name.h"
#include "common/runtime_error.h"

namespace brax {

void Findings::unreadable(std::string_view file, std::string_view cause, bool partly) {
  // In export mode an unreadable file counts as both unreadable and left out.
  ++unreadable_;
  if (mode_ == Mode::kExport) {
    ++left_out_;
    export_line(file, "cannot be read (" + std::string(cause) + "); " +
                          (partly ? "the rest of it is left out" : "left out"));
    return;
  }
  line_start(file);
  out_ << "cannot be read (" << cause << ")\n";
}

void Findings::left_out(std::string_view file, std::string_view what) {
  ++left_out_;
  // In check mode only the count goes up; nothing is printed.
  if (mode_ == Mode::kExport) export_line(file, what);
}

void Findings::link_outside(std::string_view file, std::string_view target) {
  const std::string where = target.empty() ? std::string("a place that cannot be followed") : printable_name(target);
  if (mode_ == Mode::kExport) {
    export_line(file, "a link to outside the data folder (" + where + "); exported what it holds");
    return;
  }
  // Goes through report, so a check counts it as odd and caps its lines like any other kind.
  report(Finding::kLinkOutside, file,
         "a link to outside the data folder (" + where +
             "): the program reads it but refuses to save to it, and the export reads it");
}

void Findings::report(Finding kind, std::string_view file, std::string_view text) {
  if (kind == Finding::kDeletedSlot)
    ++deleted_;
  else
    ++odd_;
  // The counter still rises for lines that are not printed: 25 deleted slots in one file print 10
  // lines, and end_file then adds "... and 15 more like the above".
  if (++in_file_[kind] > kLinesPerKind) return;
  line_start(file);
  out_ << text << '\n';
}

void Findings::end_file(std::string_view file) {
  for (const auto& [kind, count] : in_file_)
    if (count > kLinesPerKind) {
      line_start(file);
      out_ << "... and " << count - kLinesPerKind << " more like the above\n";
    }
  in_file_.clear();
}

void Findings::export_line(std::string_view file, std::string_view text) {
  // A file already listed gets the new text joined with "; ", so each file keeps a single line at
  // the place it first appeared.
  for (auto& [name, line] : export_lines_)
    if (name == file) {
      line += "; ";
      line += text;
      return;
    }
  export_lines_.emplace_back(std::string(file), std::string(text));
}

void Findings::tell_export_lines() {
  if (progress_ != nullptr) progress_->clear();
  for (const auto& [file, line] : export_lines_) out_ << "brax-export: " << printable_name(file) << ": " << line << '\n';
  export_lines_.clear();
}

void Findings::line_start(std::string_view file) {
  if (progress_ != nullptr) progress_->clear();
  out_ << printable_name(file) << ": ";
}

std::string failure_cause(const std::exception& e) {
  // A RuntimeError's own detail is used before the general words for its code.
  if (const auto* r = dynamic_cast<const RuntimeError*>(&e))
    return r->detail().empty() ? std::string(runtime_error_cause(r->code())) : r->detail();
  return e.what();
}

}  // namespace brax
