/*
 * Tests the 704-byte equipment page and the RecordFile functions that count, read, write and place
 * pages. The page holds five reloading items, four die sets and five other accessories. Their
 * fields are written with set_text and set_money and checked byte for byte against an expected
 * string built by hand. Each test gets a fresh temporary folder and a DIESET.ACC path. The fixture
 * reads and writes the raw file, so the tests can see how missing, partial and padded files
 * behave. find_page_to_fill is given either the die set or the accessory cost fields, and it
 * returns the page that the next item goes onto.
 */
#include "records/equipment_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "record_bytes.h"

namespace brax {
namespace {

namespace fs = std::filesystem;
namespace f = equipment_field;
using testing::money_bytes;
using testing::padded;

// Each test gets its own folder, so no file is left over between tests.
class EquipmentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "equipment-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer that
    // std::string::data() gives. If it fails, the assert stops the test before any path is used.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "DIESET.ACC").string();
  }
  // Removes the folder and every file the test made in it.
  void TearDown() override { fs::remove_all(dir_); }

  std::string bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Truncating first means the file afterwards holds exactly data, with no older tail left behind.
  void put_bytes(const std::string& data) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }

  fs::path dir_;
  std::string path_;
};

// Every field of the three stretches at the offsets of the file format,
// the expected bytes written out by hand rather than from the layout.
TEST_F(EquipmentFile, EveryFieldAtItsOffsetByteForByte) {
  EquipmentPage page;
  // Bytes that no setter touches keep 0xAA, so the expected string must spell them out: 11 per
  // reloading item, the 40-byte slot at 160, and the reserved runs near the end.
  page.bytes.fill(0xAA);  // reserved bytes and serial numbers show through
  const char* const kinds[] = {"Press", "Scale", "Powder", "Trimmer", "Tumbler"};
  for (std::size_t i = 0; i < 5; ++i) {
    page.set_text(f::kReloadingItems[i].make, std::string(kinds[i]) + " make");
    page.set_text(f::kReloadingItems[i].model, std::string(kinds[i]) + "-M");
    page.set_money(f::kReloadingItems[i].cost, Money{static_cast<std::int64_t>(i) + 1});
  }
  for (std::size_t r = 0; r < 4; ++r) {
    page.set_text(f::kDieSets[r].make, "RCBS" + std::to_string(r + 1));
    page.set_text(f::kDieSets[r].model_number, "M#" + std::to_string(r + 1));
    page.set_text(f::kDieSets[r].caliber, ".30-0" + std::to_string(r + 1));
    // Negative costs, from -1 to -4, check that an amount is stored in two's complement with the
    // low byte first.
    page.set_money(f::kDieSets[r].cost, Money{-static_cast<std::int64_t>(r) - 1});
  }
  for (std::size_t k = 0; k < 5; ++k) {
    page.set_text(f::kOtherAccessories[k].description, "Accessory " + std::to_string(k + 1));
    page.set_money(f::kOtherAccessories[k].cost, Money{1000 * (static_cast<std::int64_t>(k) + 1)});
  }

  // Each reloading item is 11 make, 10 model, 11 untouched and 8 cost bytes, 40 in all, so the
  // items start at 0, 40, 80 and so on.
  auto reloading = [](const char* kind, int n) {
    return padded(std::string(kind) + " make", 11) + padded(std::string(kind) + "-M", 10) + std::string(11, '\xAA') +
           money_bytes(n);
  };
  std::string expected;
  expected += reloading("Press", 1);    // 0
  expected += reloading("Scale", 2);    // 40
  expected += reloading("Powder", 3);   // 80
  expected += reloading("Trimmer", 4);  // 120
  expected += std::string(40, '\xAA');  // 160: slot 5
  expected += reloading("Tumbler", 5);  // 200
  // A die set row is 10 make, 11 model number, 10 caliber and 8 cost bytes, 39 in all, so the four
  // rows end at 396.
  for (int r = 1; r <= 4; ++r)          // 240, 279, 318, 357
    expected += padded("RCBS" + std::to_string(r), 10) + padded("M#" + std::to_string(r), 11) +
                padded(".30-0" + std::to_string(r), 10) + money_bytes(-r);
  // Accessories 1 to 4 keep their descriptions together: 4 times 42 bytes is 168, from 396 to 564.
  // Their four costs follow as 32 bytes, up to 596.
  for (int k = 1; k <= 4; ++k) expected += padded("Accessory " + std::to_string(k), 42);  // 396
  for (int k = 1; k <= 4; ++k) expected += money_bytes(1000 * k);                         // 564
  expected += std::string(8, '\xAA');                                                     // 596
  expected += padded("Accessory 5", 42) + money_bytes(5000);                             // 604, 646
  expected += std::string(50, '\xAA');                                                    // 654
  ASSERT_EQ(expected.size(), 704u);
  EXPECT_EQ(std::string(page.bytes.begin(), page.bytes.end()), expected);

  // "Tumbler make" is 12 characters, so the 11-byte field keeps the first 11.
  EXPECT_EQ(page.text(f::kCaseTumbler.make), "Tumbler mak");  // cut to 11
  EXPECT_EQ(page.money(f::kDieSets[3].cost), Money{-4});
  EXPECT_EQ(page.text(f::kOtherAccessories[4].description), "Accessory 5");
}

