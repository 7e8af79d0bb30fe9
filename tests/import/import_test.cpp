// brax-import read back against the export and the entry screens' rules:
// round trips, spreadsheet files, refusals, where records go, and a disk
// that fills up part-way.
#include <climits>

#include "backup/backup_sets.h"
#include "faulty_io.h"
#include "import/import_fixture.h"
#include "records/caliber_catalogue.h"
#include "records/cartridge_load_record.h"
#include "records/equipment_page.h"
#include "records/firearm_record.h"
#include "records/gauge_catalogue.h"
#include "records/range_note_record.h"
#include "records/shotshell_load_record.h"

namespace brax {
namespace {

using testing::ImportFolder;

class ImportTest : public ImportFolder {
 protected:
  // One opener serves both for writing fixture records and for reading back what the import wrote;
  // `length` must be the record length of that file's kind.
  RecordFile open(std::string_view name, int length) { return RecordFile(data(name), length); }

  // A folder of every kind, no deleted record: accents, a zero byte inside
  // a text, full-length fields, amounts and counts at their limits.
  void write_every_kind() {
    {
      // Each group sits in its own braces, so its RecordFile objects are destroyed before the next
      // group or the test goes on.
      RecordFile handguns = open("HANDGUN.DAT", kFirearmRecordLength);
      FirearmRecord a;
      // The literal is split so the "e" after \xE1 is not read as a further hex digit of that
      // escape.
      a.set_make("Walther Gr\x94\xE1" "e Modell 4");  // ö ß, 24 characters
      a.set_model("PPK/S");
      a.set_serial_number("12345678901234567890");
      a.set_caliber("380 ACP");
      a.set_barrel_length("3.3");
      a.set_date_purchased("12/31/1999");
      // Amounts at both int64 limits make the round trip carry the widest values Money holds.
      a.set_purchase_price(Money{INT64_MAX});
      a.set_replacement_cost(Money{INT64_MIN});
      a.set_accessories("holster");
      // The length-taking string constructor keeps the zero byte and "parts"; a plain literal
      // would end at the zero.
      a.set_note(std::string("two\0parts", 9));  // the screens show "two"
      write_firearm_record(handguns, 1, a);
      FirearmRecord b;
      b.set_make("Colt");
      b.set_purchase_price(money_from_text("1250.5").value());
      // With 10,000 units to the dollar (the JSON test reads 1250.5 as 12,505,000), "-0.0001" is a
      // single negative unit, the smallest nonzero amount below zero.
      b.set_replacement_cost(money_from_text("-0.0001").value());
      write_firearm_record(handguns, 2, b);
      RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
      FirearmRecord r;
      r.set_make("Ruger");
      // A double quote, a comma and a semicolon in one note exercise quoting in both export
      // formats and in the reader.
      r.set_note("\"quoted\", with; separators");
      write_firearm_record(rifles, 1, r);
    }
    namespace ef = equipment_field;
    {
      RecordFile reload = open(kReloadingEquipmentFile, kEquipmentPageLength);
      EquipmentPage p1, p2;
      p1.set_text(ef::kPress.make, "RCBS");
      p1.set_text(ef::kPress.model, "Rock Chukr");
      p1.set_money(ef::kPress.cost, money_from_text("199.99").value());
      p1.set_text(ef::kCaseTumbler.make, "Lyman");
      p2.set_text(ef::kScale.make, "Ohaus");
      p2.set_money(ef::kScale.cost, Money::from_dollars(80));
      // Page 1 holds a press and a case tumbler, page 2 only a scale, so the round trip must keep
      // each item on its own page.
      write_equipment_page(reload, 1, p1, kEquipmentPageLayout);
      write_equipment_page(reload, 2, p2, kEquipmentPageLayout);
      RecordFile dies = open(kDieSetFile, kEquipmentPageLength);
      EquipmentPage d1, d2;
      // Page 1 of the die sets is full: makes "Lee 0" to "Lee 3", all "308 Win", costs 30 to 33
      // dollars.
      for (int row = 0; row < 4; ++row) {
        d1.set_text(ef::kDieSets[row].make, "Lee " + std::to_string(row));
        d1.set_text(ef::kDieSets[row].caliber, "308 Win");
        d1.set_money(ef::kDieSets[row].cost, Money::from_dollars(30 + row));
      }
      d2.set_text(ef::kDieSets[0].make, "Hornady");
      d2.set_money(ef::kDieSets[0].cost, Money::from_dollars(45));
      // Only rows 0 and 2 of page 2 get values; rows 1 and 3 keep whatever a fresh EquipmentPage
      // holds.
      d2.set_text(ef::kDieSets[2].make, "Redding");  // row 2 left empty
      write_equipment_page(dies, 1, d1, kEquipmentPageLayout);
      write_equipment_page(dies, 2, d2, kEquipmentPageLayout);
      RecordFile other = open(kOtherAccessoriesFile, kEquipmentPageLength);
      EquipmentPage o1;
      o1.set_text(ef::kOtherAccessories[0].description, std::string(42, 'x'));
      // Four decimal places use the whole precision of the amount unit.
      o1.set_money(ef::kOtherAccessories[0].cost, money_from_text("12.3456").value());
      o1.set_text(ef::kOtherAccessories[4].description, "Bench \x82l\x82gant");
      write_equipment_page(other, 1, o1, kEquipmentPageLayout);
    }
    {
      namespace cf = cartridge_field;
      // File number 3 pairs with kHandgunCalibers[2], as the cartridge test confirms by finding
      // that caliber's header in record 1 of PL3.LOD; the header goes in record 1, loads from
      // record 2 on.
      RecordFile pl3 = open(caliber_load_file(kHandgunCaliberList, 3), kCartridgeLoadRecordLength);
      write_cartridge_record(pl3, 1, caliber_header(kHandgunCalibers[2]));
      CartridgeLoadRecord load;
      load.set_text(cf::kDateLoaded, "01/02/95");
      load.set_text(cf::kMyLot, "94-11-A");
      load.set_text(cf::kMaxCaseLength, ".615");
      load.set_text(cf::kTrimToLength, ".610");
      load.set_text(cf::kTrimShort, ".610");
      load.set_text(cf::kCaliberName, "");
      load.set_text(cf::kBulletMaker, "Hornady \x81");
      // Counts at both int32 limits; the refusal test shows one past INT32_MAX is refused on
      // import.
      load.set_int32(cf::kTimesFired, INT32_MAX);
      load.set_int32(cf::kTimesTrimmed, INT32_MIN);
      load.set_int32(cf::kCasesCulled, 7);
      write_cartridge_record(pl3, 2, load);
      // The same load again with a new lot lands in record 3, so two records differ only in their
      // lot.
      load.set_text(cf::kMyLot, "94-11-B");
      write_cartridge_record(pl3, 3, load);
      {
        // The gauge file is first opened with the header's length to write its header, then, once
        // this handle is gone, reopened with the shotshell record length for the loads.
        RecordFile sg2 = open(gauge_load_file(2), kGaugeHeaderLength);
        write_gauge_header(sg2, gauge_header(kGauges[1]));
      }
      RecordFile sg2 = open(gauge_load_file(2), kShotshellLoadRecordLength);
      ShotshellLoadRecord shell;
      // Zero-filled fields get empty text, every other shotshell field "1 1/8", before the load
      // number is set.
      for (const FieldSpec& f : kShotshellLoadLayout) shell.set_text(f, f.zero_fill ? "" : "1 1/8");
      shell.set_text(shotshell_field::kLoadNumber, "7");
      write_shotshell_record(sg2, 2, shell);
    }
    {
      // The notes file is keyed by "94-11-A", the lot of the load in record 2 of PL3.LOD.
      RecordFile notes = open(range_note_file_name("94-11-A"), kRangeNoteRecordLength);
      RangeNoteRecord page;
      page.set_date(1, "05/06/97");
      // Entries 1 and 3 are set, entries 2, 4 and 5 stay blank; the note carries a quote and a
      // comma.
      page.set_note(1, "Group 1\", nice");
      page.set_note(3, "Windy");
      write_range_note_page(notes, 1, page);
      RangeNoteRecord page2;
      page2.set_note(2, "second page");
      write_range_note_page(notes, 2, page2);
      // A key holding a slash checks that range_note_file_name and the round trip cope with it.
      RecordFile odd = open(range_note_file_name("A/B"), kRangeNoteRecordLength);
      RangeNoteRecord page3;
      page3.set_note(1, "a key with a slash");
      write_range_note_page(odd, 1, page3);
    }
  }
};

// Export, import into an empty folder, export again: the same files.
TEST_F(ImportTest, AnExportReadBackExportsTheSameFiles) {
  write_every_kind();
  // Each format gets its own first-, empty- and second- folders, named by the tag, so the two
  // rounds never share files.
  for (const ExportFormat format : {ExportFormat::kCsv, ExportFormat::kJson}) {
    const auto tag = format == ExportFormat::kCsv ? std::string("csv") : std::string("json");
    const auto first = export_folder(data_, root_.path() / ("first-" + tag), format);
    const auto empty = root_.path() / ("empty-" + tag);
    std::filesystem::create_directory(empty);
    // The import goes into a fresh folder, not data_, so the second export sees only what the
    // import wrote; system_file_io() is passed only to reach the `into` parameter.
    ASSERT_EQ(import(first, std::nullopt, system_file_io(), empty), kImportDone) << errors_.str();
    const auto second = export_folder(empty, root_.path() / ("second-" + tag), format);
    // ASSERT here keeps the index loop below from running past the shorter list.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      // Both lists are sorted full paths under one folder each, so equal filenames at each index
      // mean the same set of files.
      EXPECT_EQ(std::filesystem::path(first[i]).filename(), std::filesystem::path(second[i]).filename());
      EXPECT_EQ(read_file(first[i]), read_file(second[i])) << first[i];
    }
  }
}

TEST_F(ImportTest, ASpreadsheetCsvIsReadAsTheScreensReadTyping) {
  // Semicolons, LF, no byte-order mark, headers shuffled and renamed, quoted
  // and bare cells, typographic quotes, a cell left off the row's end.
  const std::string csv =
      "purchase_price;SERIAL NUMBER;Make;category;Barrel Length;Note\n"
      "$1,250.00;\"A-1\";Ruger;Rifle;22;Bob\xE2\x80\x99s \xE2\x80\x9C" "deer\xE2\x80\x9D rifle \xE2\x80\x93 ok\xE2\x80\xA6\n"
      "12.5;;\"Colt; Python\";handguns\n";
  // No kind is given: the import must tell firearms from the headers alone, unlike the refusal
  // cases whose files are named after their kind.
  ASSERT_EQ(import({put_input("my guns.csv", csv)}), kImportDone) << errors_.str();
  RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
  ASSERT_EQ(count_firearm_records(rifles), 1);
  FirearmRecord r;
  read_firearm_record(rifles, 1, r);
  EXPECT_EQ(r.make(), "Ruger");
  EXPECT_EQ(r.serial_number(), "A-1");
  // "Barrel Length" and "purchase_price" match their columns despite differing case, spacing and
  // underscores, and "Rifle" names the rifle category.
  EXPECT_EQ(r.barrel_length(), "22");
  EXPECT_EQ(r.purchase_price(), Money::from_dollars(1250));
  // The typographic characters of the cell come out as the plain ASCII text shown.
  EXPECT_EQ(r.note(), "Bob's \"deer\" rifle - ok...");
  // Fields the file lacks are saved blank, as the entry screen saves them.
  EXPECT_EQ(r.raw_text(firearm_field::kModel), std::string(20, ' '));
  RecordFile handguns = open("HANDGUN.DAT", kFirearmRecordLength);
  read_firearm_record(handguns, 1, r);
  // The quoted cell keeps its semicolon because the semicolon is this file's separator; "handguns"
  // in lower case picks the handgun file.
  EXPECT_EQ(r.make(), "Colt; Python");
  // This row has four cells against six headers; a short row is taken, while a row longer than its
  // header is refused in the next test.
  EXPECT_EQ(r.purchase_price(), money_from_text("12.5"));
  EXPECT_NE(said_.str().find("RIFLE.DAT: 1 firearm at record 1"), std::string::npos) << said_.str();
}

TEST_F(ImportTest, EveryRefusalNamesFileLineColumnAndWhyAndNothingIsWritten) {
  const struct {
    const char* kind;
    std::string csv;
    std::string message;
  } cases[] = {
      {"firearms", "Make,Purchase price\nX,\"1,5\"\n", "Purchase price \"1,5\" is not an amount"},
      {"firearms", "Make,Replacement cost\nX,99999999999999999\n",
       "Replacement cost \"99999999999999999\" is beyond the largest amount the field keeps"},
      {"firearms", "Make\n" + std::string(25, 'M') + "\n",
       "Make \"" + std::string(25, 'M') + "\" is longer than the 24 characters the field keeps"},
      {"firearms", "Make,Note\nX,tick \xE2\x9C\x93\n",
       "Note \"tick \xE2\x9C\x93\" has a character code page 437 lacks: \xE2\x9C\x93 (U+2713)"},
      {"firearms", "Make,Model\nX,\"a\tb\"\n", "Model \"a\tb\" holds a control character (U+0009)"},
      {"firearms", "Make,Model\nX,\xFF\n", "Model \"\xFF\" is not UTF-8 text"},
      {"firearms", "Category,Make\nPistols,X\n", "Category \"Pistols\" is not Handguns, Rifles or Shotguns"},
      {"firearms", "Category,Make\nRifles,\n", "Make is empty: a firearm needs a make"},
      {"firearms", "Category,Make\n,X\n", "Category is empty: say Handguns, Rifles or Shotguns"},
      {"firearms", "Make,Deleted\nX,maybe\n", "Deleted \"maybe\" is not yes or no"},
      {"firearms", "Make,Colour\nX,red\n", "Column \"Colour\" is not a column of firearms"},
      {"firearms", "Make,make\nX,Y\n", "Column \"make\" is there twice"},
      {"firearms", "Make,Model\nX,Y,Z\n", "The row has 3 cells, the header 2"},
      {"firearms", "Make,Model\nX,\"Y\n", "The row's quotes do not pair up"},
      {"cartridge_loads", "Caliber,Lot number,Times fired\n45 ACP,L1,abc\n", "Times fired \"abc\" is not a whole number"},
      {"cartridge_loads", "Caliber,Lot number,Cases culled\n45 ACP,L1,2147483648\n",
       "Cases culled \"2147483648\" is beyond the largest count the field keeps"},
      {"cartridge_loads", "Caliber,Lot number\n6.5 Creedmoor,L1\n",
       "Caliber \"6.5 Creedmoor\" is not a caliber of the caliber catalogue"},
      {"cartridge_loads", "Caliber,Lot number\n45 ACP,\n", "Lot number is empty: a load needs its lot number"},
      {"shotshell_loads", "Gauge,Load number\n11 ga,1\n", "Gauge \"11 ga\" is not a gauge of the gauge catalogue"},
      {"equipment", "Kind,Item,Make,Cost\nReloading equipment,Bench,X,1\n",
       "Item \"Bench\" is not an item of Reloading equipment: Press, Scale, Powder Measure, Case Trimmer, "
       "Case Tumbler"},
      {"equipment", "Kind,Item,Caliber,Cost\nReloading equipment,Press,308,1\n",
       "Caliber \"308\" has no place in Reloading equipment"},
      {"equipment", "Kind,Make\nDie sets,\n", "The row holds no item: its texts are empty and its cost is 0"},
      {"range_notes", "File key,Note\n123456789,x\n",
       "File key \"123456789\" is longer than the 8 characters a notes key keeps"},
      {"range_notes", "File key,Entry,Note\nK,6,x\n", "Entry \"6\" is not a number from 1 to 5"},
  };
  for (const auto& c : cases) {
    // Each input is named after its kind and rewritten each case; cases share names such as
    // firearms.csv.
    const std::string path = put_input(std::string(c.kind) + ".csv", c.csv);
    EXPECT_EQ(import({path}), kImportRefused) << c.message;
    const int line = c.message.rfind("Column", 0) == 0 ? 1 : 2;
    EXPECT_NE(errors_.str().find(path + ":" + std::to_string(line) + ": " + c.message), std::string::npos)
        << "expected: " << c.message << "\ngot: " << errors_.str();
    EXPECT_NE(errors_.str().find("nothing imported"), std::string::npos);
    // Refusal leaves no file at all in the data folder, not even an empty one.
    EXPECT_TRUE(snapshot(data_).empty()) << c.message;
  }
}

TEST_F(ImportTest, OneRefusedRowKeepsEveryFileOfTheRunOut) {
  const std::string good = put_input("firearms.csv", "Category,Make\nRifles,Ruger\n");
  const std::string bad = put_input("cartridge_loads.csv", "Caliber,Lot number,Times fired\n45 ACP,L1,x\n");
  // The good file comes first, yet the bad row in the second keeps its rows out too: every file is
  // checked before anything is written.
  EXPECT_EQ(import({good, bad}), kImportRefused);
  EXPECT_TRUE(snapshot(data_).empty());
}

TEST_F(ImportTest, FirearmsTakeDeletedSlotsFirstAndDeletedRowsAreSkipped) {
  {
    RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
    FirearmRecord r;
    for (int i = 1; i <= 5; ++i) {
      r.set_make("Old " + std::to_string(i));
      // Each slot's first reserved byte is set to its record number, so the test can tell whose
      // reserved bytes a record carries later.
      r.field(firearm_field::kReserved1)[0] = static_cast<std::uint8_t>(i);  // each slot's own reserved bytes
      write_firearm_record(rifles, i, r);
    }
    delete_firearm_record(rifles, 2);
    delete_firearm_record(rifles, 4);
  }
  // The Record column names no slot: the rows go where the entry screen puts them.
  const std::string csv =
      "Category,Record,Make,Deleted\nRifles,9,A,no\nRifles,1,Gone,yes\nRifles,1,B,no\nRifles,1,C,no\n";
  ASSERT_EQ(import({put_input("firearms.csv", csv)}), kImportDone) << errors_.str();
  RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
  ASSERT_EQ(count_firearm_records(rifles), 6);
  FirearmRecord r;
  // A takes deleted slot 2, B deleted slot 4, and C, with no deleted slot left, is appended as
  // record 6.
  const std::pair<int, const char*> expected[] = {{1, "Old 1"}, {2, "A"}, {3, "Old 3"}, {4, "B"}, {5, "Old 5"}, {6, "C"}};
  for (const auto& [n, make] : expected) {
    read_firearm_record(rifles, n, r);
    EXPECT_EQ(r.make(), make) << n;
  }
  // A reused slot keeps its reserved bytes; an appended record takes those
  // of the last record, as the entry screen's buffer holds them.
  read_firearm_record(rifles, 2, r);
  EXPECT_EQ(r.field(firearm_field::kReserved1)[0], 2);
  read_firearm_record(rifles, 6, r);
  // 5 is record 5's reserved byte, the last record before the append.
  EXPECT_EQ(r.field(firearm_field::kReserved1)[0], 5);
  EXPECT_NE(said_.str().find("3 rows: 3 to RIFLE.DAT; 1 deleted row skipped"), std::string::npos) << said_.str();
  EXPECT_NE(said_.str().find("RIFLE.DAT: 3 firearms at records 2, 4, 6"), std::string::npos) << said_.str();
}

TEST_F(ImportTest, EquipmentFillsTheLastPageThenNewPages) {
  namespace ef = equipment_field;
  {
    RecordFile dies = open(kDieSetFile, kEquipmentPageLength);
    EquipmentPage page;
    page.set_text(ef::kDieSets[0].make, "Lee");
    page.set_money(ef::kDieSets[0].cost, Money::from_dollars(1));
    page.set_text(ef::kDieSets[1].make, "RCBS");
    page.set_money(ef::kDieSets[1].cost, Money::from_dollars(2));
    write_equipment_page(dies, 1, page, kEquipmentPageLayout);
  }
  // "Die set", "Die sets" and "DIESET.ACC" all reach the die-set file, as the results below show;
  // the file has no Kind-less rows.
  const std::string csv = "Kind;Make;Cost\nDie set;A;3\nDie sets;B;4\nDIESET.ACC;C;5\n";
  const std::string reload = "Item,Make,Cost\nScale,Ohaus,80\nPress,RCBS,200\nPress,Lee,50\n";
  ASSERT_EQ(import({put_input("equipment.csv", csv),
                    put_input("reloading equipment.csv", reload)}),
            kImportDone)
      << errors_.str();
  RecordFile dies = open(kDieSetFile, kEquipmentPageLength);
  ASSERT_EQ(equipment_page_count(dies), 2);
  EquipmentPage page;
  read_equipment_page(dies, 1, page);
  // Page 1 held rows 0 and 1, so A and B fill its empty rows 2 and 3, and C starts page 2 at row
  // 0.
  EXPECT_EQ(page.text(ef::kDieSets[1].make), "RCBS");
  EXPECT_EQ(page.text(ef::kDieSets[2].make), "A");
  EXPECT_EQ(page.text(ef::kDieSets[3].make), "B");
  read_equipment_page(dies, 2, page);
  EXPECT_EQ(page.text(ef::kDieSets[0].make), "C");
  EXPECT_EQ(page.money(ef::kDieSets[0].cost), Money::from_dollars(5));
  // A second press needs a page of its own, as the entry screen's help says.
  RecordFile reloading = open(kReloadingEquipmentFile, kEquipmentPageLength);
  ASSERT_EQ(equipment_page_count(reloading), 2);
  read_equipment_page(reloading, 1, page);
  EXPECT_EQ(page.text(ef::kScale.make), "Ohaus");
  // The scale and the first press share page 1; with one press field per page, the second press
  // starts page 2, whose scale stays empty.
  EXPECT_EQ(page.text(ef::kPress.make), "RCBS");
  read_equipment_page(reloading, 2, page);
  EXPECT_EQ(page.text(ef::kPress.make), "Lee");
  EXPECT_EQ(page.text(ef::kScale.make), "");
}

TEST_F(ImportTest, ALoadGoesToItsCaliberFileAfterItsHeader) {
  // "25 acp" and "45 A.C.P" match catalogue calibers loosely, "PL26.LOD" names the file itself,
  // and the L3 row leaves its counts and charge empty.
  const std::string csv =
      "Caliber,Lot number,Times fired,Charge (gr)\n25 acp,L1,2.5,4.2\n45 A.C.P,L2,3.5,5\nPL26.LOD,L3,,\n";
  ASSERT_EQ(import({put_input("cartridge_loads.csv", csv)}), kImportDone) << errors_.str();
  RecordFile pl3 = open("PL3.LOD", kCartridgeLoadRecordLength);
  // PL3.LOD was new, so it holds the caliber header in record 1 and the L1 load in record 2.
  ASSERT_EQ(count_cartridge_records(pl3), 2);
  CartridgeLoadRecord record;
  read_cartridge_record(pl3, 1, record);
  EXPECT_EQ(record.bytes, caliber_header(kHandgunCalibers[2]).bytes);
  read_cartridge_record(pl3, 2, record);
  EXPECT_EQ(record.lot_number(), "L1");
  EXPECT_EQ(record.int32(cartridge_field::kTimesFired), 2);  // halves to even, as typed
  EXPECT_EQ(record.text(cartridge_field::kChargeWeight), "4.2");
  // What new-load entry saves besides: the presets and their short copy, a blank name.
  EXPECT_EQ(record.max_case_length(), ".615");
  EXPECT_EQ(record.raw_text(cartridge_field::kTrimShort), ".610");
  EXPECT_EQ(record.raw_text(cartridge_field::kCaliberName), std::string(28, ' '));
  RecordFile pl26 = open("PL26.LOD", kCartridgeLoadRecordLength);
  // PL26.LOD gets the header plus the L2 and L3 loads: three records.
  ASSERT_EQ(count_cartridge_records(pl26), 3);
  read_cartridge_record(pl26, 2, record);
  // 3.5 halves to the even 4, as 2.5 went to 2.
  EXPECT_EQ(record.int32(cartridge_field::kTimesFired), 4);
  EXPECT_NE(said_.str().find("PL26.LOD: 2 loads at Rec# 1-2 (caliber header written first)"), std::string::npos)
      << said_.str();
}

TEST_F(ImportTest, ALoadOfTheUsersOwnCaliberGoesToItsFileAfterItsHeader) {
  // Adding the user caliber writes RL92.LOD with its header; that header's bytes are kept for
  // comparison after the import.
  ASSERT_TRUE(add_user_caliber(kRifleCaliberList, data_.string(), make_caliber_header("6.5 Creedmoor", "1.920", "1.910")));
  const std::string header = read_file(data_ / "RL92.LOD");
  // "6.5 creedmoor" now matches, though the refusal test refused "6.5 Creedmoor" in a folder
  // without this caliber; RL92.LOD also names the file directly.
  ASSERT_EQ(import({put_input("cartridge_loads.csv", "Caliber,Lot number\n6.5 creedmoor,C1\nRL92.LOD,C2\n")}),
            kImportDone)
      << errors_.str();
  RecordFile rl92 = open("RL92.LOD", kCartridgeLoadRecordLength);
  ASSERT_EQ(count_cartridge_records(rl92), 3);
  CartridgeLoadRecord record;
  read_cartridge_record(rl92, 1, record);
  EXPECT_EQ(std::string(record.bytes.begin(), record.bytes.end()), header);  // its header stays as it was
  read_cartridge_record(rl92, 2, record);
  EXPECT_EQ(record.lot_number(), "C1");
  // 1.920 is the value passed to make_caliber_header, not a catalogue preset.
  EXPECT_EQ(record.max_case_length(), "1.920");  // the caliber's own presets
  read_cartridge_record(rl92, 3, record);
  EXPECT_EQ(record.lot_number(), "C2");
}

TEST_F(ImportTest, ADryRunTellsWhereRowsWouldGoAndWritesNothing) {
  ImportOptions options;
  options.files = {put_input("firearms.csv", "Category,Make\nRifles,A\nRifles,B\n")};
  options.dry_run = true;
  options.data_folder = data_.string();
  // Called without the I/O and backup arguments, run_import uses its defaults here.
  EXPECT_EQ(run_import(options, said_, errors_, false), kImportDone);
  EXPECT_NE(said_.str().find("RIFLE.DAT: 2 firearms would go to records 1-2"), std::string::npos) << said_.str();
  // A dry run writes no file, not even the RIFLE.DAT it reports on.
  EXPECT_TRUE(snapshot(data_).empty());
}

// Whenever the disk fills, every data file stays byte for byte as it was
// and no copy is left behind.
TEST_F(ImportTest, ADiskFullPartWayLeavesEveryFileAsItWas) {
  {
    RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
    FirearmRecord r;
    r.set_make("Kept");
    write_firearm_record(rifles, 1, r);
    RecordFile handguns = open("HANDGUN.DAT", kFirearmRecordLength);
    write_firearm_record(handguns, 1, r);
  }
  std::string csv = "Category,Make\n";
  // Even i go to handguns, odd i to rifles: 1500 new records for each file.
  for (int i = 0; i < 3000; ++i) csv += std::string(i % 2 ? "Rifles" : "Handguns") + ",M" + std::to_string(i) + "\n";
  const std::string path = put_input("firearms.csv", csv);
  const auto before = snapshot(data_);
  // At 220 bytes a record (one record makes RIFLE.DAT 220 bytes in the program test), 1500 records
  // grow a file by 330,000 bytes, so even 329,000 bytes of room cannot take one file's new rows,
  // and every room here runs out part-way.
  for (const off_t room : {0, 100, 220, 5000, 200000, 329000}) {
    // A fresh FullDiskIo per room, since each one's room shrinks as writes grow files.
    testing::FullDiskIo full(room);
    EXPECT_EQ(import({path}, std::nullopt, full), kImportTrouble) << room;
    EXPECT_NE(errors_.str().find("disk full; nothing imported, every data file is as it was"), std::string::npos)
        << errors_.str();
    // Comparing whole snapshots also catches any file left behind, since the snapshot lists every
    // file of the folder.
    EXPECT_EQ(snapshot(data_), before) << room;
  }
  // 1 << 20 is 1,048,576 bytes, more than the 660,000 the two files' new rows need.
  testing::FullDiskIo roomy(1 << 20);
  EXPECT_EQ(import({path}, std::nullopt, roomy), kImportDone) << errors_.str();
}

TEST_F(ImportTest, ABackupSetOfTheFilesAsTheyWereComesFirst) {
  {
    RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
    FirearmRecord r;
    r.set_make("Kept");
    write_firearm_record(rifles, 1, r);
  }
  const std::string before = read_file(data_ / "RIFLE.DAT");
  ImportOptions options;
  options.files = {put_input("firearms.csv", "Category,Make\nRifles,New\n")};
  options.data_folder = data_.string();
  // make_import_backup in the fifth argument asks the run to make a backup set before writing.
  ASSERT_EQ(run_import(options, said_, errors_, false, make_import_backup), kImportDone) << errors_.str();
  const auto sets = list_backup_sets(data_.string());
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].reason, "before brax-import");
  EXPECT_EQ(read_file(std::filesystem::path(sets[0].path) / "RIFLE.DAT"), before);
  EXPECT_TRUE(verify_backup_set(sets[0].path).ok());
  // Two records after the import: "Kept" and "New".
  EXPECT_EQ(read_file(data_ / "RIFLE.DAT").size(), 2u * kFirearmRecordLength);
  EXPECT_NE(said_.str().find("A backup set of the data files as they were: backups/" + sets[0].name),
            std::string::npos)
      << said_.str();
}

