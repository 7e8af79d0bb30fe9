// The load cost calculators' arithmetic: entry conversions, range checks,
// the results alert text, worked out by hand below.
#include "calculators/cost_arithmetic.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

using Kind = CostOutcome::Kind;

// Digits far beyond a double's range, and large numbers written out.
const std::string kHuge(400, '9');
std::string one_and_zeros(std::size_t zeros) { return "1" + std::string(zeros, '0'); }

TEST(CostEntry, ConvertsByKind) {
  struct Case {
    EntryKind kind;
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {kWholeCount, "12.5", 12.0},         // halves to even
      {kWholeCount, "13.5", 14.0},
      {kFractionAmount, "12.50", 12.5},    // prices keep their cents
      {kFractionAmount, "0.09", 0.09},
      {kFractionCount, "4.5", 4.5},        // a charge as typed
      {kFractionCount, "$4.5", std::nullopt},
      {kWholePounds, "  25 lbs", 25.0},    // the presets' unit
      {kWholeCount, "  25 lbs", std::nullopt},
      {kFractionAmount, "$5", 5.0},
      {kWholeCount, "$5", std::nullopt},   // no "$" in a quantity
      {kFractionAmount, "$1,250", 1250.0},
      {kWholeCount, "", 0.0},
      {kWholeCount, "-32768", -32768.0},
      {kWholeCount, "32767", 32767.0},
      {kWholeCount, "32,766.5", 32766.0},
      {kWholeCount, "32767.5", std::nullopt},  // rounds to 32768
      {kWholeCount, "32768", std::nullopt},
      {kWholeCount, "-32769", std::nullopt},
      {kFractionAmount, "-32769", -32769.0},  // a price is not held to 16 bits
      {kWholeCount, "1e5", std::nullopt},
      {kWholeCount, kHuge, std::nullopt},
      {kFractionAmount, "2.55", 2.55},
      {kFractionAmount, "$2.55", 2.55},
      {kFractionAmount, "1,250.00", 1250.0},
      {kFractionAmount, "1,25", std::nullopt},
      {kFractionAmount, "-0.5", -0.5},
      {kFractionAmount, one_and_zeros(300), 1e300},
      {kFractionAmount, kHuge, std::nullopt},
      {kFractionAmount, "-" + kHuge, std::nullopt},
      {kFractionAmount, "0." + std::string(999, '0') + "1", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(convert_entry(c.kind, c.text), c.value);
  }
}

struct CartridgeExample {
  const char* name;
  std::array<std::string, 8> entries;
  const char* text;
};

TEST(CartridgeCost, WorkedExamples) {
  const CartridgeExample examples[] = {
      // case 20/100 = 0.2, bullet 15/100 = 0.15, primer 2.50/100 = 0.025,
      // powder 5 x 18 / 7000 = 0.0128571; per round 0.3878571 -> $0.388,
      // x50 = 19.392857 -> $19.39, x20 = 7.757143 -> $7.76; fired brass
      // 0.1878571 -> $0.19, x50 = 9.392857 -> $9.39, x20 = 3.757143 -> $3.76.
      {"typical",
       {"20", "100", "15", "100", "2.50", "100", "18.00", "5"},
       "ALL NEW COMPONENTS COST: ||"
       "COST PER ROUND   $0.388|"
       "COST PER BOX OF 50   $19.39|"
       "COST PER BOX OF 20    $7.76||"
       "AFTER FIRST FIRING SAME BRASS ||"
       "COST PER ROUND    $0.19|"
       "COST PER BOX OF 50    $9.39|"
       "COST PER BOX OF 20    $3.76"},
      // Cents and a part grain count: case 12.50/50 = 0.25; bullet
      // 13.50/100 = 0.135; primer 2.55/100 = 0.0255; powder 4.5 x 22.5 /
      // 7000 = 0.0144643; per round 0.4249643 -> $0.425, x50 = 21.248214 ->
      // $21.25, x20 = 8.499286 -> $8.50; fired 0.1749643 -> $0.17, x50 =
      // 8.748214 -> $8.75, x20 = 3.499286 -> $3.50.
      {"cents and part grains",
       {"12.50", "50", "13.50", "100", "2.55", "100", "22.5", "4.5"},
       "ALL NEW COMPONENTS COST: ||"
       "COST PER ROUND   $0.425|"
       "COST PER BOX OF 50   $21.25|"
       "COST PER BOX OF 20    $8.50||"
       "AFTER FIRST FIRING SAME BRASS ||"
       "COST PER ROUND    $0.17|"
       "COST PER BOX OF 50    $8.75|"
       "COST PER BOX OF 20    $3.50"},
      // Prices of one each: case 0.45, bullet 0.28, primer 0.09; powder
      // 4.5 x 38.99 / 7000 = 0.0250650; per round 0.8450650 -> $0.845, x50 =
      // 42.253250 -> $42.25, x20 = 16.901300 -> $16.90; fired (bullet,
      // primer, powder) 0.3950650 -> $0.40, x50 = 19.753250 -> $19.75, x20 =
      // 7.901300 -> $7.90.
      {"prices under a dollar",
       {"$0.45", "1", "$0.28", "1", "$0.09", "1", "$38.99", "4.5"},
       "ALL NEW COMPONENTS COST: ||"
       "COST PER ROUND   $0.845|"
       "COST PER BOX OF 50   $42.25|"
       "COST PER BOX OF 20   $16.90||"
       "AFTER FIRST FIRING SAME BRASS ||"
       "COST PER ROUND    $0.40|"
       "COST PER BOX OF 50   $19.75|"
       "COST PER BOX OF 20    $7.90"},
      // Pre-primed brass: no primer price. case 30/100 = 0.3, bullet
      // 10/50 = 0.2, powder 0; per round 0.5 -> $0.500, x50 $25.00,
      // x20 $10.00; fired 0.2 -> $0.20, $10.00, $4.00.
      {"pre-primed",
       {"30", "100", "10", "50", "", "100", "", ""},
       "ALL NEW COMPONENTS COST: ||"
       "COST PER ROUND   $0.500|"
       "COST PER BOX OF 50   $25.00|"
       "COST PER BOX OF 20   $10.00||"
       "AFTER FIRST FIRING SAME BRASS ||"
       "COST PER ROUND    $0.20|"
       "COST PER BOX OF 50   $10.00|"
       "COST PER BOX OF 20    $4.00"},
      // Negative case price: -20/100 = -0.2, bullet 5/100 = 0.05; per round
      // -0.15 -> -$0.150, x50 -$7.50, x20 -$3.00; fired 0.05 -> $0.05,
      // $2.50, $1.00.
      {"negative",
       {"-20", "100", "5", "100", "", "1", "", ""},
       "ALL NEW COMPONENTS COST: ||"
       "COST PER ROUND  -$0.150|"
       "COST PER BOX OF 50   -$7.50|"
       "COST PER BOX OF 20   -$3.00||"
       "AFTER FIRST FIRING SAME BRASS ||"
       "COST PER ROUND    $0.05|"
       "COST PER BOX OF 50    $2.50|"
       "COST PER BOX OF 20    $1.00"},
      // Too wide for the format, not for the alert: primer 123456.5/1;
      // written whole behind a "%".
      {"wide figure",
       {"", "1", "", "1", "123456.5", "1", "", ""},
       "ALL NEW COMPONENTS COST: ||"
       "COST PER ROUND %$123456.500|"
       "COST PER BOX OF 50 %$6172825.00|"
       "COST PER BOX OF 20 %$2469130.00||"
       "AFTER FIRST FIRING SAME BRASS ||"
       "COST PER ROUND %$123456.50|"
       "COST PER BOX OF 50 %$6172825.00|"
       "COST PER BOX OF 20 %$2469130.00"},
  };
  for (const CartridgeExample& e : examples) {
    SCOPED_TRACE(e.name);
    const CostOutcome out = calculate_cartridge_cost(e.entries);
    ASSERT_EQ(out.kind, Kind::kResults);
    EXPECT_EQ(out.text, e.text);
    ASSERT_EQ(out.lines.size(), 8u);
  }
}

TEST(CartridgeCost, ScratchLinesKeepTheirBlanks) {
  const CostOutcome out = calculate_cartridge_cost({"20", "100", "15", "100", "2.50", "100", "18.00", "5"});
  ASSERT_EQ(out.kind, Kind::kResults);
  const std::vector<std::string> written = formatted_result_lines(out.lines);
  const std::vector<std::string> expected{
      " ALL NEW COMPONENTS COST: ",     " COST PER ROUND   $0.388",   " COST PER BOX OF 50   $19.39",
      " COST PER BOX OF 20    $7.76",   " AFTER FIRST FIRING SAME BRASS ", " COST PER ROUND    $0.19",
      " COST PER BOX OF 50    $9.39",   " COST PER BOX OF 20    $3.76"};
  EXPECT_EQ(written, expected);
}

TEST(CartridgeCost, DivideAlertCases) {
  const std::array<std::string, 8> good{"20", "100", "15", "100", "2.50", "100", "18.00", "5"};
  struct Case {
    std::size_t field;
    std::string text;
  };
  const Case cases[] = {
      {1, "0"},      {1, ""},       {3, "0.4"},                     // quantities of 0
      {5, "abc"},    // the form refuses it first; taken alone it cannot be calculated
      {1, "32768"},  {3, "-32769"}, {5, "100,000"}, {4, kHuge},     // out of range
      {6, "-" + kHuge}, {7, kHuge}, {0, kHuge},
      {6, one_and_zeros(308)},  // charge x 1e308 overflows to infinity
      {4, one_and_zeros(30)},   // finite, but the line is wider than the alert
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + ": " + c.text);
    auto entries = good;
    entries[c.field] = c.text;
    const CostOutcome out = calculate_cartridge_cost(entries);
    EXPECT_EQ(out.kind, Kind::kDivideAlert);
    EXPECT_EQ(out.text, "Can't Divide by Zero!| |");
  }
}

