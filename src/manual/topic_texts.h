#pragma once
// The words of the manual, page by page. Headings are centred as they
// stand; body lines are padded to one width, so that the centred block of
// a page lines up on the left.
#include <span>
#include <string_view>

#include "manual/manual.h"

namespace brax {

struct ManualLine {
  bool heading;  // a title line: shown as it stands
  std::string_view text;
};
using ManualText = std::span<const ManualLine>;

// Body lines are padded with blanks to this width; none is longer.
constexpr int kManualLineWidth = 72;

// The lines of one page of a topic, title first; empty for a page the
// topic does not have.
ManualText manual_text(ManualTopic topic, int page);

}  // namespace brax
