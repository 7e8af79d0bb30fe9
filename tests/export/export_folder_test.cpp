// A data folder written through the record layer the screens use, exported
// and read back field by field with the test's own CSV parser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/money.h"
#include "common/record_file.h"
#include "records/equipment_page.h"
#include "export/export_fixture.h"
#include "records/firearm_record.h"
#include "records/caliber_catalogue.h"
#include "records/gauge_catalogue.h"
#include "records/range_note_record.h"
#include "records/setup_record.h"

namespace brax {
namespace {

using testing::CsvTable;
using testing::ExportFolder;
using Json = nlohmann::json;

// Writes a data folder through the same record functions the screens use. The export is then
// tested against files laid out by that code, not by hand-built bytes.
class ExportTest : public ExportFolder {
 protected:
  // A record file in the data folder with records of a fixed length. The calls here number records
  // from 1.
  RecordFile open(std::string_view name, int length) { return RecordFile(data(name), length); }

  // Rifle record 2 is written and then deleted. The CSV expects it as make DELETED RECORD, empty
  // text, zero prices and Deleted yes. The handgun file is written after the rifles, yet its row
  // comes first in the export.
  void write_firearms() {
    RecordFile rifles = open("RIFLE.DAT", kFirearmRecordLength);
    FirearmRecord r;
    r.set_make("Ruger");
    r.set_model("M77, Mark II");
    r.set_serial_number("SN \"7\"");
    r.set_caliber("30/06");
    r.set_barrel_length("22");
    r.set_date_purchased("1/2/1990");
    r.set_purchase_price(money_from_text("1250.5").value());
    r.set_accessories("Scope \x82t\x82");  // code page 437 e-acute
    r.set_replacement_cost(money_from_text("1500.25").value());
    r.set_note("Line one");
    write_firearm_record(rifles, 1, r);
    write_firearm_record(rifles, 2, r);
    delete_firearm_record(rifles, 2);
    FirearmRecord colt;
    // The 24 characters kept end in a space, "Colt Single Action Army ", and the export shows them
    // without that space.
    colt.set_make("Colt Single Action Army 1");  // 25 characters: 24 are kept
    // -2500 comes back as -0.25, so one Money unit is a ten-thousandth of a dollar. The negative
    // sign is kept in both CSV and JSON.
    colt.set_purchase_price(Money{-2500});
    RecordFile handguns = open("HANDGUN.DAT", kFirearmRecordLength);
    write_firearm_record(handguns, 1, colt);
  }

  // Three equipment files of one page each. Item names in the export are one-based: die set index
  // 0 comes out as Die Set 1, and other-accessory index 4 as Accessory 5.
  void write_equipment() {
    namespace ef = equipment_field;
    EquipmentPage reload;
    reload.set_text(ef::kPress.make, "RCBS");
    reload.set_text(ef::kPress.model, "Rock Chukr");
    reload.set_text(ef::kPress.serial_number, "S-1");
    reload.set_money(ef::kPress.cost, money_from_text("199.99").value());
    // Only a make is set for the tumbler. The export still lists it, with cost 0.
    reload.set_text(ef::kCaseTumbler.make, "Lyman");
    RecordFile reload_file = open(kReloadingEquipmentFile, kEquipmentPageLength);
    write_equipment_page(reload_file, 1, reload, kEquipmentPageLayout);
    EquipmentPage dies;
    dies.set_text(ef::kDieSets[0].make, "Lee");
    dies.set_text(ef::kDieSets[0].model_number, "90");
    dies.set_text(ef::kDieSets[0].caliber, "308 Win");
    dies.set_money(ef::kDieSets[0].cost, Money::from_dollars(30));
    RecordFile dies_file = open(kDieSetFile, kEquipmentPageLength);
    write_equipment_page(dies_file, 1, dies, kEquipmentPageLayout);
    EquipmentPage other;
    // A comma and quotes, so the CSV writer must quote the field and double the quotes inside it.
    other.set_text(ef::kOtherAccessories[4].description, "Bench, \"heavy\"");
    other.set_money(ef::kOtherAccessories[4].cost, money_from_text("75.5").value());
    RecordFile other_file = open(kOtherAccessoriesFile, kEquipmentPageLength);
    write_equipment_page(other_file, 1, other, kEquipmentPageLayout);
  }

