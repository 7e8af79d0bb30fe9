// The screens used from the keyboard alone: every button pressed by Alt and
// its underlined letter, not a single click in any script.
#include <algorithm>
#include <cstdint>
#include <string>

#include "calculators/cost_calculators.h"
#include "firearms/browse_firearms.h"
#include "records/firearm_record.h"
#include "firearms/new_firearm.h"
#include "manual/manual.h"
#include "screens/firearm_fixtures.h"
#include "screens/load_fixtures.h"
#include "setup/setup_dialogs.h"
#include "records/setup_record.h"

namespace brax {
namespace {

using testing::FirearmScreenTest;
using testing::money_bytes;
using testing::padded;
using testing::read_bytes;
using testing::ScreenTest;
using testing::srow;

// A rifle record with only make, model and serial number typed.
std::string rifle_bytes(const std::string& make, const std::string& model, const std::string& serial) {
  return padded(make, 24) + padded(model, 20) + padded(serial, 20) + padded("", 20) + padded("", 4) +
         padded("", 10) + money_bytes(0) + padded("", 23) + std::string(8, '\0') + money_bytes(0) +
         std::string(18, '\0') + padded("", 57);
}

using KeyboardOnlyFirearmTest = FirearmScreenTest;

TEST_F(KeyboardOnlyFirearmTest, NewFirearmsAreSavedWithoutAClick) {
  term.type("Remington").key(kKeyTab).type("700 BDL").key(kKeyTab).type("A123456")
      .then([&] { EXPECT_EQ(term.underlined(srow(20), 1, 80), "SHC"); })
      .key(key_alt('s'))
      .then([&] {
        const auto [r, c] = term.find("< Yes >");
        ASSERT_GT(r, 0);
        EXPECT_EQ(term.underlined(r, c, 20), "YN");
      })
      .key(key_alt('y'))  // Add Another: an empty window
      .type("Ruger")
      .key(key_alt('s'))
      .key(key_alt('n'));
  ASSERT_TRUE(run(enter_new_firearm));
  EXPECT_EQ(read_bytes("RIFLE.DAT"), rifle_bytes("Remington", "700 BDL", "A123456") + rifle_bytes("Ruger", "", ""));
  EXPECT_FALSE(term.shows("Rifles"));
}

TEST_F(KeyboardOnlyFirearmTest, EntryCancelledByAltC) {
  term.type("Remington").key(key_alt('c'));
  ASSERT_TRUE(run(enter_new_firearm));
  EXPECT_EQ(read_bytes("RIFLE.DAT"), "");
}

TEST_F(KeyboardOnlyFirearmTest, BrowserPagesSavesAndExitsWithoutAClick) {
  testing::write_rifle_file(3, [](int n) {
    FirearmRecord r;
    r.bytes.fill(static_cast<std::uint8_t>(n));
    r.set_make("Gun " + std::to_string(n));
    r.set_model("Model " + std::to_string(n));
    return r;
  });
  const std::string before = read_bytes("RIFLE.DAT");
  auto shows_record = [&](const std::string& make) {
    return [this, make] { EXPECT_TRUE(term.shows(make)) << make; };
  };
  term.then([&] { EXPECT_EQ(term.underlined(srow(20), 1, 80), "NPSrDHE"); })
      .key(key_alt('n'))
      .then(shows_record("Gun 2"))
      .key(key_alt('n'))
      .then(shows_record("Gun 3"))
      .key(key_alt('n'))  // past the last: beeps and stays
      .then([&] {
        EXPECT_EQ(term.beeps(), 1);
        EXPECT_TRUE(term.shows("Rec# 3 "));
      })
      .key(key_alt('p'))
      .then(shows_record("Gun 2"))
      .key(kKeyTab)  // the model of record 2
      .keys({kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace,
             kKeyBackspace})
      .type("Mark II")
      .key(key_alt('s'))
      .then([&] { EXPECT_TRUE(term.shows("Rec# 2 ")); })
      .key(key_alt('e'));
  ASSERT_TRUE(run(browse_firearms));
  EXPECT_FALSE(term.shows("Rifles"));
  const std::string after = read_bytes("RIFLE.DAT");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 220), before.substr(0, 220));
  EXPECT_EQ(after.substr(220 + 24, 20), padded("Mark II", 20));
  EXPECT_EQ(after.substr(440), before.substr(440));
}

class KeyboardOnlySetupTest : public ScreenTest {
 protected:
  SetupRecord setup_file() const {
    SetupRecord r;
    const std::string bytes = read_bytes(kSetupFileName);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(SetupRecord::kLength));
    std::copy_n(bytes.begin(), std::min(bytes.size(), r.bytes.size()), r.bytes.begin());
    return r;
  }
};

TEST_F(KeyboardOnlySetupTest, OwnerDialogSavedWithoutAClick) {
  term.type("Ann Oakley").key(kKeyTab).type("1 Range Road")
      .then([&] {
        // Printer Port: takes P; Save, Help and Cancel their first letters.
        EXPECT_EQ(term.underlined(16, 1, 80), "P");
        EXPECT_EQ(term.underlined(19, 1, 80), "SHC");
      })
      .key(key_alt('s'));
  ASSERT_TRUE(run(edit_owner_information));
  const SetupRecord saved = setup_file();
  EXPECT_EQ(saved.text(setup_fields::kOwnerName), "Ann Oakley");
  EXPECT_EQ(saved.text(setup_fields::kAddress), "1 Range Road");
  EXPECT_FALSE(term.shows("Fire Arms Owner Information"));
}