// The widths are 11 for a press make, 10 for a die set make and 42 for a description. The
// neighbouring fields read empty afterwards, which shows the cut does not run into the next field.
TEST_F(EquipmentFile, TextsAreCutToTheirFileWidth) {
  EquipmentPage page;
  page.set_text(f::kPress.make, "ABCDEFGHIJKLMN");  // 14 typed, 11 kept
  page.set_text(f::kDieSets[0].make, "ABCDEFGHIJKLMN");
  page.set_text(f::kOtherAccessories[0].description, std::string(49, 'x'));
  EXPECT_EQ(page.text(f::kPress.make), "ABCDEFGHIJK");
  EXPECT_EQ(page.text(f::kPress.model), "");  // nothing spilled over
  EXPECT_EQ(page.text(f::kDieSets[0].make), "ABCDEFGHIJ");
  EXPECT_EQ(page.text(f::kOtherAccessories[0].description), std::string(42, 'x'));
  EXPECT_EQ(page.text(f::kOtherAccessories[1].description), "");
}

// Opening a missing file creates it with no pages. The next item then goes onto page 1.
TEST_F(EquipmentFile, MissingFileIsCreatedEmptyAndReadsAsZeroPage) {
  RecordFile file(path_, kEquipmentPageLength);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(equipment_page_count(file), 0);
  EXPECT_EQ(find_page_to_fill(file, kDieSetCosts), 1);
  EXPECT_EQ(find_page_to_fill(file, kOtherAccessoryCosts), 1);
  EquipmentPage page;
  page.bytes.fill(0x55);
  // Page 1 lies wholly past the end, so every byte reads as zero and the 0x55 fill is overwritten.
  read_equipment_page(file, 1, page);
  EXPECT_EQ(std::string(page.bytes.begin(), page.bytes.end()), std::string(704, '\0'));
}

// The file holds 1000 bytes, one whole page plus 296 bytes, and only whole pages are counted.
TEST_F(EquipmentFile, TrailingPartOfAPageIsReadAsZeroPaddedAndOverwritten) {
  std::string data(704, 'a');
  data += std::string(296, 'b');
  put_bytes(data);
  RecordFile file(path_, kEquipmentPageLength);
  EXPECT_EQ(equipment_page_count(file), 1);
  EquipmentPage page;
  read_equipment_page(file, 2, page);
  // The 296 bytes that exist come back as they are, and the other 704 minus 296, or 408, are zero.
  EXPECT_EQ(std::string(page.bytes.begin(), page.bytes.end()), std::string(296, 'b') + std::string(408, '\0'));

  page.bytes.fill('c');
  write_equipment_page(file, 2, page, kEquipmentPageLayout);  // no zero byte left to fill
  EXPECT_EQ(equipment_page_count(file), 2);
  // Writing page 2 replaces the partial tail, so the file ends at exactly 1408 bytes.
  EXPECT_EQ(bytes(), std::string(704, 'a') + std::string(704, 'c'));
  write_equipment_page(file, 3, page, kEquipmentPageLayout);  // count + 1 appends
  EXPECT_EQ(bytes().size(), 3u * 704);
}

