// The cartridge load record, the caliber header and the range-note page
// byte for byte against the file format written out here, the load file's
// numbering, and counts as shown and as typed.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "records/cartridge_load_record.h"
#include "loads/cartridge/cartridge_load_window.h"
#include "records/range_note_record.h"
#include "unit/load_file_fixture.h"

namespace brax {
namespace {

// Copies a record's bytes into a string so EXPECT_EQ can compare them with an expected string and
// print both on failure.
std::string bytes_of(std::span<const std::uint8_t> b) { return std::string(b.begin(), b.end()); }

// Blank-pads to exactly width bytes, cutting a longer text, the way a text field is laid out:
// padded("165", 5) is "165" and two blanks.
std::string padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// The load record as the file format gives it, independently of the
// program's layout table: offset, width, and whether it is a count.
struct FormatRow {
  int offset, width;
  const char* kind;  // "text", "count", "zero"
};
// The 29 rows run end to end with no gap, each offset being the previous offset plus its width, so
// the last row, 237 + 65, ends at 302, the record length. A "zero" row is bytes that stay zero.
constexpr FormatRow kLoadFormat[] = {
    {0, 8, "text"},    {8, 4, "count"},   {12, 4, "count"},  {16, 5, "text"},   {21, 4, "text"},
    {25, 4, "count"},  {29, 4, "text"},   {33, 14, "text"},  {47, 5, "text"},   {52, 6, "text"},
    {58, 12, "text"},  {70, 6, "zero"},   {76, 12, "text"},  {88, 9, "text"},   {97, 12, "text"},
    {109, 12, "text"}, {121, 12, "text"}, {133, 12, "text"}, {145, 10, "text"}, {155, 28, "text"},
    {183, 6, "text"},  {189, 5, "text"},  {194, 5, "text"},  {199, 12, "text"}, {211, 8, "text"},
    {219, 10, "text"}, {229, 3, "zero"},  {232, 5, "text"},  {237, 65, "zero"},
};

TEST(CartridgeLoadRecord, LayoutMatchesTheFileFormat) {
  ASSERT_EQ(std::size(kLoadFormat), kCartridgeLoadLayout.size());
  for (std::size_t i = 0; i < kCartridgeLoadLayout.size(); ++i) {
    const FieldSpec& f = kCartridgeLoadLayout[i];
    const FormatRow& want = kLoadFormat[i];
    EXPECT_EQ(f.offset, want.offset) << f.name;
    EXPECT_EQ(f.width, want.width) << f.name;
    const std::string kind = want.kind;
    // "count" maps to a 32-bit count, "text" to text, and anything else, here only "zero", to
    // reserved.
    const FieldKind expected =
        kind == "count" ? FieldKind::kInt32 : kind == "text" ? FieldKind::kText : FieldKind::kReserved;
    EXPECT_EQ(f.kind, expected) << f.name;
  }
}

// Sets every named field, then builds the expected 302 bytes by hand: texts blank-padded to their
// widths, counts as four little-endian two's-complement bytes, reserved runs as zero bytes.
TEST(CartridgeLoadRecord, NamedFieldsLandAtTheirOffsetsByteForByte) {
  CartridgeLoadRecord r;
  r.set_text(cartridge_field::kDateLoaded, "03/07/95");
  r.set_int32(cartridge_field::kTimesFired, 3);
  r.set_int32(cartridge_field::kTimesTrimmed, -2);
  r.set_text(cartridge_field::kMaxCaseLength, "2.494");
  r.set_text(cartridge_field::kNumberOfCases, "50");
  // Four distinct bytes, so the expected 04 03 02 01 pins down the byte order.
  r.set_int32(cartridge_field::kCasesCulled, 0x01020304);
  r.set_text(cartridge_field::kTrimShort, "2.48");
  r.set_text(cartridge_field::kBulletMaker, "Sierra");
  r.set_text(cartridge_field::kBulletWeight, "165");
  r.set_text(cartridge_field::kBulletType, "SPBT");
  r.set_text(cartridge_field::kBrassMaker, "Winchester");
  r.set_text(cartridge_field::kBrassLot, "B-1");
  r.set_text(cartridge_field::kPrimerLot, "P-22");
  r.set_text(cartridge_field::kPowderLot, "IMR-9");
  r.set_text(cartridge_field::kBulletLot, "S-4");
  r.set_text(cartridge_field::kMyLot, "94-11-A");
  r.set_text(cartridge_field::kPowderMaker, "IMR");
  r.set_text(cartridge_field::kPowderType, "4350");
  // An empty caliber name becomes 28 blanks, not zero bytes.
  r.set_text(cartridge_field::kCaliberName, "");
  r.set_text(cartridge_field::kOverallLength, "3.250");
  r.set_text(cartridge_field::kVelocity, "2700");
  r.set_text(cartridge_field::kChargeWeight, "55.5");
  r.set_text(cartridge_field::kPrimerMaker, "CCI");
  r.set_text(cartridge_field::kPrimerNumber, "200");
  r.set_text(cartridge_field::kPrimerType, "Large Rif");
  r.set_text(cartridge_field::kTrimToLength, "2.484");

  const std::string zero(1, '\0');
  std::string want;
  want += padded("03/07/95", 8);
  want += std::string("\x03\0\0\0", 4);
  // -2 in two's complement, low byte first.
  want += std::string("\xFE\xFF\xFF\xFF", 4);
  want += "2.494" + padded("50", 4) + std::string("\x04\x03\x02\x01", 4) + "2.48";
  want += padded("Sierra", 14) + padded("165", 5) + padded("SPBT", 6) + padded("Winchester", 12);
  want += std::string(6, '\0');
  want += padded("B-1", 12) + padded("P-22", 9) + padded("IMR-9", 12) + padded("S-4", 12) + padded("94-11-A", 12);
  want += padded("IMR", 12) + padded("4350", 10) + std::string(28, ' ') + padded("3.250", 6) + padded("2700", 5);
  want += padded("55.5", 5) + padded("CCI", 12) + padded("200", 8) + padded("Large Rif", 10);
  want += std::string(3, '\0') + "2.484" + std::string(65, '\0');
  // Checking the length first makes a mistake in the expectation itself fail clearly before the
  // byte comparison.
  ASSERT_EQ(want.size(), 302u);
  EXPECT_EQ(bytes_of(r.bytes), want);
  EXPECT_EQ(r.lot_number(), "94-11-A");
}

// The header holds only three texts, at offsets 16, 155 and 232, and every other byte is zero; the
// accessors return the texts without their padding blanks.
TEST(CartridgeLoadRecord, CaliberHeaderIsZeroBytesButNameAndLengths) {
  const CartridgeLoadRecord h = make_caliber_header("25 A.C.P", ".615", ".610");
  std::string want(302, '\0');
  want.replace(16, 5, ".615 ");
  want.replace(155, 28, padded("25 A.C.P", 28));
  want.replace(232, 5, ".610 ");
  EXPECT_EQ(bytes_of(h.bytes), want);
  EXPECT_EQ(h.caliber_name(), "25 A.C.P");
  EXPECT_EQ(h.max_case_length(), ".615");
  EXPECT_EQ(h.trim_to_length(), ".610");
  // Fields the header leaves as zero bytes show as empty text and counts of 0.
  EXPECT_EQ(h.text(cartridge_field::kDateLoaded), "");
  EXPECT_EQ(h.int32(cartridge_field::kTimesFired), 0);
}

// Five entries of 58 bytes with nothing between them, 290 in all, so entry 5 starts at 58 * 4 =
// 232.
TEST(RangeNoteRecord, FiveEntriesOfDateAndNoteByteForByte) {
  // Entry i at 58 * (i - 1): 8 bytes of date, 50 of note.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(range_note_field::date(i).offset, 58 * (i - 1));
    EXPECT_EQ(range_note_field::date(i).width, 8);
    EXPECT_EQ(range_note_field::note(i).offset, 58 * (i - 1) + 8);
    EXPECT_EQ(range_note_field::note(i).width, 50);
  }
  RangeNoteRecord page;
  page.set_date(1, "03/07/95");
  page.set_note(1, "Tight group at 100 yds");
  page.set_date(5, "12/31/1994");  // cut to its 8 bytes
  // Sixty x's are cut to the note's 50 bytes, so no blank follows.
  page.set_note(5, std::string(60, 'x'));
  // Entries 2 to 4 are never set and stay zero bytes; only note 1 is blank-padded.
  std::string want(290, '\0');
  want.replace(0, 8, "03/07/95");
  want.replace(8, 50, padded("Tight group at 100 yds", 50));
  want.replace(232, 8, "12/31/19");
  want.replace(240, 50, std::string(50, 'x'));
  EXPECT_EQ(bytes_of(page.bytes), want);
  EXPECT_EQ(page.note(1), "Tight group at 100 yds");
  EXPECT_EQ(page.date(3), "");
}

// The three counts of the extended window through their form conversion:
// stored as they read, halves to even; a text that is no count, or a count
// beyond 32 bits, is refused and never written (the field keeps its bytes).
TEST(LoadCounts, TypedCountsAreStoredAsTheyReadOrRefused) {
  // A non-zero starting value shows that a refused text left the field alone, which a stored 0
  // would hide.
  constexpr std::int32_t kKept = 77;  // what the field held before
  // Halves go to the even count (2.5 to 2, 3.5 to 4), an empty text stores 0, commas count only as
  // thousands separators ("1,250" but not "1,25"), an exponent is refused, and one past either
  // 32-bit limit is too large. The lowest count is written -2147483647 - 1 so the literal stays an
  // int.
  const struct {
    const char* typed;
    Storable storable;
    std::int32_t stored;
  } cases[] = {
      {"2.5", Storable::kYes, 2},       {"3.5", Storable::kYes, 4},      {"", Storable::kYes, 0},
      {" 100", Storable::kYes, 100},    {" 012", Storable::kYes, 12},    {"-7", Storable::kYes, -7},
      {"1,250", Storable::kYes, 1250},  {"2147483647", Storable::kYes, 2147483647},
      {"-2,147,483,648", Storable::kYes, -2147483647 - 1},
      {"abc", Storable::kNotANumber, kKept},        {"  12 cases", Storable::kNotANumber, kKept},
      {"$5", Storable::kNotANumber, kKept},         {"3e9", Storable::kNotANumber, kKept},
      {"1,25", Storable::kNotANumber, kKept},       {"2147483648", Storable::kTooLarge, kKept},
      {"-2147483649", Storable::kTooLarge, kKept},
  };
  // Fields 2 to 4 of the extended table each run every case, each case on a fresh record.
  for (const RecordField& field : {kCartridgeExtendedFields[2], kCartridgeExtendedFields[3], kCartridgeExtendedFields[4]}) {
    for (const auto& c : cases) {
      CartridgeLoadRecord r;
      r.set_int32(field.stored, kKept);
      // storable() only classifies the text; store_text() then writes it, or not, into the bytes.
      EXPECT_EQ(storable(field, c.typed), c.storable) << field.stored.name << " \"" << c.typed << '"';
      store_text(field, c.typed, r.bytes);
      EXPECT_EQ(r.int32(field.stored), c.stored) << field.stored.name << " \"" << c.typed << '"';
      // Digits that fill the field alone show without the sign's blank.
      std::string want = count_as_text(c.stored);
      // count_as_text gives a non-negative count a blank in the sign place; when that is wider
      // than the form field, the shown text starts at the digits, so in a field 10 wide 2147483647
      // shows as its ten digits.
      if (c.stored >= 0 && static_cast<int>(want.size()) > field.form.width) want.erase(0, 1);
      EXPECT_EQ(shown_text(field, r.bytes), want) << field.stored.name << " \"" << c.typed << '"';
    }
  }
}

// Each test gets a fresh temporary folder, where RL50.LOD is absent until put() or a write creates
// it.
class LoadFile : public testing::LoadFileFixture {
 protected:
  LoadFile() : LoadFileFixture("RL50.LOD") {}
};

// Record n sits at (n - 1) * 302, so the next number is the count of whole records plus one, and a
// trailing partial record is not counted: 301 bytes give 1, 302 give 2, 603 give 2, 604 give 3.
TEST_F(LoadFile, NewLoadGoesAfterTheWholeRecords) {
  const struct {
    std::size_t length;
    std::int32_t next;
  } cases[] = {{0, 1}, {1, 1}, {301, 1}, {302, 2}, {303, 2}, {603, 2}, {604, 3}};
  for (const auto& c : cases) {
    // put() truncates, so each case starts from exactly c.length bytes, and the RecordFile is
    // opened afresh to see that length.
    put(std::string(c.length, 'z'));
    RecordFile file(path_, kCartridgeLoadRecordLength);
    EXPECT_EQ(next_cartridge_load_number(file), c.next) << c.length << " bytes";
  }
}

TEST_F(LoadFile, PartialAndMissingRecordsReadAsZeroBytes) {
  // 305 bytes: one whole record, then the first three bytes of record 2.
  put(std::string(302, 'h') + "abc");
  RecordFile file(path_, kCartridgeLoadRecordLength);
  CartridgeLoadRecord r;
  // A non-zero filler shows any byte that a read left in place instead of zeroing.
  r.bytes.fill(0x55);
  read_cartridge_record(file, 2, r);
  EXPECT_EQ(bytes_of(r.bytes), "abc" + std::string(299, '\0'));
  // Record 9 lies wholly past the end of the file and reads as all zero bytes.
  read_cartridge_record(file, 9, r);
  EXPECT_EQ(bytes_of(r.bytes), std::string(302, '\0'));
  EXPECT_EQ(r.caliber_name(), "");
}

// On a new file the header is written first; the load takes the number after that whole record, so
// it lands at byte 302 and the file is two records, 604 bytes.
TEST_F(LoadFile, HeaderThenLoadWrittenAtTheirOffsets) {
  RecordFile file(path_, kCartridgeLoadRecordLength);
  write_cartridge_record(file, kCaliberHeaderRecord, make_caliber_header("30/06", "2.494", "2.484"));
  CartridgeLoadRecord load;
  load.set_text(cartridge_field::kMyLot, "L1");
  write_cartridge_record(file, next_cartridge_load_number(file), load);
  const std::string data = contents();
  ASSERT_EQ(data.size(), 604u);
  EXPECT_EQ(data.substr(155, 28), padded("30/06", 28));
  EXPECT_EQ(data.substr(302 + 121, 12), padded("L1", 12));
  EXPECT_EQ(count_cartridge_records(file), 2);
}

// A 290-byte file holds one page; page 3 reads from past the end as zeros, and writing it fills
// page 2 with zero bytes and makes the file 3 * 290 = 870 bytes.
TEST_F(LoadFile, RangeNotePageBeyondTheEndGrowsTheFileWithZeroPages) {
  put(std::string(290, 'n'));
  RecordFile file(path_, kRangeNoteRecordLength);
  RangeNoteRecord page;
  read_range_note_page(file, 3, page);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(page.note(i), "");
  page.set_note(2, "wind 10 mph");
  write_range_note_page(file, 3, page);
  const std::string data = contents();
  ASSERT_EQ(data.size(), 870u);
  EXPECT_EQ(data.substr(290, 290), std::string(290, '\0'));
  // Page 3 starts at 580, and note 2 sits 58 + 8 = 66 bytes into it.
  EXPECT_EQ(data.substr(580 + 66, 50), padded("wind 10 mph", 50));
  EXPECT_EQ(count_range_note_pages(file), 3);
}

}  // namespace
}  // namespace brax
