// The load cost calculators on the scripted terminal: the forms as drawn,
// the figures in their alerts, the warnings and the divide alert, the keys
// each form takes or ignores, the shot type presets, the pause after Esc on
// the shotshell results, View Loads, and a TEMP.DAT that cannot be written
// or is something else than a file.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calculators/cost_calculators.h"
#include "faulty_io.h"
#include "screens/load_fixtures.h"
#include "common/cp437.h"

namespace brax {
namespace {

using namespace std::chrono_literals;
using testing::file_exists;
using testing::FullDiskIo;
using testing::LoadScreenTest;
using testing::read_bytes;
using testing::ReadOnlyMediaIo;
using testing::write_bytes;

// Both forms' interiors start at screen row 4, column 8.
constexpr int srow(int wrow) { return wrow + 3; }
constexpr int scol(int wcol) { return wcol + 7; }

struct Cell {
  int row, col;  // window coordinates
};

// Edit fields by handle (index 0 unused).
constexpr Cell kCartridgeAt[] = {{}, {2, 17}, {2, 54}, {5, 17}, {5, 54}, {8, 17}, {8, 54}, {11, 26}, {11, 58}};
constexpr Cell kShotshellAt[] = {{},       {8, 17},  {11, 17}, {14, 17}, {17, 26},
                                 {17, 58}, {8, 54},  {11, 54}, {14, 54}, {2, 33}};

// Push buttons: the cartridge form's on window row 15, the shotshell's on 20.
constexpr int kCalculateCol = 1, kViewLoadsCol = 21, kHelpCol = 46, kExitCol = 61;

const std::vector<std::string> kCartridgeExample{"20", "100", "15", "100", "2.50", "100", "18.00", "5"};

const std::string kCartridgeScratch =
    " ALL NEW COMPONENTS COST: \r\n"
    " COST PER ROUND   $0.388\r\n"
    " COST PER BOX OF 50   $19.39\r\n"
    " COST PER BOX OF 20    $7.76\r\n"
    " AFTER FIRST FIRING SAME BRASS \r\n"
    " COST PER ROUND    $0.19\r\n"
    " COST PER BOX OF 50    $9.39\r\n"
    " COST PER BOX OF 20    $3.76\r\n";

class CostCalculatorTest : public LoadScreenTest {
 protected:
  // --- cartridge form
  void cartridge_button(int col) { term.click(srow(15), scol(col) + 2); }
  std::string cartridge_field(int handle, int len = 9) const {
    return at(srow(kCartridgeAt[handle].row), scol(kCartridgeAt[handle].col), len);
  }
  void type_cartridge(const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) term.key(kKeyTab);
      term.type(entries[i]);
    }
  }
  void expect_cursor_cartridge(int handle, int typed = 0) const {
    EXPECT_EQ(term.cursor(), (CursorPlace{srow(kCartridgeAt[handle].row), scol(kCartridgeAt[handle].col) + typed}));
  }

  // --- shotshell form
  void shotshell_button(int col) { term.click(srow(20), scol(col) + 2); }
  // A click `offset` cells into the field puts the caret there (at most
  // after the text).
  void click_shotshell_field(int handle, int offset = 0) {
    term.click(srow(kShotshellAt[handle].row), scol(kShotshellAt[handle].col) + offset);
  }
  std::string shotshell_field(int handle, int len = 9) const {
    return at(srow(kShotshellAt[handle].row), scol(kShotshellAt[handle].col), len);
  }
  void lead() { term.click(srow(5), scol(6) + 1); }
  void steel() { term.click(srow(5), scol(50) + 1); }
  void select_shot_weight() { term.click(srow(2), scol(2) + 2); }
  std::string shot_type_boxes() const { return at(srow(5), scol(6), 3) + at(srow(5), scol(50), 3); }
  std::string shot_type_caption() const { return at(srow(5), scol(27), 17); }
  // The Part's lead example with 1 1/8 oz chosen beforehand.
  void type_shotshell_lead_example() {
    lead();
    click_shotshell_field(1);
    term.type("25").key(kKeyTab).type("3").key(kKeyTab).type("5").key(kKeyTab).type("20.00").key(kKeyTab).type("19");
  }
  void choose_one_and_an_eighth() {
    app.shot_weight_label = "1 1/8 oz";
    app.shot_weight_ounces = 1.125;
  }

