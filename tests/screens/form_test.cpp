// The form helpers: a labelled, boxed edit field as it is drawn and typed
// into, and the moves from field to field.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/screen_fixture.h"
#include "common/cp437.h"

namespace brax::testing {
namespace {

class FormTest : public ScreenTest {
 protected:
  // Interior from screen (4, 5): window cell (r, c) is screen (3 + r, 4 + c).
  void open_plain_window() {
    WindowParams params;
    params.row1 = 4;
    params.col1 = 5;
    params.row2 = 12;
    params.col2 = 60;
    ui.open_window(1, params);
  }
};

TEST_F(FormTest, LabelBoxAndFieldWhereTheTableSays) {
  open_plain_window();
  constexpr FormField kCity{.label = "City:", .label_at = {3, 2}, .box = {2, 7, 4, 14}, .at = {3, 8}, .width = 6,
                           .max_length = 5};
  open_form_field(ui, 1, kCity, "Ely");
  const Grid g = ui.compose();
  EXPECT_EQ(g.text(6, 6, 5), "City:");
  EXPECT_EQ(g.at(5, 11).ch, glyph::kTL1);
  EXPECT_EQ(g.at(7, 18).ch, glyph::kBR1);
  EXPECT_EQ(g.text(6, 12, 6), "Ely   ");
  EXPECT_EQ(g.at(6, 12).fg, kBlack);  // the window's colours
  EXPECT_EQ(g.at(6, 12).bg, kLightGray);
  EXPECT_EQ(ui.read_edit_field(1), "Ely");
}

// A field entered with Tab (or a click) while it holds what it opened
// with comes in selected: the first character typed replaces the text,
// Backspace takes it all, an arrow, Home or End edits in place. Text typed
// in this visit is not selected again, nor is the first field of a window
// just opened.
TEST_F(FormTest, AFieldEnteredHoldingItsOpenedTextIsSelected) {
  open_plain_window();
  constexpr FormField kA{.label = "A:", .label_at = {1, 1}, .box = {0, 4, 2, 15}, .at = {1, 5}, .width = 10,
                         .max_length = 9};
  constexpr FormField kB{.label = "B:", .label_at = {4, 1}, .box = {3, 4, 5, 15}, .at = {4, 5}, .width = 10,
                         .max_length = 9};
  const struct {
    const char* name;
    std::vector<int> keys;  // after Tab into field 2, which holds "637.00"
    const char* text;
  } cases[] = {
      {"typed over", {'5'}, "5"},
      {"backspace", {kKeyBackspace, '1'}, "1"},
      {"end", {kKeyEnd, '5'}, "637.005"},
      {"home", {kKeyHome, '$'}, "$637.00"},
      {"left", {kKeyLeft, '5'}, "637.050"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_plain_window();
    open_form_field(ui, 1, kA, "0");
    open_form_field(ui, 2, kB, "637.00");
    term.type("7").key(kKeyTab);  // field 1 opens as ever: after its text
    for (int k : c.keys) term.key(k);
    term.key(kKeyEnter);
    EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
    EXPECT_EQ(ui.wait_window_event(0, 2), kEventEnter);
    EXPECT_EQ(ui.read_edit_field(1), "07");
    EXPECT_EQ(ui.read_edit_field(2), c.text);
  }
  // The selection shows in the field's colours reversed, over the text
  // only, and goes when the field is left; text typed in this visit is not
  // selected when its field is entered again.
  open_plain_window();
  open_form_field(ui, 1, kA, "abc");
  open_form_field(ui, 2, kB, "637.00");
  term.key(kKeyTab)
      .then([&] {
        EXPECT_EQ(term.screen().at(7, 9).bg, kBlack);  // "6"
        EXPECT_EQ(term.screen().at(7, 15).bg, kLightGray);  // past the text
      })
      .key(kKeyBackTab)
      .then([&] { EXPECT_EQ(term.screen().at(7, 9).bg, kLightGray); })
      .key(kKeyEnd)
      .type("x")
      .key(kKeyTab)
      .key(kKeyBackTab)
      .type("y")
      .key(kKeyEnter);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
  EXPECT_EQ(ui.wait_window_event(0, 2), kEventShiftTab);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
  EXPECT_EQ(ui.wait_window_event(0, 2), kEventShiftTab);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventEnter);
  EXPECT_EQ(ui.read_edit_field(1), "abcxy");
  EXPECT_EQ(ui.read_edit_field(2), "637.00");
}

// A character a full field refuses beeps and says so on the bottom row
// until the next key; the note names the field.
TEST_F(FormTest, AFullFieldSaysWhatItKeeps) {
  open_plain_window();
  constexpr FormField kMake{.label = "Make:", .label_at = {1, 1}, .box = {0, 7, 2, 18}, .at = {1, 8}, .width = 10,
                            .max_length = 3};
  open_form_field(ui, 1, kMake, "");
  term.type("Colt").then([&] {
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(term.row_text(25).find("Make keeps 3 characters"), 1u);
  });
  term.key(kKeyLeft).then([&] { EXPECT_EQ(term.row_text(25), std::string(80, ' ')); });
  term.key(kKeyEnter);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventEnter);
  EXPECT_EQ(ui.read_edit_field(1), "Col");
}

TEST_F(FormTest, TypingStopsAtTheMaximumAndALongerStoredTextIsKeptWhole) {
  open_plain_window();
  constexpr FormField kZip{.label = "Zip:", .label_at = {3, 2}, .box = {2, 6, 4, 13}, .at = {3, 7}, .width = 6,
                           .max_length = 5};
  open_form_field(ui, 1, kZip, "");
  open_form_field(ui, 2, kZip, "12345-6789");
  EXPECT_EQ(ui.read_edit_field(2), "12345-6789");
  // Its start shows, an arrow for the rest.
  EXPECT_EQ(ui.compose().text(6, 11, 6), "12345" + std::string(1, static_cast<char>(glyph::kRight)));
  // Field 1 takes five characters; field 2 keeps its ten and takes nothing
  // until it is below five.
  term.type("761019").key(kKeyTab).key(kKeyEnd).type("A");
  for (int i = 0; i < 6; ++i) term.key(kKeyBackspace);
  term.type("BC").key(kKeyEnter);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
  EXPECT_EQ(ui.wait_window_event(0, 2), kEventEnter);
  EXPECT_EQ(ui.read_edit_field(1), "76101");
  EXPECT_EQ(ui.read_edit_field(2), "1234B");
  EXPECT_EQ(term.beeps(), 3);
}

// A small record with one field of each conversion.
namespace sample {
inline constexpr FieldSpec kName{0, 10, FieldKind::kText, "name"};
inline constexpr FieldSpec kZip{10, 10, FieldKind::kText, "zip"};
inline constexpr FieldSpec kCost{20, 8, FieldKind::kMoney, "cost"};
inline constexpr FieldSpec kPrice{28, 8, FieldKind::kMoney, "price"};
inline constexpr FieldSpec kCount{36, 4, FieldKind::kInt32, "count"};
inline constexpr FieldSpec kReserved{40, 4, FieldKind::kReserved, "reserved"};
using Record = FixedRecord<44>;
constexpr RecordField kFields[] = {
    {.form = {.label = "Name:", .label_at = {1, 1}, .box = {0, 7, 2, 16}, .at = {1, 8}, .width = 8, .max_length = 8},
     .stored = kName},
    {.form = {.label = "Zip:", .label_at = {4, 1}, .box = {3, 7, 5, 14}, .at = {4, 8}, .width = 6, .max_length = 5},
     .stored = kZip},
    {.form = {.label = "Cost:", .label_at = {7, 1}, .box = {6, 7, 8, 20}, .at = {7, 8}, .width = 12, .max_length = 12},
     .stored = kCost,
     .conversion = FieldConversion::kCostText},
    {.form = {.label = "Price:", .label_at = {1, 20}, .box = {0, 27, 2, 38}, .at = {1, 28}, .width = 10, .max_length = 9},
     .stored = kPrice,
     .conversion = FieldConversion::kMoney},
    {.form = {.label = "Count:", .label_at = {4, 20}, .box = {3, 27, 5, 36}, .at = {4, 28}, .width = 8, .max_length = 8},
     .stored = kCount,
     .conversion = FieldConversion::kCount},
};
}  // namespace sample

sample::Record sample_record(std::string_view name, std::string_view zip, std::int64_t cost, std::int64_t price,
                             std::int32_t count) {
  sample::Record r;
  r.bytes.fill(0x7F);
  std::copy(name.begin(), name.end(), r.bytes.begin());
  std::copy(zip.begin(), zip.end(), r.bytes.begin() + 10);
  r.set_money(sample::kCost, Money{cost});
  r.set_money(sample::kPrice, Money{price});
  r.set_int32(sample::kCount, count);
  return r;
}

TEST_F(FormTest, AFormSavedWithoutAnEditGivesBackEveryByte) {
  using namespace std::string_view_literals;
  const sample::Record cases[] = {
      sample_record("Smith\0\1rest"sv.substr(0, 10), "12345-6789", 125'000, 0, 7),  // text after a zero byte
      sample_record("\0\0\0\0\0\0\0\0\0\0"sv, "\0\0\0\0\0\0\0\0\0\0"sv, 0, 0, 0),  // all zero
      sample_record("TenLetters", "12345     ", -1, 99'999, -3),       // longer than typing allows
      sample_record("Trail  \t  ", "  lead    ", 1, INT64_MAX, INT32_MIN),
  };
  for (const sample::Record& stored : cases) {
    open_plain_window();
    RecordForm form(sample::kFields);
    form.open(ui, stored.bytes, RecordOrigin::kStored);
    sample::Record saved;
    saved.bytes.fill(0x55);
    form.store(ui, saved.bytes);
    for (const FieldSpec& f : {sample::kName, sample::kZip, sample::kCost, sample::kPrice, sample::kCount}) {
      const auto a = stored.field(f);
      const auto b = std::as_const(saved).field(f);
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << f.name;
    }
    // Bytes no field is bound to are not touched.
    EXPECT_EQ(saved.field(sample::kReserved)[0], 0x55);
    ui.close_window(1);
  }
}

TEST_F(FormTest, OnlyEditedFieldsAreConvertedAndLongTextsShowWhole) {
  open_plain_window();
  using namespace std::string_view_literals;
  const sample::Record stored = sample_record("Ab\0cdefghi"sv, "12345-6789", 125'000, 50'000, 7);
  RecordForm form(sample::kFields);
  form.open(ui, stored.bytes, RecordOrigin::kStored);
  EXPECT_EQ(ui.read_edit_field(2), "12345-6789");  // not cut to the five a zip takes when typed
  EXPECT_EQ(ui.read_edit_field(3), " 12.5");
  EXPECT_EQ(ui.read_edit_field(4), "");
  EXPECT_EQ(ui.read_edit_field(5), " 7");
  // Name: add a letter; cost: "1,250" reads as 1250; count: 2.5 rounds to 2;
  // the zip is left as it was; the price is typed and erased again.
  term.type("Z").key(kKeyTab);
  term.key(kKeyTab);
  for (int i = 0; i < 5; ++i) term.key(kKeyBackspace);
  term.type("1,250").key(kKeyTab).type("9").key(kKeyBackspace).key(kKeyTab);
  term.key(kKeyBackspace).key(kKeyBackspace).type("2.5").key(kKeyEnter);
  for (int field = 1; field <= 5; ++field) ui.wait_window_event(0, field);
  EXPECT_TRUE(form.changed(ui, 0));
  EXPECT_FALSE(form.changed(ui, 1));
  sample::Record saved = stored;
  form.store(ui, saved.bytes);
  EXPECT_EQ(saved.raw_text(sample::kName), "AbZ       ");
  EXPECT_EQ(saved.raw_text(sample::kZip), "12345-6789");
  EXPECT_EQ(saved.money(sample::kCost), Money::from_dollars(1250));
  EXPECT_EQ(saved.money(sample::kPrice), Money{50'000});  // an empty amount field keeps the amount
  EXPECT_EQ(saved.int32(sample::kCount), 2);
}

TEST_F(FormTest, ARecordThatWasNotThereIsWrittenByTheRules) {
  open_plain_window();
  const sample::Record nothing{};  // read past the end: zero bytes
  RecordForm form(sample::kFields);
  form.open(ui, nothing.bytes, RecordOrigin::kNew);
  EXPECT_EQ(ui.read_edit_field(3), " 0");
  sample::Record saved;
  saved.bytes.fill(0x55);
  form.store(ui, saved.bytes);
  EXPECT_EQ(saved.raw_text(sample::kName), std::string(10, ' '));
  EXPECT_EQ(saved.raw_text(sample::kZip), std::string(10, ' '));
  EXPECT_EQ(saved.money(sample::kCost), Money{});
  EXPECT_EQ(saved.money(sample::kPrice), Money{});
  EXPECT_EQ(saved.int32(sample::kCount), 0);
}

// A count shows every digit: its sign's blank goes when the digits alone
// fill the field (2500 in four cells), and stays while there is room.
TEST(RecordFormTable, ACountDropsItsSignBlankOnlyWhenTheDigitsFillTheField) {
  const struct {
    std::int32_t count;
    int width;
    const char* shown;
  } cases[] = {
      {2500, 4, "2500"}, {1000, 4, "1000"}, {25, 4, " 25"},  {250, 4, " 250"},
      {-250, 4, "-250"}, {0, 1, "0"},       {2147483647, 5, "2147483647"},
  };
  for (const auto& c : cases) {
    const RecordField field{.form = {.width = c.width, .max_length = c.width}, .stored = sample::kCount,
                            .conversion = FieldConversion::kCount};
    sample::Record r;
    r.set_int32(sample::kCount, c.count);
    EXPECT_EQ(shown_text(field, r.bytes), c.shown) << c.count << " in " << c.width;
  }
}

TEST(RecordFormTable, AConversionTheStoredFieldCannotHoldIsATableError) {
  const RecordField wrong[] = {{.form = {}, .stored = sample::kName, .conversion = FieldConversion::kCount}};
  EXPECT_THROW(RecordForm{wrong}, std::logic_error);
}

TEST(FieldMoves, TabWrapsShiftTabStopsAtTheFirstAndTheButtonsLeadBackIn) {
  const struct {
    int current, count, next, previous;
  } cases[] = {
      {1, 10, 2, 1},    // Shift+Tab never goes before field 1
      {5, 10, 6, 4},
      {10, 10, 1, 9},   // Tab after the last wraps to the first
      {0, 10, 1, 10},   // from the buttons: Tab to the first, Shift+Tab to the last
      {1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_field(c.current, c.count), c.next) << c.current << " of " << c.count;
    EXPECT_EQ(previous_field(c.current, c.count), c.previous) << c.current << " of " << c.count;
  }
}

}  // namespace
}  // namespace brax::testing
