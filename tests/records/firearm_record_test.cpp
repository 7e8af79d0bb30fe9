/*
 * Tests the 220-byte firearm record and the functions that read, write, delete, count and place
 * records in a RecordFile. Each test gets a fresh temporary folder and a RIFLE.DAT path. The
 * fixture reads and writes the raw file, so field offsets, partial tails and odd contents are
 * checked against the bytes as stored. numbered() fills each record with a byte that depends on
 * its number, so a test can tell which record's bytes ended up in a buffer. find_firearm_slot
 * returns the first deleted record or else count plus 1, and leaves bytes in the caller's buffer
 * that the caller then edits and writes back.
 */
#include "records/firearm_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/runtime_error.h"

namespace brax {
namespace {

namespace fs = std::filesystem;

class FirearmFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "firearm-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "RIFLE.DAT").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::uint8_t> bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void put_bytes(const std::vector<std::uint8_t>& data) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  // A record whose every byte tells its number and field apart.
  static FirearmRecord numbered(int n, bool deleted = false) {
    FirearmRecord r;
    // The filler byte is 0x40 plus n, so records with different numbers below 50 differ in every
    // byte outside the make.
    r.bytes.fill(static_cast<std::uint8_t>(0x40 + n));
    r.set_make(deleted ? std::string(kDeletedRecordMarker) : "Make " + std::to_string(n));
    return r;
  }

  fs::path dir_;
  std::string path_;
};

// The bytes of every field at the offsets and widths of the file format,
// built independently of the layout table.
TEST_F(FirearmFile, EveryFieldAtItsOffsetByteForByte) {
  FirearmRecord r;
  // Bytes that no setter touches keep 0xAA and show up in the expected string as reserved runs.
  r.bytes.fill(0xAA);  // reserved bytes show through
  r.set_make("Remington");
  r.set_model("700 BDL");
  r.set_serial_number("A123456");
  r.set_caliber(".30-06 Springfield");
  r.set_barrel_length("22");
  r.set_date_purchased("03-07-1995");
  // 12505000 is 0xBECFA8, so it is stored low byte first as A8 CF BE followed by five zero bytes.
  r.set_purchase_price(Money{12505000});
  r.set_accessories("Leupold 3-9x40 scope");
  // -1 in two's complement is eight 0xFF bytes.
  r.set_replacement_cost(Money{-1});
  r.set_note("Bought used");

  auto padded = [](std::string s, std::size_t w) { s.resize(w, ' '); return s; };
  // The offsets are: make 0, model 24, serial 44, caliber 64, barrel 84, date 88, price 98,
  // accessories 106, then 8 reserved bytes, replacement cost at 137, 18 reserved bytes, and note
  // at 163 up to 220.
  std::string expected;
  expected += padded("Remington", 24);
  expected += padded("700 BDL", 20);
  expected += padded("A123456", 20);
  expected += padded(".30-06 Springfield", 20);
  expected += padded("22", 4);
  expected += padded("03-07-1995", 10);
  expected += std::string("\xa8\xcf\xbe\x00\x00\x00\x00\x00", 8);
  expected += padded("Leupold 3-9x40 scope", 23);
  expected += std::string(8, '\xAA');
  expected += std::string(8, '\xFF');
  expected += std::string(18, '\xAA');
  expected += padded("Bought used", 57);
  ASSERT_EQ(expected.size(), 220u);
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), expected);

  EXPECT_EQ(r.make(), "Remington");
  EXPECT_EQ(r.caliber(), ".30-06 Springfield");
  EXPECT_EQ(r.purchase_price(), Money{12505000});
  EXPECT_EQ(r.replacement_cost(), Money{-1});
  // raw_text keeps the blank padding, while the named getters such as make() return the text
  // without it.
  EXPECT_EQ(r.raw_text(firearm_field::kModel), padded("700 BDL", 20));
}