  void write_loads() {
    namespace cf = cartridge_field;
    // Caliber list file 3 is paired with catalogue entry 2, the same zero-based offset the check
    // tests use.
    RecordFile pl3 = open(caliber_load_file(kHandgunCaliberList, 3), kCartridgeLoadRecordLength);
    write_cartridge_record(pl3, 1, caliber_header(kHandgunCalibers[2]));
    CartridgeLoadRecord load;
    // Every text field of the load gets its own value, so a column taken from the wrong field
    // would show in the expected row. The caliber name is left empty.
    const std::pair<FieldSpec, const char*> texts[] = {
        {cf::kDateLoaded, "01/02/95"}, {cf::kMaxCaseLength, ".615"}, {cf::kNumberOfCases, "100"},
        {cf::kTrimShort, ".610"},      {cf::kBulletMaker, "Hornady"}, {cf::kBulletWeight, "50"},
        {cf::kBulletType, "FMJ"},      {cf::kBrassMaker, "Win"},      {cf::kBrassLot, "B1"},
        {cf::kPrimerLot, "P1"},        {cf::kPowderLot, "W1"},        {cf::kBulletLot, "H1"},
        {cf::kMyLot, "94-11-A"},       {cf::kPowderMaker, "Hodgdon"}, {cf::kPowderType, "HP-38"},
        {cf::kCaliberName, ""},        {cf::kOverallLength, ".910"},  {cf::kVelocity, "800"},
        {cf::kChargeWeight, "1.5"},    {cf::kPrimerMaker, "CCI"},     {cf::kPrimerNumber, "500"},
        {cf::kPrimerType, "Sm Pistol"}, {cf::kTrimToLength, ".610"},
    };
    for (const auto& [field, text] : texts) load.set_text(field, text);
    // The count fields are integers, set apart from the text fields. They come back as "3", "1"
    // and "2".
    load.set_int32(cf::kTimesFired, 3);
    load.set_int32(cf::kTimesTrimmed, 1);
    load.set_int32(cf::kCasesCulled, 2);
    write_cartridge_record(pl3, 2, load);
    // A file whose header was lost: the caliber comes from its name.
    RecordFile rl50 = open(caliber_load_file(kRifleCaliberList, 50), kCartridgeLoadRecordLength);
    // Only record 2 is written, and no header goes in record 1. The export still names the caliber
    // 30/06 and prints 0 for the unset times-fired count.
    CartridgeLoadRecord lot_only;
    lot_only.set_text(cf::kMyLot, "X");
    write_cartridge_record(rl50, 2, lot_only);

    {
      // The header is written through a view with the header's own record length. The block ends
      // that view before the same file is opened again with the load length.
      RecordFile sg2 = open(gauge_load_file(2), kGaugeHeaderLength);
      write_gauge_header(sg2, gauge_header(kGauges[1]));
    }
    RecordFile sg2 = open(gauge_load_file(2), kShotshellLoadRecordLength);
    ShotshellLoadRecord shell;
    std::size_t i = 0;
    // Fields are filled in layout order from kShellTexts, one entry per field. The expected row
    // shows the CSV does not keep this order: velocity 1145 comes after dram equivalent 2 3/4.
    for (const FieldSpec& f : kShotshellLoadLayout) shell.set_text(f, kShellTexts[i++]);
    // The load goes in record 2, after the header.
    write_shotshell_record(sg2, 2, shell);
  }