TEST(ShotshellCost, WorkedExamples) {
  struct Example {
    const char* name;
    std::array<std::string, 8> entries;
    double ounces;
    const char* text;
  };
  const Example examples[] = {
      // Lead presets. shot 25 / (25 x 16) = 0.0625 an ounce x 1.125 =
      // 0.0703125; primer 3/100 = 0.03; wad 5/250 = 0.02; powder 19 x 20 /
      // 7000 = 0.0542857; per round 0.1745982 -> $0.175, x25 = 4.364955 ->
      // $4.36, x10 = 43.649554 -> $43.65.
      {"lead",
       {"25", "25 lbs", "3", "100", "5", "250", "20.00", "19"},
       1.125,
       "Load Cost Summary ||"
       "Cost Per Round   $0.175|"
       "Cost Per Box of 25    $4.36|"
       "Cost Per Case (250)   $43.65"},
      // Steel presets. shot 30 / (10 x 16) = 0.1875 an ounce x 1 = 0.1875;
      // primer 2.50/100 = 0.025; wad 6/150 = 0.04; powder 21 x 18.5 / 7000 =
      // 0.0555; per round 0.308 -> $0.308, x25 = 7.7 -> $7.70, x10 = 77.0
      // -> $77.00.
      {"steel",
       {"30", "10 lbs", "2.50", "100", "6", "150", "18.50", "21"},
       1.0,
       "Load Cost Summary ||"
       "Cost Per Round   $0.308|"
       "Cost Per Box of 25    $7.70|"
       "Cost Per Case (250)   $77.00"},
      // Cents everywhere and a part grain: shot 39.99 / (25 x 16) = 0.099975
      // an ounce x 1.125 = 0.1124719; primer 3.49/100 = 0.0349; wad 4.99/250
      // = 0.01996; powder 18.5 x 22.99 / 7000 = 0.0607593; per round
      // 0.2280912 -> $0.228, x25 = 5.702279 -> $5.70, x10 = 57.022790 ->
      // $57.02.
      {"cents",
       {"$39.99", "25 lbs", "$3.49", "100", "$4.99", "250", "$22.99", "18.5"},
       1.125,
       "Load Cost Summary ||"
       "Cost Per Round   $0.228|"
       "Cost Per Box of 25    $5.70|"
       "Cost Per Case (250)   $57.02"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    const CostOutcome out = calculate_shotshell_cost(e.entries, e.ounces);
    ASSERT_EQ(out.kind, Kind::kResults);
    EXPECT_EQ(out.text, e.text);
  }
}

TEST(ShotshellCost, ChecksInOrder) {
  const std::array<std::string, 8> lead{"25", "25 lbs", "3", "100", "5", "250", "20.00", "19"};
  struct Edit {
    std::size_t field;
    std::string text;
  };
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    double ounces;
    Kind kind;
    std::string_view text;
  };
  const Case cases[] = {
      // Out of range comes before everything, even with no shot type or weight.
      {"range first", {{3, "99999"}, {1, ""}}, 0.0, Kind::kDivideAlert, kDivideAlertText},
      {"wads out of range", {{5, "40000"}}, 1.0, Kind::kDivideAlert, kDivideAlertText},
      {"powder beyond a double", {{6, kHuge}}, 1.0, Kind::kDivideAlert, kDivideAlertText},
      {"no pounds", {{1, ""}}, 1.0, Kind::kNoShotType, kNoShotTypeText},
      {"no primers", {{3, "0"}}, 1.0, Kind::kNoShotType, kNoShotTypeText},
      {"type before weight", {{3, ""}}, 0.0, Kind::kNoShotType, kNoShotTypeText},
      {"no weight", {}, 0.0, Kind::kNoShotWeight, kNoShotWeightText},
      {"weight before wads", {{5, "0"}}, 0.0, Kind::kNoShotWeight, kNoShotWeightText},
      {"no wads", {{5, "0"}}, 1.125, Kind::kDivideAlert, kDivideAlertText},
      {"result too wide", {{6, one_and_zeros(300)}}, 1.125, Kind::kDivideAlert, kDivideAlertText},
      // Primer price 2.50/100 = 0.025; with the lead example's other shares
      // (0.0703125 + 0.02 + 0.0542857) per round 0.1695982 -> $0.170, x25 =
      // 4.239955 -> $4.24, x10 = 42.399554 -> $42.40.
      {"primer price keeps its cents", {{2, "2.50"}}, 1.125, Kind::kResults,
       "Load Cost Summary ||Cost Per Round   $0.170|Cost Per Box of 25    $4.24|Cost Per Case (250)   $42.40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto entries = lead;
    for (const Edit& e : c.edits) entries[e.field] = e.text;
    const CostOutcome out = calculate_shotshell_cost(entries, c.ounces);
    EXPECT_EQ(out.kind, c.kind);
    EXPECT_EQ(out.text, c.text);
  }
}

}  // namespace
}  // namespace brax
