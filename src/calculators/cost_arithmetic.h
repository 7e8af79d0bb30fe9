#pragma once
// The arithmetic of the load cost calculators, apart from their forms: how
// the typed entries are taken, what the results are and the alert text that
// shows them. Nothing here touches the terminal or a file.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"

namespace brax {

// How an entry is taken: read as typed (a price, a quantity or pounds of
// shot), then as a whole number (rounded halves to even, held to a 16-bit
// integer) or as a fraction kept as a double. Prices keep their cents and a
// charge its tenths of a grain; only the quantities a price buys are whole.
struct EntryKind {
  NumberKind typed = NumberKind::kCount;
  bool whole = true;
  friend constexpr bool operator==(EntryKind, EntryKind) = default;
};
inline constexpr EntryKind kFractionAmount{NumberKind::kAmount, false};
inline constexpr EntryKind kWholeCount{NumberKind::kCount, true};
inline constexpr EntryKind kFractionCount{NumberKind::kCount, false};
inline constexpr EntryKind kWholePounds{NumberKind::kPounds, true};

// An entry's value, or nothing when the text does not read as a number of
// its kind (the form refuses those before it calculates) or is out of
// range: a whole number outside -32768..32767, or a number too large for a
// double.
std::optional<double> convert_entry(EntryKind kind, std::string_view text);

// One line of a results alert: its label, the amount after it (if any) in
// its format, and whether an empty line follows it in the alert.
struct ResultLine {
  std::string label;
  std::optional<double> amount;
  AmountFormat format = AmountFormat::k8_2;
  bool gap_after = false;
};

// The lines as they are written to the scratch file: label followed
// directly by the formatted amount.
std::vector<std::string> formatted_result_lines(const std::vector<ResultLine>& lines);

// Interior width of both results alerts; a longer line cannot be shown.
inline constexpr int kResultsAlertWidth = 51;

// The alert text: each formatted line read back with its leading blanks
// dropped, joined by "|" and by "||" after a line with a gap. Nothing when
// an amount is not finite or a line is wider than the alert.
std::optional<std::string> build_results_text(const std::vector<ResultLine>& lines);

// What pressing "Calculate" leads to.
struct CostOutcome {
  enum class Kind { kResults, kDivideAlert, kNoShotType, kNoShotWeight };
  Kind kind = Kind::kDivideAlert;
  std::vector<ResultLine> lines;  // kResults: what goes to the scratch file
  std::string text;               // kResults: the alert text, otherwise the warning
};

inline constexpr std::string_view kDivideAlertText = "Can't Divide by Zero!| |";
inline constexpr std::string_view kNoShotTypeText = " You forgot to select Lead or Steel Shot ! ";
inline constexpr std::string_view kNoShotWeightText = " You forgot to select Shot Weight ! ";

// Cartridge entries in field order: case price, cases, bullet price,
// bullets, primer price, primers, powder price per pound, charge in grains.
inline constexpr std::array<EntryKind, 8> kCartridgeEntryKinds{
    kFractionAmount, kWholeCount, kFractionAmount, kWholeCount,
    kFractionAmount, kWholeCount, kFractionAmount, kFractionCount};
CostOutcome calculate_cartridge_cost(const std::array<std::string, 8>& entries);

// Shotshell entries in reading order: shot price, pounds of shot (the
// presets write "25 lbs"), primer price, primers, wad price, wads, powder
// price per pound, charge in grains.
inline constexpr std::array<EntryKind, 8> kShotshellEntryKinds{
    kFractionAmount, kWholePounds, kFractionAmount, kWholeCount,
    kFractionAmount, kWholeCount,  kFractionAmount, kFractionCount};
CostOutcome calculate_shotshell_cost(const std::array<std::string, 8>& entries, double shot_ounces);

}  // namespace brax