  void write_notes_and_setup() {
    // The notes file name is built from the key 94/11. The expected CSV calls the same function
    // instead of spelling out the name.
    RecordFile notes = open(range_note_file_name("94/11"), kRangeNoteRecordLength);
    RangeNoteRecord page;
    page.set_date(1, "05/06/97");
    // Entry 2 is left blank and does not appear in the export. Entry 3 has a note but no date, so
    // both of its date columns come out empty.
    page.set_note(1, "Group 1\", nice");
    page.set_note(3, "Windy");
    write_range_note_page(notes, 1, page);
    RecordFile setup = open(kSetupFileName, SetupRecord::kLength);
    SetupRecord s;
    s.set_text(setup_fields::kOwnerName, "Joe O'Neil");
    s.set_text(setup_fields::kState, "TX");
    s.set_text(setup_fields::kPrinterDevice, "LPT1:");
    // The setup is written as raw bytes into record 1, whose length is SetupRecord::kLength.
    setup.write(1, s.bytes);
  }

  // Twenty texts in shotshell layout order. The last one is empty and lands in the Not used
  // column. The quoted remark tests CSV quoting.
  static constexpr std::array<const char*, 20> kShellTexts{
      "03/04/96", "7",     "Remington 870", "Full",  "70",   "Win",  "209", "Lawrence", "7 1/2", "1 1/8",
      "WAA12",    "Hodgdon", "Clays",       "18.0",  "AA",   "#0",   "1145", "2 3/4",   "good, \"tight\"", ""};
};

// Exports everything once and compares each table as a whole, header row included, against values
// traced from the writers above.
TEST_F(ExportTest, EveryFieldComesBackFromTheCsvFiles) {
  write_firearms();
  write_equipment();
  write_loads();
  write_notes_and_setup();
  const auto before = snapshot();

  ASSERT_EQ(export_folder(), kExitDone) << errors_.str();
  EXPECT_EQ(errors_.str(), "");
  // The export only reads the data folder, so its files and their bytes must match the snapshot
  // taken before the run.
  EXPECT_EQ(snapshot(), before) << "the data folder changed";

  EXPECT_EQ(exported_csv("firearms.csv"),
            (CsvTable{{"Category", "File", "Record", "Make", "Model", "Serial number", "Caliber",
                       "Barrel length (in)", "Date purchased", "Date purchased (ISO)", "Purchase price",
                       "Accessories", "Note", "Replacement cost", "Deleted"},
                      {"Handguns", "HANDGUN.DAT", "1", "Colt Single Action Army", "", "", "", "", "", "", "-0.25", "",
                       "", "0", "no"},
                      {"Rifles", "RIFLE.DAT", "1", "Ruger", "M77, Mark II", "SN \"7\"", "30/06", "22", "1/2/1990",
                       "1990-01-02", "1250.5", "Scope \u00e9t\u00e9", "Line one", "1500.25", "no"},
                      {"Rifles", "RIFLE.DAT", "2", "DELETED RECORD", "", "", "", "", "", "", "0", "", "", "0",
                       "yes"}}));
  EXPECT_EQ(exported_csv("equipment.csv"),
            (CsvTable{{"Kind", "File", "Record", "Item", "Make", "Model or description", "Serial number", "Caliber",
                       "Cost"},
                      {"Reloading equipment", "RELOAD.ACC", "1", "Press", "RCBS", "Rock Chukr", "S-1", "", "199.99"},
                      // Text without a cost is an item too.
                      {"Reloading equipment", "RELOAD.ACC", "1", "Case Tumbler", "Lyman", "", "", "", "0"},
                      {"Die sets", "DIESET.ACC", "1", "Die Set 1", "Lee", "90", "", "308 Win", "30"},
                      {"Other accessories", "OTHER.ACC", "1", "Accessory 5", "", "Bench, \"heavy\"", "", "", "75.5"}}));

  const CsvTable cartridges = exported_csv("cartridge_loads.csv");
  // A header row and two loads: record 2 of PL3.LOD and record 2 of RL50.LOD.
  ASSERT_EQ(cartridges.size(), 3u);
  EXPECT_EQ(cartridges[0],
            (std::vector<std::string>{
                "Caliber", "File", "Record", "Date loaded", "Date loaded (ISO)", "Lot number", "Number of cases",
                "Brass maker", "Brass lot number", "Primer maker", "Primer lot number", "Primer type",
                "Primer number", "Bullet maker", "Bullet type", "Bullet weight (gr)", "Bullet lot number",
                "Powder maker", "Powder type", "Powder lot number", "Charge (gr)", "Maximum case length (in)",
                "Trim-to length (in)", "Overall length (in)", "Velocity (fps)", "Times fired", "Times trimmed",
                "Cases culled", "Short trim-to length", "Caliber name"}));
  // Record 2 of the file is the first load: Rec# 1 on the screens.
  EXPECT_EQ(cartridges[1],
            (std::vector<std::string>{"25 A.C.P", "PL3.LOD", "1", "01/02/95", "1995-01-02", "94-11-A", "100", "Win",
                                      "B1", "CCI", "P1", "Sm Pistol", "500", "Hornady", "FMJ", "50", "H1", "Hodgdon",
                                      "HP-38", "W1", "1.5", ".615", ".610", ".910", "800", "3", "1", "2", ".610",
                                      ""}));
  // Only a few columns of the headerless load are checked: 0 is the caliber, 1 the file, 5 the lot
  // number and 25 times fired.
  ASSERT_EQ(cartridges[2].size(), cartridges[0].size());
  EXPECT_EQ(cartridges[2][0], "30/06");
  EXPECT_EQ(cartridges[2][1], "RL50.LOD");
  EXPECT_EQ(cartridges[2][5], "X");
  EXPECT_EQ(cartridges[2][25], "0");

  const CsvTable shells = exported_csv("shotshell_loads.csv");
  // One header row and the one load; the gauge header is not a row.
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells[0],
            (std::vector<std::string>{"Gauge", "File", "Record", "Date loaded", "Date loaded (ISO)", "Load number",
                                      "Weapon patterned", "Choke", "Pattern (%)", "Primer maker", "Primer number",
                                      "Shot maker", "Shot size", "Shot weight (oz)", "Wad", "Powder maker",
                                      "Powder type", "Charge (gr)", "Hull", "Bushing number", "Dram equivalent",
                                      "Velocity (fps)", "Remarks", "Not used"}));
  EXPECT_EQ(shells[1],
            (std::vector<std::string>{"12 Gauge Shotgun Load", "SG2.LOD", "1", "03/04/96", "1996-03-04", "7",
                                      "Remington 870", "Full", "70", "Win", "209", "Lawrence", "7 1/2", "1 1/8",
                                      "WAA12", "Hodgdon", "Clays", "18.0", "AA", "#0", "2 3/4", "1145",
                                      "good, \"tight\"", ""}));