TEST_F(KeyboardOnlySetupTest, SerialPrinterChosenAndSavedWithoutAClick) {
  term.type("Ann Oakley")
      .key(key_alt('p'))  // Printer Port: the list of ports
      .then([&] { EXPECT_TRUE(term.shows("Serial port:")); })
      .key(kKeyEnd)
      .key(kKeyUp)     // past "PDF file", the last
      .key(kKeyEnter)  // Serial port: its settings dialog
      .then([&] { EXPECT_TRUE(term.shows(" Serial port settings ")); })
      .type("COM2:").key(kKeyTab)
      .type("9600").key(kKeyTab)
      .type("N").key(kKeyTab)
      .type("8").key(kKeyTab)
      .type("1")
      .key(key_alt('s'))
      .then([&] { EXPECT_TRUE(term.shows("Fire Arms Owner Information")); })  // back in the owner dialog
      .key(key_alt('c'));
  ASSERT_TRUE(run(edit_owner_information));
  const SetupRecord saved = setup_file();
  EXPECT_EQ(saved.text(setup_fields::kOwnerName), "Ann Oakley");
  EXPECT_EQ(saved.text(setup_fields::kSerialPort), "COM2:");
  EXPECT_EQ(saved.text(setup_fields::kPrinterDevice).substr(0, 5), "COM2:");
}

using KeyboardOnlyManualTest = ScreenTest;

TEST_F(KeyboardOnlyManualTest, ContentsAndTopicPagesWithoutAClick) {
  term.then([&] {
        std::string letters;  // the buttons stand on window rows 4, 6, ... 14 and 18
        for (int row : {4, 6, 8, 10, 12, 14, 18}) letters += term.underlined(3 + row, 20, 41);
        EXPECT_EQ(letters, "IGNVPUD");
      })
      .key(key_alt('n'))  // New Records, page 1
      .then([&] { EXPECT_TRUE(term.shows("New Records")); })
      .key(key_alt('m'))
      .key(key_alt('m'))
      .key(key_alt('b'))
      .then([&] { EXPECT_TRUE(term.shows("New Records continued")); EXPECT_TRUE(term.shows("firearm record")); })
      .key(key_alt('o'))
      .then([&] { EXPECT_TRUE(term.shows("- Contents -")); })
      .key(key_alt('d'));
  ASSERT_TRUE(run(show_manual_contents));
  EXPECT_FALSE(term.shows("- Contents -"));
}

using KeyboardOnlyCalculatorTest = testing::LoadScreenTest;

// The shotshell calculator from the keyboard alone: a shot weight from its
// list, a shot type ticked, back into the fields with Tab from the check
// box, on through the prices to the presets the shot type opened, and the
// worked example's figures.
TEST_F(KeyboardOnlyCalculatorTest, ShotshellCalculatorWithoutAClick) {
  // The form's interior starts at screen row 4, column 8.
  auto field_cell = [](int wrow, int wcol) { return CursorPlace{wrow + 3, wcol + 7}; };
  term.then([&] {
        EXPECT_EQ(term.underlined(23, 1, 80), "CVHE");
        EXPECT_EQ(term.underlined(5, 1, 80), "S");
        EXPECT_EQ(term.underlined(8, 1, 80), "Lt");
      })
      .key(key_alt('s'));  // Select Shot Load Weight: its list
  pick(3);                 // 1 1/8 oz
  term.key(key_alt('l'))   // Lead Shot: the presets
      .key(kKeyTab)        // from the check box back to field 1
      .then([&] { EXPECT_EQ(term.cursor(), field_cell(8, 17)); })
      .type("25").key(kKeyTab).type("3").key(kKeyTab).type("5").key(kKeyTab).type("20.00").key(kKeyTab).type("19")
      .key(kKeyTab)  // on to the pounds of the preset
      .then([&] { EXPECT_EQ(term.cursor(), field_cell(8, 54 + 6)); })
      .key(kKeyTab)
      .key(kKeyTab)  // the wads: typed over with the same figure
      .keys({kKeyBackspace, kKeyBackspace, kKeyBackspace})
      .then([&] { EXPECT_EQ(term.text(17, 61, 3), "   "); })
      .type("250")
      .key(kKeyTab)  // and round to field 1 again
      .then([&] { EXPECT_EQ(term.cursor(), field_cell(8, 17 + 2)); })
      .key(key_alt('c'))  // Calculate
      .then([&] {
        EXPECT_TRUE(term.shows("Cost Per Round   $0.175"));
        EXPECT_TRUE(term.shows("Cost Per Case (250)   $43.65"));
      })
      .key(key_alt('e'));  // Exit of the results
  ASSERT_TRUE(run(run_shotshell_cost_calculator));
  EXPECT_FALSE(term.shows("Load Cost Calculator"));
}

}  // namespace
}  // namespace brax