  // A line of a centred alert whose interior spans columns col1-col2.
  void expect_centred(int row, const std::string& line, int col1 = 15, int col2 = 65) const {
    const int col = col1 + (col2 - col1 + 1 - static_cast<int>(line.size())) / 2;
    EXPECT_EQ(at(row, col, static_cast<int>(line.size())), line) << "screen row " << row;
  }
  void expect_cartridge_example_results() const {
    expect_centred(6, "ALL NEW COMPONENTS COST: ");
    expect_centred(8, "COST PER ROUND   $0.388");
    expect_centred(9, "COST PER BOX OF 50   $19.39");
    expect_centred(10, "COST PER BOX OF 20    $7.76");
    expect_centred(12, "AFTER FIRST FIRING SAME BRASS ");
    expect_centred(14, "COST PER ROUND    $0.19");
    expect_centred(15, "COST PER BOX OF 50    $9.39");
    expect_centred(16, "COST PER BOX OF 20    $3.76");
    for (int row : {7, 11, 13, 17}) EXPECT_EQ(at(row, 15, 51), std::string(51, ' ')) << "screen row " << row;
  }
  void expect_divide_alert() const {
    EXPECT_TRUE(term.shows("Can't Divide by Zero!"));
    expect_centred(6, "Can't Divide by Zero!", 20, 60);
    EXPECT_TRUE(term.shows("< Start Over >"));
  }
  // "Exit" of the results or the divide alert: the second button.
  void alert_exit() { term.keys({kKeyTab, kKeyEnter}); }
  static std::string bar() { return std::string(1, static_cast<char>(glyph::kV1)); }
  bool calculator_shown() const { return term.shows("Load Cost Calculator"); }
};

// The cartridge form as drawn: the two captions sharing the top border,
// the separator, labels, "$" marks, boxes drawn over the labels' trailing
// blanks, the buttons on row 15; the focus in field 1.
TEST_F(CostCalculatorTest, CartridgeFormLayout) {
  term.then([&] {
    EXPECT_EQ(at(srow(0), scol(16), 34), "  $ $ RELOAD Load Cost Calculator ");
    EXPECT_EQ(at(srow(14), scol(0), 1), std::string(1, static_cast<char>(glyph::kTeeLeft21)));
    EXPECT_EQ(at(srow(2), scol(2), 15), "Case Cost:   " + bar() + "$");
    EXPECT_EQ(at(srow(2), scol(31), 21), "How Many This Price: ");
    EXPECT_EQ(at(srow(5), scol(2), 15), "Bullet Cost: " + bar() + "$");
    EXPECT_EQ(at(srow(8), scol(2), 15), "Primer Cost: " + bar() + "$");
    EXPECT_EQ(at(srow(11), scol(2), 22), "Powder Cost per Pound:");
    EXPECT_EQ(at(srow(11), scol(24), 2), bar() + "$");
    EXPECT_EQ(at(srow(11), scol(40), 17), "Charge in grains:");
    EXPECT_EQ(at(srow(11), scol(57), 1), bar());
    EXPECT_EQ(at(srow(10), scol(57), 1), std::string(1, static_cast<char>(glyph::kTL1)));
    EXPECT_EQ(at(srow(3), scol(28), 1), std::string(1, static_cast<char>(glyph::kBR1)));
    EXPECT_EQ(at(srow(15), scol(kCalculateCol), 13), "< Calculate >");
    EXPECT_EQ(at(srow(15), scol(kViewLoadsCol), 14), "< View Loads >");
    EXPECT_EQ(at(srow(15), scol(kHelpCol), 8), "< Help >");
    EXPECT_EQ(at(srow(15), scol(kExitCol), 8), "< Exit >");
    expect_cursor_cartridge(1);
  });
  cartridge_button(kExitCol);
  ASSERT_TRUE(run(run_cartridge_cost_calculator));
  EXPECT_FALSE(calculator_shown());
}