  const std::string notes_file = range_note_file_name("94/11");
  EXPECT_EQ(exported_csv("range_notes.csv"),
            (CsvTable{{"File key", "File", "Record", "Entry", "Note", "Date", "Date (ISO)"},
                      {"94/11", notes_file, "1", "1", "Group 1\", nice", "05/06/97", "1997-05-06"},
                      {"94/11", notes_file, "1", "3", "Windy", "", ""}}));

  // Setup goes to JSON, not CSV. An unset field such as city is present as an empty string, not
  // left out.
  const Json setup = Json::parse(exported("setup.json"));
  EXPECT_EQ(setup["setup"]["owner_name"], "Joe O'Neil");
  EXPECT_EQ(setup["setup"]["state"], "TX");
  EXPECT_EQ(setup["setup"]["printer_device"], "LPT1:");
  EXPECT_EQ(setup["setup"]["city"], "");
  // The summary counts data rows: three firearms, though the file holds four rows with its header.
  EXPECT_NE(said_.str().find("firearms.csv (3 rows)"), std::string::npos) << said_.str();
}

TEST_F(ExportTest, JsonHoldsTheSameContentWithTypedValues) {
  write_firearms();
  write_loads();
  ASSERT_EQ(export_folder(ExportFormat::kJson), kExitDone) << errors_.str();
  const Json firearms = Json::parse(exported("firearms.json"));
  ASSERT_EQ(firearms["firearms"].size(), 3u);
  const Json& ruger = firearms["firearms"][1];
  EXPECT_EQ(ruger["make"], "Ruger");
  EXPECT_EQ(ruger["serial_number"], "SN \"7\"");
  EXPECT_EQ(ruger["accessories"], "Scope \u00e9t\u00e9");
  EXPECT_EQ(ruger["purchase_price"].dump(), "1250.5");
  EXPECT_EQ(ruger["replacement_cost"].dump(), "1500.25");
  EXPECT_EQ(ruger["record"], 1);
  EXPECT_EQ(firearms["firearms"][2]["deleted"], true);
  EXPECT_EQ(firearms["firearms"][0]["purchase_price"].dump(), "-0.25");
  const Json loads = Json::parse(exported("cartridge_loads.json"));
  EXPECT_EQ(loads["cartridge_loads"][0]["times_fired"], 3);
  EXPECT_EQ(loads["cartridge_loads"][0]["caliber"], "25 A.C.P");
  // Empty tables are still whole documents.
  EXPECT_EQ(Json::parse(exported("equipment.json")), Json::parse(R"({"equipment": []})"));
}

// A folder in place of SHOTGUN.DAT is named in errors and gives kExitOdd; run_check gives
// kExitTrouble for the same kind of file. The other files still export, and setup.json is written
// even though this test writes no setup.
TEST_F(ExportTest, AnUnreadableFileIsNamedAndTheRestIsExported) {
  write_firearms();
  std::filesystem::create_directory(data("SHOTGUN.DAT"));  // cannot be read as a file, even by root
  EXPECT_EQ(export_folder(), kExitOdd);
  EXPECT_NE(errors_.str().find("SHOTGUN.DAT: cannot be read (not a regular file: a folder); left out\n"),
            std::string::npos)
      << errors_.str();
  // A header row and the three firearm rows.
  EXPECT_EQ(exported_csv("firearms.csv").size(), 4u);
  EXPECT_TRUE(std::filesystem::exists(out_ / "setup.json"));
}

TEST_F(ExportTest, AReadOnlyFolderExportsAndNothingIsCreatedInIt) {
  write_firearms();
  // Write permission is taken from the data folder. TearDown adds the owner permissions back so
  // the folder can be removed.
  std::filesystem::permissions(data_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  const auto before = snapshot();
  ASSERT_EQ(export_folder(), kExitDone) << errors_.str();
  // The screens' way of reading would have created the missing files here
  // where the folder allows it (as it does for root).
  EXPECT_EQ(snapshot(), before);
  // SHOTGUN.DAT was never written, and the export must not create it.
  EXPECT_FALSE(std::filesystem::exists(data("SHOTGUN.DAT")));
  EXPECT_EQ(exported_csv("firearms.csv").size(), 4u);
}

TEST_F(ExportTest, NeverWritesOverAnExistingFile) {
  // A file already in out/ makes the export stop with kExitTrouble, and that file keeps its
  // contents.
  write_firearms();
  std::filesystem::create_directory(out_);
  {
    std::ofstream keep(out_ / "firearms.csv");
    keep << "mine";
  }
  EXPECT_EQ(export_folder(), kExitTrouble);
  EXPECT_EQ(exported("firearms.csv"), "mine");
  EXPECT_NE(errors_.str().find("firearms.csv: already exists; nothing was written"), std::string::npos)
      << errors_.str();
  // Nothing else was written, and no hidden folder stays behind.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(out_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"firearms.csv"});
}

}  // namespace
}  // namespace brax
