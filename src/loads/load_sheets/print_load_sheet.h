#pragma once
// The load sheet: one printed page describing one stored load, headed with
// the owner's name. One printer function; a layout table per kind of load.
#include <cstdint>
#include <span>

#include "app/app.h"
#include "common/record_layout.h"

namespace brax {

// One item of a printed line. Fields print every stored byte, counts as
// numbers (sign or blank, digits, one blank). The gauge title is the one
// the browser read from the header, at the header field's full width.
struct LoadSheetItem {
  enum class Kind : std::uint8_t { kText, kBlanks, kField, kCount, kHeaderField, kGaugeTitle, kOwner, kEndLine };
  Kind kind = Kind::kEndLine;
  const char* text = "";
  int blanks = 0;
  FieldSpec field{};
};

struct LoadSheetLayout {
  int record_length;
  std::span<const LoadSheetItem> items;
};

extern const LoadSheetLayout kCartridgeLoadSheet;
extern const LoadSheetLayout kShotshellLoadSheet;

// Prints record `record` of the load file the browser holds on its file
// number (record 1 is the header). Closes only what it opened: the browser's
// file stays open, and the sheet's stream is finished before it returns.
void print_load_sheet(App& app, const LoadSheetLayout& layout, std::int32_t record);

}  // namespace brax
