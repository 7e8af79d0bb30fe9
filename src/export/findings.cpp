#include "export/findings.h"

#include "common/runtime_error.h"

namespace brax {

void Findings::unreadable(std::string_view file, std::string_view cause) {
  ++unreadable_;
  line_start(file);
  out_ << "cannot be read (" << cause << ")\n";
}

void Findings::report(Finding kind, std::string_view file, std::string_view text) {
  if (kind == Finding::kDeletedSlot)
    ++deleted_;
  else
    ++odd_;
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

void Findings::line_start(std::string_view file) {
  if (progress_ != nullptr) progress_->clear();
  out_ << file << ": ";
}

std::string failure_cause(const std::exception& e) {
  if (const auto* r = dynamic_cast<const RuntimeError*>(&e)) return std::string(runtime_error_cause(r->code()));
  return e.what();
}

}  // namespace brax