// The Part's example, Esc back to the entries, a second calculation that
// shows only its own lines, then "Calculate Another" and "Exit".
TEST_F(CostCalculatorTest, CartridgeExampleTwiceThenAFreshForm) {
  type_cartridge(kCartridgeExample);
  cartridge_button(kCalculateCol);
  term.then([&] {
    expect_cartridge_example_results();
    EXPECT_EQ(read_bytes("TEMP.DAT"), kCartridgeScratch);
  });
  term.key(kKeyEsc);
  term.then([&] {
    EXPECT_FALSE(term.shows("COST PER ROUND"));
    EXPECT_EQ(cartridge_field(1), "20       ");
    EXPECT_EQ(cartridge_field(8, 6), "5     ");
  });
  // Charge 5 -> 10: powder 10 x 18 / 7000 = 0.0257143; per round
  // 0.4007143 -> $0.401, x50 $20.04, x20 $8.01; fired 0.2007143 -> $0.20,
  // x50 $10.04, x20 $4.01.
  term.click(srow(11), scol(58) + 1).key(kKeyBackspace).type("10");
  cartridge_button(kCalculateCol);
  term.then([&] {
    expect_centred(8, "COST PER ROUND   $0.401");
    expect_centred(9, "COST PER BOX OF 50   $20.04");
    expect_centred(10, "COST PER BOX OF 20    $8.01");
    expect_centred(14, "COST PER ROUND    $0.20");
    expect_centred(15, "COST PER BOX OF 50   $10.04");
    expect_centred(16, "COST PER BOX OF 20    $4.01");
    EXPECT_FALSE(term.shows("$0.388"));
  });
  term.click_on("Calculate Another", 1);
  term.then([&] {
    for (int handle = 1; handle <= 8; ++handle) EXPECT_EQ(cartridge_field(handle, 5), "     ") << handle;
    expect_cursor_cartridge(1);
  });
  cartridge_button(kCalculateCol);  // nothing typed: the divide alert
  term.then([&] { expect_divide_alert(); });
  alert_exit();
  ASSERT_TRUE(run(run_cartridge_cost_calculator));
  EXPECT_FALSE(calculator_shown());
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(app.ui.current_window(), 0);
}

// Tab goes 1 -> ... -> 8 -> 1 and from a button into field 1; Enter, Esc
// and the arrows do nothing; Shift+Tab leaves.
TEST_F(CostCalculatorTest, CartridgeKeys) {
  term.type("1").keys({kKeyEnter, kKeyEsc, kKeyUp, kKeyPgDn}).type("2");
  for (int i = 0; i < 7; ++i) term.key(kKeyTab);
  term.type("8").key(kKeyTab).type("3");
  term.then([&] {
    EXPECT_EQ(cartridge_field(1, 4), "123 ");
    EXPECT_EQ(cartridge_field(8, 2), "8 ");
    expect_cursor_cartridge(1, 3);
  });
  cartridge_button(kHelpCol);
  term.then([&] {
    EXPECT_TRUE(term.shows("             Rifle/Pistol Load Cost Calculator"));
    EXPECT_TRUE(term.shows("pre-primed brass leave the primer price empty"));
    EXPECT_TRUE(term.shows("No quantity may be zero or empty"));
  });
  term.key(kKeyEnter);  // OK
  term.key(kKeyTab).type("4");
  term.then([&] { EXPECT_EQ(cartridge_field(1, 5), "1234 "); });
  term.key(kKeyBackTab);
  ASSERT_TRUE(run(run_cartridge_cost_calculator));
  EXPECT_FALSE(calculator_shown());
  EXPECT_EQ(term.beeps(), 0);
  EXPECT_FALSE(file_exists("TEMP.DAT"));
}

