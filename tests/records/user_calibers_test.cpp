// The user's own calibers: load files numbered past a list's table, found
// in the data folder, told apart from files something else left there,
// and made without ever writing over a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "faulty_io.h"
#include "record_bytes.h"
#include "records/caliber_catalogue.h"
#include "scratch_dir.h"

namespace brax {
namespace {

using testing::padded;

// Builds a 302-byte record of zero bytes with the max case length in the 5 bytes at offset 16, the
// name in the 28 bytes at 155 and the trim-to length in the 5 bytes at 232. Every other byte stays
// zero, so the header cases below differ from a good header only where they overwrite it.
std::string header_bytes(const std::string& name, const std::string& max, const std::string& trim) {
  std::string h(302, '\0');
  h.replace(16, 5, padded(max, 5));
  h.replace(155, 28, padded(name, 28));
  h.replace(232, 5, padded(trim, 5));
  return h;
}

// The string must be no longer than the record's byte array, since std::copy writes past it
// otherwise.
CartridgeLoadRecord record_of(const std::string& bytes) {
  CartridgeLoadRecord r;
  std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
  return r;
}

class UserCalibers : public ::testing::Test {
 protected:
  // Truncates, so a test can put a file over one that is already there.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir.path() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
  std::string contents(const std::string& name) const {
    std::ifstream in(dir.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Drops the first list.calibers.size() entries, the built-ins that list_calibers puts first, and
  // leaves only the calibers found in the folder.
  std::vector<ListedCaliber> users(const CaliberList& list) const {
    std::vector<ListedCaliber> all = list_calibers(list, folder());
    return {all.begin() + static_cast<std::ptrdiff_t>(list.calibers.size()), all.end()};
  }
  std::string folder() const { return dir.path().string(); }

  // Each test gets a fresh folder of its own, so free numbers and listings see only the files that
  // test puts there.
  testing::ScratchDir dir;
};

TEST(CaliberHeader, OnlyWhatTheProgramWritesIsACaliberHeader) {
  const std::string good = header_bytes("6.5 Creedmoor", "1.920", "1.910");
  // Copies the good header and overwrites the bytes at one offset, so each case breaks or keeps
  // exactly one rule.
  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string h = good;
    return h.replace(at, bytes.size(), bytes);
  };
  const struct {
    const char* what;
    std::string bytes;
    bool header;
  } cases[] = {
      {"as written", good, true},
      {"lengths left empty", header_bytes("Wildcat", "", ""), true},
      {"a name of 28 characters", header_bytes(std::string(28, 'W'), "2.030", ".615"), true},
      {"name ended by zero bytes", with(155, std::string("6.5 CM") + std::string(22, '\0')), true},
      {"zero name", with(155, std::string(28, '\0')), false},
      {"blank name", with(155, std::string(28, ' ')), false},
      {"a control byte in the name", with(158, "\x1b"), false},
      {"text after a zero byte", with(155, std::string("6.5\0CM", 6)), false},
      {"a control byte in a length", with(16, "\x07"), false},
      {"a load field filled", with(0, "01/02/95"), false},
      {"a reserved byte set", with(300, "\x01"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_caliber_header(record_of(c.bytes)), c.header) << c.what;
}

// RL92, RL94 and RL95 hold good headers; RL93 (zero name) and RL96 (too short) are foreign. RL5
// lies inside the built-in numbers, and the odd names and the RL97 folder are not load files, so
// none of these adds an entry.
TEST_F(UserCalibers, ListsShowBuiltInsThenTheUsersByNumberAndForeignFilesByName) {
  put("RL94.LOD", header_bytes("6.5 PRC", "2.030", "2.020"));
  // A header followed by a load record still lists, because only the first 302 bytes are read as
  // the header.
  put("RL92.LOD", header_bytes("6.5 Creedmoor", "1.920", "1.910") + std::string(302, 'L'));
  put("RL93.LOD", std::string(302, '\0'));  // zero name
  put("RL95.LOD", header_bytes("300 Blackout", "1.368", "1.358"));
  put("RL96.LOD", "short");
  put("RL5.LOD", header_bytes("Not a user's", "1", "1"));  // a built-in number
  // Names the program never makes.
  for (const char* odd : {"RL097.LOD", "rl98.lod", "RL99.LOD.bak", "RL1000000.LOD", "RLx.LOD", "PL92.LOD"})
    put(odd, header_bytes("Odd", "1", "1"));
  std::filesystem::create_directory(dir.path() / "RL97.LOD");

  const std::vector<ListedCaliber> all = list_calibers(kRifleCaliberList, folder());
  // 91 built-ins, then one entry for each of RL92 through RL96.
  ASSERT_EQ(all.size(), 91u + 5u);
  EXPECT_EQ(all[0].caption, "17 Remmington");
  EXPECT_EQ(all[90].caption, "50/70 Government");
  // Foreign files take their file name as both caption and name, with empty lengths.
  const struct {
    CaliberSource source;
    int number;
    const char *caption, *name, *max, *trim;
  } expected[] = {
      {CaliberSource::kUser, 92, "6.5 Creedmoor", "6.5 Creedmoor", "1.920", "1.910"},
      {CaliberSource::kForeign, 93, "RL93.LOD", "RL93.LOD", "", ""},
      {CaliberSource::kUser, 94, "6.5 PRC", "6.5 PRC", "2.030", "2.020"},
      {CaliberSource::kUser, 95, "300 Blackout", "300 Blackout", "1.368", "1.358"},
      {CaliberSource::kForeign, 96, "RL96.LOD", "RL96.LOD", "", ""},
  };
  // The files were written as 94, 92, 93, 95, 96, yet they come out in number order.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ListedCaliber& c = all[91 + i];
    const auto& e = expected[i];
    EXPECT_EQ(c.source, e.source) << i;
    EXPECT_EQ(c.number, e.number) << i;
    EXPECT_EQ(c.file, "RL" + std::to_string(e.number) + ".LOD") << i;
    EXPECT_EQ(c.caption, e.caption) << i;
    EXPECT_EQ(c.name, e.name) << i;
    EXPECT_EQ(c.max_case_length, e.max) << i;
    EXPECT_EQ(c.trim_to_length, e.trim) << i;
  }
  // Items are the captions in order, followed by a closing "Other Caliber"; items[91] is the first
  // user caliber.
  const auto items = caliber_list_items(all);
  EXPECT_EQ(items[91], "6.5 Creedmoor");
  EXPECT_EQ(items.back(), "Other Caliber");
  // The handgun list has its own numbers.
  const std::vector<ListedCaliber> handgun = list_calibers(kHandgunCaliberList, folder());
  ASSERT_EQ(handgun.size(), 30u);
  EXPECT_EQ(handgun.back().file, "PL92.LOD");
}

// With the folder empty, the first free number is 30, just past the handgun table. Anything at the
// path takes a number: a non-header file, a folder or a dangling symlink. So 30, 31 and 32 are
// skipped, and 33 is chosen even though PL34 exists.
TEST_F(UserCalibers, ANewCaliberTakesTheFirstNumberNothingIsNamedBy) {
  EXPECT_EQ(free_caliber_number(kHandgunCaliberList, folder()), 30);
  put("PL30.LOD", std::string(10, '\x01'));  // something else's
  std::filesystem::create_directory(dir.path() / "PL31.LOD");
  std::filesystem::create_symlink("nowhere", dir.path() / "PL32.LOD");
  put("PL34.LOD", header_bytes("Mine", "", ""));
  EXPECT_EQ(free_caliber_number(kHandgunCaliberList, folder()), 33);

  const auto made = add_user_caliber(kHandgunCaliberList, folder(), make_caliber_header("454 Casull", "1.383", "1.373"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->file, "PL33.LOD");
  EXPECT_EQ(made->source, CaliberSource::kUser);
  EXPECT_EQ(made->caption, "454 Casull");
  // Exactly the header, as the built-in calibers lay theirs out.
  EXPECT_EQ(contents("PL33.LOD"), header_bytes("454 Casull", "1.383", "1.373"));
  EXPECT_EQ(contents("PL30.LOD"), std::string(10, '\x01'));
  // 33 and 34 are now both taken, so the next free number is 35.
  EXPECT_EQ(free_caliber_number(kHandgunCaliberList, folder()), 35);
}

TEST_F(UserCalibers, AListWithoutRoomRefusesInsteadOfWrapping) {
  // The handgun table with room for two calibers of the user's.
  const CaliberList small{kHandgunCalibers, "PL", 2, 31};
  put("PL30.LOD", header_bytes("One", "", ""));
  ASSERT_EQ(free_caliber_number(small, folder()), 31);
  ASSERT_TRUE(add_user_caliber(small, folder(), make_caliber_header("Two", "", "")));
  put("PL32.LOD", header_bytes("Past the room", "", ""));
  // Both numbers in the room are taken and PL32 lies past it, so there is no number to give.
  EXPECT_EQ(free_caliber_number(small, folder()), std::nullopt);
  EXPECT_FALSE(add_user_caliber(small, folder(), make_caliber_header("Three", "", "")));
  // 29 built-ins plus PL30 and PL31; PL32 is not listed.
  EXPECT_EQ(list_calibers(small, folder()).size(), 31u);  // PL32 is past the room
  // Running out of room must not wrap around to low numbers.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "PL1.LOD"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "PL0.LOD"));
  // The real lists' room: eight characters before the dot.
  EXPECT_EQ(caliber_load_file(kRifleCaliberList, kRifleCaliberList.last_number), "RL999999.LOD");
}

TEST_F(UserCalibers, AFailedWriteLeavesNoFile) {
  // All writes go through this failing io, so add_user_caliber throws RuntimeError. The folder
  // must still be empty afterwards, with no part-written header left behind.
  testing::FullDiskIo full(100);
  EXPECT_THROW(add_user_caliber(kRifleCaliberList, folder(), make_caliber_header("6.5 PRC", "", ""), full),
               RuntimeError);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Matching ignores case, surrounding spaces and dots ("25 a.c.p"). It also matches file names in
// any case, includes foreign files, and gives handgun matches before rifle ones. An unknown name
// or an empty one finds nothing.
TEST_F(UserCalibers, FoundByCaptionStoredNameOrFileNameInEitherList) {
  put("RL92.LOD", header_bytes("6.5 Creedmoor", "1.920", "1.910"));
  put("PL30.LOD", "short");
  const struct {
    const char* name;
    std::vector<std::string> files;
  } cases[] = {
      {"25 ACP", {"PL3.LOD"}},
      {"25 a.c.p", {"PL3.LOD"}},
      {"  6.5 creedmoor ", {"RL92.LOD"}},
      {"rl92.lod", {"RL92.LOD"}},
      {"PL30.LOD", {"PL30.LOD"}},
      {"38/40 Winchester", {"PL19.LOD", "RL80.LOD"}},
      {"30/06", {"RL50.LOD"}},
      {"6.5 PRC", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> files;
    for (const FoundCaliber& f : find_calibers(folder(), c.name)) files.push_back(f.caliber.file);
    EXPECT_EQ(files, c.files) << c.name;
  }
  const auto found = find_calibers(folder(), "6.5 Creedmoor");
  ASSERT_EQ(found.size(), 1u);
  // Each match points to the list object it was found in.
  EXPECT_EQ(found[0].list, &kRifleCaliberList);
  EXPECT_EQ(found[0].caliber.max_case_length, "1.920");
}

// A file name must be PL or RL in capitals, then a number from 1 to 999999 with no leading zero,
// then ".LOD" in capitals and nothing after it. Numbers past the built-ins count too.
TEST(CaliberLoadFile, TheNamesOfEveryCalibersFileAndNoOthers) {
  for (const char* name : {"PL1.LOD", "PL29.LOD", "PL30.LOD", "RL91.LOD", "RL92.LOD", "RL999999.LOD"})
    EXPECT_TRUE(is_caliber_load_file(name)) << name;
  for (const char* name : {"PL0.LOD", "PL03.LOD", "pl3.lod", "PL3.lod", "PL.LOD", "PL1000000.LOD", "PL3.LOD ",
                           "SG1.LOD", "XL3.LOD", "PL-3.LOD"})
    EXPECT_FALSE(is_caliber_load_file(name)) << name;
}

// In the user's numbers, a record that fails the header check gives the file name. Built-in
// numbers always give the name stored in the header, even an empty one.
TEST(CaliberNameFor, TheHeaderNamesTheCaliberAForeignUserFileItsName) {
  const CartridgeLoadRecord good = make_caliber_header("6.5 Creedmoor", "1.920", "1.910");
  const CartridgeLoadRecord zero;
  const CartridgeLoadRecord junk = record_of(std::string(302, '\x7f'));
  EXPECT_EQ(caliber_name_for(good, "RL92.LOD"), "6.5 Creedmoor");
  EXPECT_EQ(caliber_name_for(zero, "RL92.LOD"), "RL92.LOD");
  EXPECT_EQ(caliber_name_for(junk, "PL30.LOD"), "PL30.LOD");
  // Built-in files keep what their header holds.
  EXPECT_EQ(caliber_name_for(zero, "PL3.LOD"), "");
  EXPECT_EQ(caliber_name_for(good, "PL3.LOD"), "6.5 Creedmoor");
}

}  // namespace
}  // namespace brax