TEST_F(FirearmFile, MakeKeeps24CharactersAndCutsThe25th) {
  FirearmRecord r;
  r.set_model("Model");
  r.set_make("ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(r.make(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  r.set_make("ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(r.make(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(r.model(), "Model");  // the cut character does not spill over
}

// A record counts as deleted only when its make, with trailing blanks dropped, matches the marker
// exactly. A leading blank, another case, an extra letter or an empty make do not count.
TEST_F(FirearmFile, DeletedMarkerIsTheMakeWithoutTrailingBlanks) {
  const struct {
    std::string make;
    bool deleted;
  } cases[] = {
      {"DELETED RECORD", true},
      {"DELETED RECORD          ", true},
      {"DELETED RECORDS", false},
      {"deleted record", false},
      {" DELETED RECORD", false},
      {"", false},
  };
  for (const auto& c : cases) {
    FirearmRecord r;
    r.set_make(c.make);
    EXPECT_EQ(r.is_deleted(), c.deleted) << '"' << c.make << '"';
  }
}

TEST_F(FirearmFile, SlotSearchReusesDeletedRecordsInOrderThenAppends) {
  {
    RecordFile file(path_, kFirearmRecordLength);
    // Records 2 and 4 carry the deleted marker.
    for (int n = 1; n <= 5; ++n) write_firearm_record(file, n, numbered(n, n == 2 || n == 4));
  }
  const int expected_slots[] = {2, 4, 6};
  // The file is reopened for each search. The first two searches reuse 2 and then 4; once no
  // deleted record is left, the count is 5, so the third search appends at 6.
  for (const int expected : expected_slots) {
    RecordFile file(path_, kFirearmRecordLength);
    FirearmRecord buffer;
    const int32_t slot = find_firearm_slot(file, buffer);
    ASSERT_EQ(slot, expected);
    buffer.set_make("New " + std::to_string(slot));
    write_firearm_record(file, slot, buffer);
  }
  RecordFile file(path_, kFirearmRecordLength);
  EXPECT_EQ(count_firearm_records(file), 6);
  FirearmRecord r;
  read_firearm_record(file, 4, r);
  EXPECT_EQ(r.make(), "New 4");
}

// After a search, the buffer holds the bytes of the last record read, so the caller's new fields
// are written over them.
TEST_F(FirearmFile, SlotBufferKeepsTheReservedBytesOfTheLastRecordRead) {
  RecordFile file(path_, kFirearmRecordLength);
  FirearmRecord buffer;
  // Empty file: record 1 reads as zero bytes, so a first record gets zero reserved bytes.
  EXPECT_EQ(find_firearm_slot(file, buffer), 1);
  EXPECT_EQ(buffer.bytes, FirearmRecord{}.bytes);

  for (int n = 1; n <= 3; ++n) write_firearm_record(file, n, numbered(n, n == 2));
  EXPECT_EQ(find_firearm_slot(file, buffer), 2);
  EXPECT_EQ(buffer.bytes, numbered(2, true).bytes);  // the reused slot's own bytes

  write_firearm_record(file, 2, numbered(2));  // slot taken: nothing free now
  // With no deleted record left, the scan reads all three records, so the buffer ends with record
  // 3's bytes and the slot is the count plus 1, which is 4.
  EXPECT_EQ(find_firearm_slot(file, buffer), 4);
  EXPECT_EQ(buffer.bytes, numbered(3).bytes);  // appended: the last record's bytes
}

TEST_F(FirearmFile, SlotSearchAcrossManyBufferLoads) {
  // More records than one read of the scan holds, the free one far in.
  constexpr int kRecords = 12000;
  std::vector<std::uint8_t> data;
  data.reserve(kRecords * 220);
  for (int n = 1; n <= kRecords; ++n) {
    // Both 9001 and 11000 are deleted, and the first one found wins.
    const FirearmRecord r = numbered(n % 50, n == 9001 || n == 11000);
    data.insert(data.end(), r.bytes.begin(), r.bytes.end());
  }
  put_bytes(data);
  RecordFile file(path_, kFirearmRecordLength);
  FirearmRecord buffer;
  EXPECT_EQ(find_firearm_slot(file, buffer), 9001);
  EXPECT_EQ(buffer.bytes, numbered(9001 % 50, true).bytes);
}

TEST_F(FirearmFile, TrailingPartialRecordIsNotCountedAndIsOverwrittenByAppend) {
  std::vector<std::uint8_t> data;
  for (int n = 1; n <= 2; ++n) {
    const FirearmRecord r = numbered(n);
    data.insert(data.end(), r.bytes.begin(), r.bytes.end());
  }
  // The tail even looks like a deleted make: it must not be reused.
  const std::string tail = "DELETED RECORD          and then the file ends";
  data.insert(data.end(), tail.begin(), tail.end());
  put_bytes(data);

  RecordFile file(path_, kFirearmRecordLength);
  // Only whole records count, so the tail is ignored and the next slot is 3.
  EXPECT_EQ(count_firearm_records(file), 2);
  FirearmRecord buffer;
  const int32_t slot = find_firearm_slot(file, buffer);
  ASSERT_EQ(slot, 3);
  buffer.set_make("Appended");
  write_firearm_record(file, slot, buffer);
  const auto after = bytes();
  // Record 3 is written at byte 440 over the tail, and the file becomes exactly 3 times 220 bytes.
  ASSERT_EQ(after.size(), 660u);
  EXPECT_EQ(std::string(after.begin() + 440, after.begin() + 448), "Appended");
}

TEST_F(FirearmFile, RecordsPastTheEndReadAsEmpty) {
  // Record 2 covers file bytes 220 to 439, of which only 220 to 299 exist.
  put_bytes(std::vector<std::uint8_t>(300, 'x'));  // one record and part of a second
  RecordFile file(path_, kFirearmRecordLength);
  FirearmRecord r;
  r.bytes.fill(0x55);
  read_firearm_record(file, 2, r);
  EXPECT_EQ(r.make(), "xxxxxxxxxxxxxxxxxxxxxxxx");  // bytes 220..243 exist
  // Index 80 of record 2 is file byte 300, the first byte past the end.
  EXPECT_EQ(r.bytes[80], 0);                          // byte 300 onwards are zero
  // The note starts at offset 163, past the 80 bytes that exist, so it reads as all zeros and
  // comes back empty.
  EXPECT_EQ(r.note(), "");
  // Record 7 lies wholly past the end, so the whole buffer is zeroed.
  read_firearm_record(file, 7, r);
  EXPECT_EQ(r.bytes, FirearmRecord{}.bytes);
  EXPECT_EQ(r.make(), "");
  EXPECT_EQ(r.purchase_price(), Money{});
}

TEST_F(FirearmFile, HostileFilesGiveDefinedResults) {
  // 677 bytes of 0xFF make three whole records and a 17-byte tail. None is deleted, so the slot is
  // 4, and the buffer holds record 3.
  put_bytes(std::vector<std::uint8_t>(220 * 3 + 17, 0xFF));
  RecordFile file(path_, kFirearmRecordLength);
  FirearmRecord buffer;
  EXPECT_EQ(find_firearm_slot(file, buffer), 4);
  // Eight 0xFF bytes read as -1.
  EXPECT_EQ(buffer.purchase_price(), Money{-1});
  // 0xFF is not a blank, so nothing is trimmed.
  EXPECT_EQ(buffer.make(), std::string(24, '\xFF'));
}

TEST_F(FirearmFile, DeleteKeepsReservedBytesAndPosition) {
  RecordFile file(path_, kFirearmRecordLength);
  for (int n = 1; n <= 3; ++n) write_firearm_record(file, n, numbered(n));
  delete_firearm_record(file, 2);
  // Deleting does not shrink the file or shift the records after it.
  EXPECT_EQ(count_firearm_records(file), 3);

  FirearmRecord r;
  read_firearm_record(file, 2, r);
  EXPECT_TRUE(r.is_deleted());
  const FirearmRecord before = numbered(2);
  // The marker is padded to 24 in the make, other text fields are blanked to their width, and
  // money becomes zero. Fields of any other kind keep numbered(2)'s bytes.
  for (const FieldSpec& f : kFirearmLayout) {
    const auto got = r.field(f);
    switch (f.kind) {
      case FieldKind::kText:
        if (f.offset == firearm_field::kMake.offset) {
          EXPECT_EQ(r.raw_text(f), "DELETED RECORD          ");
        } else {
          EXPECT_EQ(r.raw_text(f), std::string(static_cast<std::size_t>(f.width), ' ')) << f.name;
        }
        break;
      case FieldKind::kMoney: EXPECT_EQ(r.money(f), Money{}) << f.name; break;
      default: EXPECT_TRUE(std::equal(got.begin(), got.end(), before.field(f).begin())) << f.name; break;
    }
  }
  read_firearm_record(file, 3, r);
  EXPECT_EQ(r.bytes, numbered(3).bytes);
}

TEST_F(FirearmFile, OpenFailuresRaiseTheirRunTimeError) {
  // A folder at the file path gives kErrBadFileName.
  fs::create_directory(path_);  // a directory where the file should be
  try {
    RecordFile file(path_, kFirearmRecordLength);
    FAIL() << "opened a directory";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), kErrBadFileName);
  }
  try {
    // A missing parent folder gives kErrFileNotFound instead.
    RecordFile file((dir_ / "missing" / "RIFLE.DAT").string(), kFirearmRecordLength);
    FAIL() << "opened in a missing directory";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), kErrFileNotFound);
  }
}