// A quantity of 0 or empty, a whole number out of range and a number no
// double holds each give the divide alert after a beep; Esc and "Start
// Over" open the form afresh, "Exit" leaves.
TEST_F(CostCalculatorTest, CartridgeDivideAlert) {
  const std::vector<std::vector<std::string>> entries{
      {"20", "0", "15", "100", "2.50", "100", "18.00", "5"},
      {"20", "100", "15", "100", "2.50", "", "18.00", "5"},
      {"20", "40000", "15", "100", "2.50", "100", "18.00", "5"},
      {"20", "100", "15", "99999", "2.50", "100", "18.00", "5"},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    type_cartridge(entries[i]);
    cartridge_button(kCalculateCol);
    term.then([&, i] {
      expect_divide_alert();
      EXPECT_EQ(term.beeps(), static_cast<int>(i) + 1);
    });
    if (i % 2 == 0)
      term.key(kKeyEsc);
    else
      term.click_on("Start Over");
    term.then([&] {
      EXPECT_FALSE(term.shows("Can't Divide"));
      EXPECT_EQ(cartridge_field(1, 5), "     ");
      expect_cursor_cartridge(1);
    });
  }
  cartridge_button(kCalculateCol);
  alert_exit();
  ASSERT_TRUE(run(run_cartridge_cost_calculator));
  EXPECT_FALSE(calculator_shown());
  EXPECT_FALSE(file_exists("TEMP.DAT"));
}

// View Loads closes the form and opens the reload category list; the
// calculator is over when the list is left.
TEST_F(CostCalculatorTest, CartridgeViewLoadsOpensTheCategoryList) {
  cartridge_button(kViewLoadsCol);
  term.then([&] {
    EXPECT_FALSE(calculator_shown());
    EXPECT_TRUE(term.shows(" Handgun Calibers"));
    EXPECT_TRUE(term.shows(" Shotgun Gauges"));
  });
  pick(2);
  term.then([&] { EXPECT_TRUE(term.shows(" 17 Remmington")); });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(run_cartridge_cost_calculator));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(calculator_shown());
  EXPECT_EQ(app.ui.current_window(), 0);
}

// The choice of calculator: its alert, both calculators, Cancel and Esc.
TEST_F(CostCalculatorTest, ChooseCalculator) {
  term.then([&] {
    expect_centred(6, "Load Cost - Please Make Your Selection", 6, 74);
    EXPECT_TRUE(term.shows("< Pistol or Rifle >"));
    EXPECT_TRUE(term.shows("< Shotgun >"));
    EXPECT_TRUE(term.shows("< Cancel >"));
  });
  term.click_on("Pistol or Rifle", 1);
  term.then([&] { EXPECT_TRUE(term.shows("RELOAD Load Cost Calculator")); });
  cartridge_button(kExitCol);
  ASSERT_TRUE(run(choose_cost_calculator));

  term.click_on("< Shotgun >", 2);
  term.then([&] { EXPECT_TRUE(term.shows("  $ $ SHOTSHELL Load Cost Calculator $ $  ")); });
  shotshell_button(kExitCol);
  ASSERT_TRUE(run(choose_cost_calculator));

  term.key(kKeyEsc);
  ASSERT_TRUE(run(choose_cost_calculator));
  term.click_on("< Cancel >", 2);
  ASSERT_TRUE(run(choose_cost_calculator));
  EXPECT_EQ(app.ui.current_window(), 0);
  EXPECT_FALSE(calculator_shown());
}

