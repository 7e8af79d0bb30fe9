// Range-note file names: plain keys keep their old names, every other byte
// is written out so that no name leaves the folder and no two keys meet.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/record_file.h"
#include "common/runtime_error.h"
#include "records/range_note_record.h"

namespace brax {
namespace {

// A cartridge key is the lot with trailing blanks trimmed and cut to eight characters, keeping
// leading blanks. A shotshell key joins the first six characters of the gauge title with the load
// number cut to two and trimmed, so "120" and "129" both give "12 Gau12".
TEST(RangeNoteName, KeysAreTrimmedAndCutToEightCharacters) {
  const struct {
    std::string lot, key;
  } cases[] = {
      {"94-11-A", "94-11-A"},       {"94-11-A     ", "94-11-A"}, {"1995-0301X", "1995-030"},
      {"   ", ""},                  {"", ""},                    {" A1", " A1"},
      {"a1", "a1"},                 {"12345678  ", "12345678"},  {"AB  CD   ", "AB  CD"},
  };
  for (const auto& c : cases) EXPECT_EQ(cartridge_range_note_key(c.lot), c.key) << '"' << c.lot << '"';
  EXPECT_EQ(shotshell_range_note_key("12 Gauge Shotgun Load", "7  "), "12 Gau7");
  EXPECT_EQ(shotshell_range_note_key("12 Gauge Shotgun Load", "120"), "12 Gau12");
  EXPECT_EQ(shotshell_range_note_key("12 Gauge Shotgun Load", "129"), "12 Gau12");
  EXPECT_EQ(shotshell_range_note_key("12 Gauge Shotgun Load", "        "), "12 Gau");
}

// Slashes, backslashes and the characters in :*?"<>| become "%" and two uppercase hex digits. So
// do "%" itself, zero and control bytes, and bytes from 127 up. Escaping "%" keeps escaped keys
// from matching plain ones, and other punctuation and dots stay as typed.
TEST(RangeNoteName, PlainNamesStayAndUnsafeBytesAreWrittenAsHex) {
  const struct {
    std::string key, name;
  } cases[] = {
      {"94-11-A", "94-11-A.RNG"},
      {"12 Gau7", "12 Gau7.RNG"},
      {"1995-030", "1995-030.RNG"},
      {"a1", "a1.RNG"},
      {"A1", "A1.RNG"},
      {"..", "...RNG"},
      {"../AB", "..%2FAB.RNG"},
      {"94/11", "94%2F11.RNG"},
      {R"(a\b)", "a%5Cb.RNG"},
      {"c:*?", "c%3A%2A%3F.RNG"},
      {R"("<>|)", "%22%3C%3E%7C.RNG"},
      {"50%", "50%25.RNG"},
      {std::string("a\0b", 3), "a%00b.RNG"},
      {"\x1f\x7f\x80\xff", "%1F%7F%80%FF.RNG"},
      {"\t\n", "%09%0A.RNG"},
      {"~-_.,;'!", "~-_.,;'!.RNG"},
  };
  for (const auto& c : cases) {
    const std::string name = range_note_file_name(c.key);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find('\0'), std::string::npos);
  }
}

// Every one- and two-byte key reaches its own file.
TEST(RangeNoteName, NoTwoKeysShareAFile) {
  // Every key is inserted once, so two keys sharing a name would leave the set smaller than the
  // count. The second bytes include '%', '2', '5', 'F' and 'A' to meet the escapes head on.
  std::set<std::string> names;
  std::size_t keys = 0;
  for (int a = 0; a < 256; ++a) {
    names.insert(range_note_file_name(std::string(1, static_cast<char>(a))));
    ++keys;
    for (int b : {0, int{'%'}, int{'2'}, int{'5'}, int{'F'}, int{'/'}, int{'A'}, 0xff}) {
      names.insert(range_note_file_name(std::string{static_cast<char>(a), static_cast<char>(b)}));
      ++keys;
    }
  }
  EXPECT_EQ(names.size(), keys);
}

TEST(RangeNoteName, RecordFilesRefuseANameWithAZeroByte) {
  try {
    // The explicit length keeps the zero byte inside the name. RecordFile must throw
    // kErrBadFileName rather than open anything.
    RecordFile file(std::string("AB\0CD.RNG", 9), kRangeNoteRecordLength);
    FAIL() << "opened";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), kErrBadFileName);
  }
}

}  // namespace
}  // namespace brax