TEST_F(FirearmFile, LayoutTableIsChecked) {
  EXPECT_TRUE(layout_is_valid(kFirearmLayout, 220));
  // The table covers 220 bytes, so a length of 221 fails the check.
  EXPECT_FALSE(layout_is_valid(kFirearmLayout, 221));
  // Field b starts at 5, leaving byte 4 in no field.
  constexpr std::array<FieldSpec, 2> gap{{{0, 4, FieldKind::kText, "a"}, {5, 8, FieldKind::kMoney, "b"}}};
  EXPECT_FALSE(layout_is_valid(gap, 13));
  // This money field is 6 bytes wide, while an amount takes eight.
  constexpr std::array<FieldSpec, 2> short_money{{{0, 4, FieldKind::kText, "a"}, {4, 6, FieldKind::kMoney, "b"}}};
  EXPECT_FALSE(layout_is_valid(short_money, 10));
  FirearmRecord r;
  // set_money on a text field throws, and so does reading a field that runs from 200 to 240, past
  // the record's 220 bytes.
  EXPECT_THROW(r.set_money(firearm_field::kMake, Money{}), std::logic_error);
  EXPECT_THROW(r.text(FieldSpec{200, 40, FieldKind::kText, "outside"}), std::logic_error);
}

}  // namespace
}  // namespace brax