// The Part's shotshell example from a shot weight chosen in the form: the
// form reopens with the label, Lead writes its presets, the figures; Esc on
// the results beeps and pauses until a key, which the pause takes, and the
// form is back as it was.
TEST_F(CostCalculatorTest, ShotshellExampleAndThePauseEndedByAKey) {
  term.then([&] {
    EXPECT_EQ(at(srow(0), scol(13), 42), "  $ $ SHOTSHELL Load Cost Calculator $ $  ");
    EXPECT_EQ(at(srow(19), scol(0), 1), std::string(1, static_cast<char>(glyph::kTeeLeft21)));
    EXPECT_EQ(at(srow(2), scol(2), 27), "< Select Shot Load Weight >");
    EXPECT_EQ(at(srow(5), scol(6), 13), "[ ] Lead Shot");
    EXPECT_EQ(at(srow(5), scol(50), 14), "[ ] Steel Shot");
    EXPECT_EQ(at(srow(8), scol(31), 17), "#LBS This Price: ");
    EXPECT_EQ(at(srow(14), scol(2), 15), "Wad Cost:    " + bar() + "$");
    EXPECT_EQ(shotshell_field(6), "         ");
    EXPECT_EQ(at(srow(20), scol(kCalculateCol), 13), "< Calculate >");
    EXPECT_EQ(at(srow(20), scol(kExitCol), 8), "< Exit >");
  });
  select_shot_weight();
  pick(3);  // "1 1/8 oz"
  term.then([&] {
    EXPECT_EQ(shotshell_field(9, 8), "1 1/8 oz");
    EXPECT_EQ(term.cursor(), (CursorPlace{srow(8), scol(17)}));
  });
  type_shotshell_lead_example();
  term.then([&] {
    EXPECT_EQ(shot_type_boxes(), "[X][ ]");
    EXPECT_EQ(shot_type_caption(), "** Lead  Shot ** ");
    EXPECT_EQ(shotshell_field(6), "25 lbs   ");
    EXPECT_EQ(shotshell_field(7), "100      ");
    EXPECT_EQ(shotshell_field(8, 6), "250   ");
  });
  shotshell_button(kCalculateCol);
  term.then([&] {
    expect_centred(8, "Load Cost Summary ");
    expect_centred(10, "Cost Per Round   $0.175");
    expect_centred(11, "Cost Per Box of 25    $4.36");
    expect_centred(12, "Cost Per Case (250)   $43.65");
    EXPECT_EQ(read_bytes("TEMP.DAT"),
              " Load Cost Summary \r\n Cost Per Round   $0.175\r\n Cost Per Box of 25    $4.36\r\n"
              " Cost Per Case (250)   $43.65\r\n");
  });
  term.key(kKeyEsc);
  term.type("x");  // ends the pause
  term.then([&] {
    EXPECT_EQ(term.beeps(), 1);
    ASSERT_EQ(term.timed_waits().size(), 1u);
    EXPECT_EQ(term.timed_waits()[0].limit, 20s);
    EXPECT_TRUE(term.timed_waits()[0].ended_by_input);
    EXPECT_FALSE(term.shows("Cost Per Round"));
    EXPECT_EQ(shotshell_field(1), "25       ");
    EXPECT_EQ(shotshell_field(5, 6), "19    ");
    EXPECT_EQ(shot_type_boxes(), "[X][ ]");
  });
  shotshell_button(kExitCol);
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
  EXPECT_FALSE(calculator_shown());
  EXPECT_EQ(app.shot_weight_ounces, 1.125);
}

