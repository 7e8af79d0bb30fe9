// The calculators' conversions and results; see cost_arithmetic.h.
#include "calculators/cost_arithmetic.h"

#include <cmath>

namespace brax {

namespace {

// Powder is priced per pound but charged in grains. For example, 5 grains at $28.00 a pound costs
// 5 × 28 / 7000 = $0.02.
constexpr double kGrainsPerPound = 7000.0;
// Shot is bought by the pound but loaded by the ounce. For example, $40 for 25 lbs is 40 / 400 =
// $0.10 an ounce.
constexpr double kOuncesPerPound = 16.0;

// This is the outcome for every entry that cannot be converted and for every zero divisor in the
// cartridge calculator.
CostOutcome divide_alert() {
  CostOutcome out;
  out.kind = CostOutcome::Kind::kDivideAlert;
  out.text = std::string(kDivideAlertText);
  return out;
}

// Converts all entries; nothing when any of them is out of range.
template <std::size_t N>
std::optional<std::array<double, N>> convert_all(const std::array<EntryKind, N>& kinds,
                                                 const std::array<std::string, N>& entries) {
  std::array<double, N> values{};
  // Stops at the first entry that fails, so a single bad entry sends the whole form to the divide
  // alert.
  for (std::size_t i = 0; i < N; ++i) {
    const auto v = convert_entry(kinds[i], entries[i]);
    if (!v) return std::nullopt;
    values[i] = *v;
  }
  return values;
}

// Results, or the divide alert when they cannot be shown.
CostOutcome results(std::vector<ResultLine> lines) {
  // A result that is not finite, or a line too wide for the alert, also ends as the divide alert
  // rather than as a broken display.
  auto text = build_results_text(lines);
  if (!text) return divide_alert();
  CostOutcome out;
  out.kind = CostOutcome::Kind::kResults;
  out.lines = std::move(lines);
  out.text = std::move(*text);
  return out;
}

}  // namespace

std::optional<double> convert_entry(EntryKind kind, std::string_view text) {
  // Whole entries must fit in -32768..32767. For example, "40000" gives nothing, and the
  // calculation then shows the divide alert.
  if (kind.whole) {
    const std::optional<std::int64_t> n = typed_whole_number(text, kind.typed);
    if (!n || *n < -32768 || *n > 32767) return std::nullopt;
    return static_cast<double>(*n);
  }
  return typed_value(text, kind.typed);
}

std::vector<std::string> formatted_result_lines(const std::vector<ResultLine>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const ResultLine& line : lines) {
    std::string text = line.label;
    // The amount follows the label with no separator between them. A heading line with no amount
    // is only its label.
    if (line.amount) text += format_amount(line.format, *line.amount);
    out.push_back(std::move(text));
  }
  return out;
}

std::optional<std::string> build_results_text(const std::vector<ResultLine>& lines) {
  // The whole result is refused when any amount is infinite or NaN.
  for (const ResultLine& line : lines)
    if (line.amount && !std::isfinite(*line.amount)) return std::nullopt;
  const std::vector<std::string> written = formatted_result_lines(lines);
  std::string text;
  for (std::size_t i = 0; i < written.size(); ++i) {
    // A line made only of blanks becomes an empty line.
    const std::size_t first = written[i].find_first_not_of(' ');
    const std::string read_back = first == std::string::npos ? std::string() : written[i].substr(first);
    if (static_cast<int>(read_back.size()) > kResultsAlertWidth) return std::nullopt;
    // Whether a blank line is added depends on the previous line's gap_after. A gap flagged on the
    // last line therefore adds nothing.
    if (i > 0) text += lines[i - 1].gap_after ? "||" : "|";
    text += read_back;
  }
  return text;
}

CostOutcome calculate_cartridge_cost(const std::array<std::string, 8>& entries) {
  const auto v = convert_all(kCartridgeEntryKinds, entries);
  if (!v) return divide_alert();
  const auto [case_price, cases, bullet_price, bullets, primer_price, primers, powder_price, charge] = *v;
  // Each of these quantities divides a price, so a zero gives the divide alert. A zero charge is
  // allowed and simply costs nothing.
  if (cases == 0.0 || bullets == 0.0 || primers == 0.0) return divide_alert();

  const double case_each = case_price / cases;
  const double bullet_each = bullet_price / bullets;
  const double primer_each = primer_price / primers;
  const double powder_each = charge * powder_price / kGrainsPerPound;
  // For example, $20 for 100 cases, $30 for 100 bullets, $40 for 1000 primers and 5 grains at $28
  // a pound give 0.20 + 0.30 + 0.04 + 0.02 = $0.56. A box of 50 is then $28.00 and a box of 20 is
  // $11.20.
  const double per_round = case_each + bullet_each + primer_each + powder_each;
  // Reused brass drops the case price; in the example above the round costs $0.36.
  const double fired_per_round = bullet_each + primer_each + powder_each;

  using F = AmountFormat;
  return results({
      {" ALL NEW COMPONENTS COST: ", std::nullopt, F::k8_2, true},
      {" COST PER ROUND ", per_round, F::k8_3, false},
      {" COST PER BOX OF 50 ", per_round * 50.0, F::k8_2, false},
      {" COST PER BOX OF 20 ", per_round * 20.0, F::k8_2, true},
      {" AFTER FIRST FIRING SAME BRASS ", std::nullopt, F::k8_2, true},
      {" COST PER ROUND ", fired_per_round, F::k8_2, false},
      {" COST PER BOX OF 50 ", fired_per_round * 50.0, F::k8_2, false},
      {" COST PER BOX OF 20 ", fired_per_round * 20.0, F::k8_2, false},
  });
}

CostOutcome calculate_shotshell_cost(const std::array<std::string, 8>& entries, double shot_ounces) {
  const auto v = convert_all(kShotshellEntryKinds, entries);
  if (!v) return divide_alert();
  const auto [shot_price, pounds, primer_price, primers, wad_price, wads, powder_price, charge] = *v;
  CostOutcome warning;
  // A zero here gives the shot-type warning instead of the divide alert. The check comes before
  // the shot-weight check, so that warning wins when both apply.
  if (pounds == 0.0 || primers == 0.0) {
    warning.kind = CostOutcome::Kind::kNoShotType;
    warning.text = std::string(kNoShotTypeText);
    return warning;
  }
  if (shot_ounces == 0.0) {
    warning.kind = CostOutcome::Kind::kNoShotWeight;
    warning.text = std::string(kNoShotWeightText);
    return warning;
  }
  // Wads are checked only after both warnings.
  if (wads == 0.0) return divide_alert();

  // For example, $40 for 25 lbs with a 1.125 oz load is 40 / 400 × 1.125 = $0.1125 of shot per
  // round.
  const double shot_per_round = shot_price / (pounds * kOuncesPerPound) * shot_ounces;
  const double primer_each = primer_price / primers;
  const double wad_each = wad_price / wads;
  const double powder_each = charge * powder_price / kGrainsPerPound;
  const double per_round = shot_per_round + primer_each + powder_each + wad_each;
  // A box holds 25 rounds and a case holds ten boxes, which is 250 rounds.
  const double box = per_round * 25.0;

  using F = AmountFormat;
  return results({
      {" Load Cost Summary ", std::nullopt, F::k8_2, true},
      {" Cost Per Round ", per_round, F::k8_3, false},
      {" Cost Per Box of 25 ", box, F::k8_2, false},
      {" Cost Per Case (250) ", box * 10.0, F::k8_2, false},
  });
}

}  // namespace brax