TEST_F(ImportTest, JsonRowsAndTheirErrorsArePlaced) {
  const std::string json =
      "{\"firearms\": [\n  {\"category\": \"Rifles\", \"make\": \"A\", \"purchase_price\": 1250.5, \"deleted\": false},\n"
      "  {\"category\": \"Rifles\", \"make\": \"B\", \"purchase_price\": \"x\"}\n]}\n";
  EXPECT_EQ(import({put_input("mine.json", json)}), kImportRefused);
  EXPECT_NE(errors_.str().find("mine.json:3: purchase_price \"x\" is not an amount"), std::string::npos)
      << errors_.str();
  EXPECT_EQ(import({put_input("broken.json", "{\"firearms\": [\n  {\"make\": }\n]}")}), kImportRefused);
  EXPECT_NE(errors_.str().find("broken.json:2: not JSON"), std::string::npos) << errors_.str();
  // The text is cut before the second object and closed again, leaving only the first row; the two
  // refused runs before it wrote nothing, so its row is record 1.
  ASSERT_EQ(import({put_input("ok.json", json.substr(0, json.find(",\n  {\"category\": \"Rifles\", \"make\": \"B\"")) +
                                             "\n]}\n")}),
            kImportDone)
      << errors_.str();
  RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
  FirearmRecord r;
  read_firearm_record(rifles, 1, r);
  // 1250.5 as a JSON number is 12,505,000 units, 10,000 to the dollar.
  EXPECT_EQ(r.purchase_price(), Money{12'505'000});
}

}  // namespace
}  // namespace brax