// Prices may be typed with "$" and thousands separators. An entry that does
// not read as a number of its kind is refused at Calculate: the alert names
// the field, and after OK the form keeps every entry with the cursor in
// that field; mended, the worked example gives its figures.
TEST_F(CostCalculatorTest, CartridgeRefusesAnUnreadableEntryAndKeepsTheForm) {
  type_cartridge({"$20", "100", "$15", "1,5", "$2.50", "100", "$18.00", "5"});
  cartridge_button(kCalculateCol);
  term.then([&] {
    EXPECT_TRUE(term.shows("Bullets This Price: 1,5 is not a count."));
    EXPECT_TRUE(term.shows("Type it as 12 or 1,250."));
    EXPECT_EQ(term.beeps(), 0);
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("is not a count"));
    EXPECT_EQ(cartridge_field(1), "$20      ");
    EXPECT_EQ(cartridge_field(4), "1,5      ");
    EXPECT_EQ(cartridge_field(8, 5), "5    ");
    EXPECT_EQ(term.cursor().row, srow(kCartridgeAt[4].row));
    EXPECT_GE(term.cursor().col, scol(kCartridgeAt[4].col));
    EXPECT_FALSE(file_exists("TEMP.DAT"));
  });
  term.keys({kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyBackspace}).type("100");
  cartridge_button(kCalculateCol);
  term.then([&] {
    expect_cartridge_example_results();
    EXPECT_EQ(read_bytes("TEMP.DAT"), kCartridgeScratch);
  });
  alert_exit();
  ASSERT_TRUE(run(run_cartridge_cost_calculator));
}

TEST_F(CostCalculatorTest, ShotshellRefusesAnUnreadableEntryAndKeepsTheForm) {
  choose_one_and_an_eighth();
  type_shotshell_lead_example();
  click_shotshell_field(8, 3);  // after "250"
  term.key(kKeyEnd).type("x");
  shotshell_button(kCalculateCol);
  term.then([&] { EXPECT_TRUE(term.shows("Wads This Price: 250x is not a count.")); });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_EQ(shotshell_field(8, 5), "250x ");
    EXPECT_EQ(shotshell_field(6), "25 lbs   ");  // the preset reads as 25 pounds
    EXPECT_EQ(term.cursor().row, srow(kShotshellAt[8].row));
    EXPECT_EQ(shot_type_boxes(), "[X][ ]");
  });
  term.keys({kKeyEnd, kKeyBackspace});
  shotshell_button(kCalculateCol);
  term.then([&] {
    expect_centred(10, "Cost Per Round   $0.175");
    expect_centred(11, "Cost Per Box of 25    $4.36");
    expect_centred(12, "Cost Per Case (250)   $43.65");
  });
  alert_exit();
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
}

// With no key the pause lasts its whole length (set short here), and the
// form is back as it was.
TEST_F(CostCalculatorTest, ShotshellPauseEndedByTime) {
  app.results_pause = 40ms;
  choose_one_and_an_eighth();
  type_shotshell_lead_example();
  shotshell_button(kCalculateCol);
  std::chrono::steady_clock::time_point esc_at;
  term.then([&] { esc_at = std::chrono::steady_clock::now(); });
  term.key(kKeyEsc).idle();
  term.then([&] {
    EXPECT_GE(std::chrono::steady_clock::now() - esc_at, 40ms);
    ASSERT_EQ(term.timed_waits().size(), 1u);
    EXPECT_EQ(term.timed_waits()[0].limit, 40ms);
    EXPECT_FALSE(term.timed_waits()[0].ended_by_input);
    EXPECT_EQ(shotshell_field(4, 5), "20.00");
  });
  // "Calculate" is still current: Tab leads back into field 1.
  term.key(kKeyTab).type("7");
  term.then([&] { EXPECT_EQ(shotshell_field(1, 4), "257 "); });
  shotshell_button(kExitCol);
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
  EXPECT_EQ(term.beeps(), 1);
}