// Which page the next die set or accessory goes into, from the costs on
// the last page; the cost of item 1 never counts.
TEST_F(EquipmentFile, PageToFillLooksAtItems2ToLastOfTheLastPage) {
  // pages lists the costs of each page with item 1 first. other picks the accessory cost fields
  // over the die set ones. expected is the page number wanted back.
  struct Case {
    const char* what;
    std::vector<std::vector<std::int64_t>> pages;  // costs per page, item 1 first
    bool other;                                    // OTHER.ACC, else DIESET.ACC
    int32_t expected;
  };
  // By these cases, the last page is offered again if any of items 2 to last on it has a zero
  // cost; otherwise the next page number is. For example, costs {1,1,0,1} leave item 3 free, so
  // the answer is 1. Costs {0,1,1,1} leave only item 1 free, so the answer is 2.
  const Case cases[] = {
      {"rows 2-4 full, row 1 empty", {{0, 1, 1, 1}}, false, 2},
      {"rows 1 and 3", {{1, 0, 1, 0}}, false, 1},
      {"rows 1, 2 and 4", {{1, 1, 0, 1}}, false, 1},
      {"all four", {{1, 1, 1, 1}}, false, 2},
      {"negative costs count as filled", {{0, -1, -2, -3}}, false, 2},
      {"earlier page with room is not offered", {{1, 0, 0, 0}, {1, 1, 1, 1}}, false, 3},
      {"last of three pages not full", {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 0}}, false, 3},
      {"accessories 2-5 full", {{0, 1, 1, 1, 1}}, true, 2},
      {"accessory 5 empty", {{1, 1, 1, 1, 0}}, true, 1},
      {"accessories 1-3", {{1, 1, 1, 0, 0}}, true, 1},
  };
  for (const Case& c : cases) {
    std::string data;
    for (const auto& costs : c.pages) {
      // Each page starts from a zeroed page with only its cost fields set, so every cost that is
      // not listed reads as zero.
      EquipmentPage page;
      for (std::size_t i = 0; i < costs.size(); ++i)
        page.set_money(c.other ? f::kOtherAccessories[i].cost : f::kDieSets[i].cost, Money{costs[i]});
      data.append(page.bytes.begin(), page.bytes.end());
    }
    put_bytes(data);
    // The file is reopened after each rewrite, so each case sees only its own bytes.
    RecordFile file(path_, kEquipmentPageLength);
    EXPECT_EQ(find_page_to_fill(file, c.other ? std::span<const FieldSpec>(kOtherAccessoryCosts)
                                              : std::span<const FieldSpec>(kDieSetCosts)),
              c.expected)
        << c.what;
  }
}

TEST_F(EquipmentFile, PageToFillOfATrailingPartPage) {
  // One full page and a part page: only whole pages count, so the full
  // page is the last one and the next item starts page 2, over the part.
  EquipmentPage full;
  // All four die set costs are nonzero, so page 1 has no free item.
  for (const FieldSpec& cost : kDieSetCosts) full.set_money(cost, Money{10000});
  std::string data(full.bytes.begin(), full.bytes.end());
  data += std::string(100, 'x');
  put_bytes(data);
  RecordFile file(path_, kEquipmentPageLength);
  EXPECT_EQ(find_page_to_fill(file, kDieSetCosts), 2);

  // A file holding only part of a page: page 1, with its bytes read as they are.
  put_bytes(std::string(300, '\x01'));
  RecordFile part(path_, kEquipmentPageLength);
  EXPECT_EQ(equipment_page_count(part), 0);
  EXPECT_EQ(find_page_to_fill(part, kDieSetCosts), 1);
}

}  // namespace
}  // namespace brax