// The warnings and their order: no shot type before no shot weight, out
// of range before no shot weight; each gives a fresh form.
TEST_F(CostCalculatorTest, ShotshellWarnings) {
  term.type("25");
  shotshell_button(kCalculateCol);
  term.then([&] { expect_centred(8, " You forgot to select Lead or Steel Shot ! "); });
  term.key(kKeyEnter);
  term.then([&] { EXPECT_EQ(shotshell_field(1, 3), "   "); });
  lead();
  shotshell_button(kCalculateCol);
  term.then([&] { expect_centred(8, " You forgot to select Shot Weight ! "); });
  term.key(kKeyEsc);
  term.then([&] {
    EXPECT_EQ(shot_type_boxes(), "[ ][ ]");
    EXPECT_EQ(shotshell_field(6), "         ");
    EXPECT_EQ(shot_type_caption(), std::string(17, ' '));
  });
  lead();
  click_shotshell_field(7, 3);  // the preset "100" comes in selected
  term.type("99999");           // out of range, and no shot weight either
  shotshell_button(kCalculateCol);
  term.then([&] {
    expect_divide_alert();
    EXPECT_EQ(term.beeps(), 1);
  });
  term.key(kKeyEnter);  // Start Over
  // With a shot weight and lead, wads of 0 are a zero divisor.
  term.then([&] { choose_one_and_an_eighth(); });
  lead();
  click_shotshell_field(8, 3);
  term.type("0");  // over the selected preset
  shotshell_button(kCalculateCol);
  term.then([&] { expect_divide_alert(); });
  alert_exit();
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
  EXPECT_FALSE(calculator_shown());
  EXPECT_EQ(term.beeps(), 2);
  EXPECT_FALSE(file_exists("TEMP.DAT"));
}

// Tab cycles fields 1-5, from any other field to 1, and does nothing
// after a button until a field is clicked; Enter and Esc do nothing;
// Shift+Tab leaves.
TEST_F(CostCalculatorTest, ShotshellTabRules) {
  term.type("1");
  for (const char* typed : {"2", "3", "4", "5", "6"}) term.key(kKeyTab).type(typed);
  term.then([&] {
    EXPECT_EQ(shotshell_field(1, 3), "16 ");
    EXPECT_EQ(shotshell_field(2, 2), "2 ");
    EXPECT_EQ(shotshell_field(5, 2), "5 ");
  });
  // After a check box or button Tab leads back into field 1, so the
  // keyboard never loses the fields.
  lead();
  term.key(kKeyTab).type("z");
  term.then([&] { EXPECT_EQ(shotshell_field(1, 4), "16z "); });
  // Once a shot type opened them, the presets follow field 5, then field 1
  // again; Enter and Esc do nothing.
  click_shotshell_field(5);
  term.key(kKeyTab).key(kKeyEnd).type("a").key(kKeyTab).key(kKeyEnd).type("b");
  term.key(kKeyTab).key(kKeyEnd).type("c");
  term.key(kKeyTab).keys({kKeyEnter, kKeyEsc}).type("7");
  term.then([&] {
    EXPECT_EQ(shotshell_field(6), "25 lbsa  ");
    EXPECT_EQ(shotshell_field(7), "100b     ");
    EXPECT_EQ(shotshell_field(8, 6), "250c  ");
    EXPECT_EQ(shotshell_field(1, 5), "16z7 ");
  });
  // From the shot weight field, which Tab never visits, to field 1.
  click_shotshell_field(9);
  term.key(kKeyTab).type("8");
  term.then([&] { EXPECT_EQ(shotshell_field(1, 6), "16z78 "); });
  shotshell_button(kHelpCol);
  term.then([&] {
    EXPECT_TRUE(term.shows(" To use the reloading cost calculator, you need to do this:    "));
    EXPECT_TRUE(term.shows("Select the shot weight first"));
  });
  term.key(kKeyEnter);
  term.key(kKeyBackTab);
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
  EXPECT_FALSE(calculator_shown());
}

// Steel after Lead unticks Lead and writes the steel presets over what was
// typed; choosing a shot weight (or cancelling the list) clears the form.
TEST_F(CostCalculatorTest, ShotshellPresetsAndShotWeight) {
  app.shot_weight_label = "  1   oz";
  app.shot_weight_ounces = 1.0;
  term.type("25");
  lead();
  click_shotshell_field(8, 3);
  term.type("9");  // the preset comes in selected: the typing replaces it
  click_shotshell_field(6);
  term.keys({kKeyHome}).type("3");  // Home edits the preset in place
  term.then([&] {
    EXPECT_EQ(shotshell_field(8, 6), "9     ");
    EXPECT_EQ(shotshell_field(6), "325 lbs  ");
  });
  steel();
  term.then([&] {
    EXPECT_EQ(shot_type_boxes(), "[ ][X]");
    EXPECT_EQ(shot_type_caption(), "** Steel Shot ** ");
    EXPECT_EQ(shotshell_field(6), "10 lbs   ");
    EXPECT_EQ(shotshell_field(7), "100      ");
    EXPECT_EQ(shotshell_field(8, 6), "150   ");
    EXPECT_EQ(shotshell_field(1, 3), "25 ");
  });
  select_shot_weight();
  term.key(kKeyEsc);  // list cancelled: the form is fresh all the same
  term.then([&] {
    EXPECT_EQ(shotshell_field(9, 8), "  1   oz");
    EXPECT_EQ(shotshell_field(1, 3), "   ");
    EXPECT_EQ(shot_type_boxes(), "[ ][ ]");
    EXPECT_EQ(shotshell_field(8, 6), "      ");
  });
  select_shot_weight();
  pick(1);
  term.then([&] { EXPECT_EQ(shotshell_field(9, 8), " 7/8  oz"); });
  shotshell_button(kExitCol);
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
  EXPECT_EQ(app.shot_weight_label, " 7/8  oz");
  EXPECT_EQ(app.shot_weight_ounces, 0.875);
}

// View Loads closes the form and opens the gauge list for viewing.
TEST_F(CostCalculatorTest, ShotshellViewLoadsOpensTheGaugeList) {
  shotshell_button(kViewLoadsCol);
  term.then([&] {
    EXPECT_FALSE(calculator_shown());
    EXPECT_TRUE(term.shows(" 10 ga. Loads"));
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(app.ui.current_window(), 0);
}

// TEMP.DAT as a link to a file elsewhere, as a directory, on read-only
// media or a full disk: the results show all the same, the link's target
// and the directory stay as they were.
TEST_F(CostCalculatorTest, ResultsShowWhateverBecomesOfTheScratchFile) {
  namespace fs = std::filesystem;
  fs::create_directory("elsewhere");
  write_bytes("elsewhere/target", "keep");
  ReadOnlyMediaIo read_only;
  FullDiskIo full_disk(10);
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"link",
       [&] { fs::create_symlink(dir.path() / "elsewhere/target", "TEMP.DAT"); },
       [&] {
         EXPECT_EQ(read_bytes("elsewhere/target"), "keep");
         EXPECT_FALSE(fs::is_symlink("TEMP.DAT"));
         EXPECT_EQ(read_bytes("TEMP.DAT"), kCartridgeScratch);
       }},
      {"directory",
       [&] {
         fs::create_directory("TEMP.DAT");
         write_bytes("TEMP.DAT/inside", "keep");
       },
       [&] {
         EXPECT_TRUE(fs::is_directory("TEMP.DAT"));
         EXPECT_EQ(read_bytes("TEMP.DAT/inside"), "keep");
       }},
      {"read-only media",
       [&] {
         write_bytes("TEMP.DAT", "old");
         app.files.use_io(read_only);
       },
       [&] { EXPECT_EQ(read_bytes("TEMP.DAT"), "old"); }},
      {"full disk", [&] { app.files.use_io(full_disk); },
       [&] { EXPECT_EQ(read_bytes("TEMP.DAT"), kCartridgeScratch.substr(0, 10)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all("TEMP.DAT", ec);
    app.files.use_io(system_file_io());
    c.prepare();
    type_cartridge(kCartridgeExample);
    cartridge_button(kCalculateCol);
    term.then([&] { expect_cartridge_example_results(); });
    alert_exit();
    ASSERT_TRUE(run(run_cartridge_cost_calculator));
    c.check();
    EXPECT_FALSE(calculator_shown());
  }
  app.files.use_io(system_file_io());
}

}  // namespace
}  // namespace brax
