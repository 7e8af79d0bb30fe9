// --check over a table of odd (and of normal) data files: its exit status,
// the line it writes for each, and that it changes nothing.
#include <gtest/gtest.h>

#include "records/equipment_page.h"
#include "export/export_fixture.h"
#include "records/firearm_record.h"
#include "records/caliber_catalogue.h"
#include "records/gauge_catalogue.h"
#include "records/setup_record.h"

namespace brax {
namespace {

// Copies a record's raw byte array into a string, so any record type with a `bytes` container can
// be written as file content and joined with other records.
template <class Record>
std::string bytes_of(const Record& r) {
  return {reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()};
}

// A firearm record with only its make set. It is 220 bytes long: the expected report for one of
// these plus 100 stray bytes is 320 bytes, "100 of 220".
std::string firearm(std::string_view make) {
  FirearmRecord r;
  r.set_make(make);
  return bytes_of(r);
}
// A firearm record after mark_deleted, with nothing else set. The check lists such slots but does
// not count them as odd.
std::string deleted_firearm() {
  FirearmRecord r;
  r.mark_deleted();
  return bytes_of(r);
}
// One cartridge load with a lot number and a times-fired count. The count is the field that the
// range case checks.
std::string cartridge_load(std::int32_t times_fired) {
  CartridgeLoadRecord r;
  r.set_text(cartridge_field::kMyLot, "A1");
  r.set_int32(cartridge_field::kTimesFired, times_fired);
  return bytes_of(r);
}
// Headers for the files these cases use. The catalogue index is zero-based and the file number
// one-based, so index 2 goes with PL3.LOD and index 1 with SG2.LOD.
const std::string kPl3Header = bytes_of(caliber_header(kHandgunCalibers[2]));
const std::string kSg2Header = bytes_of(gauge_header(kGauges[1]));
// A shotshell load with only its load number set. It is placed after a header, or after a run of
// bytes the length of a header.
std::string shotshell_load() {
  ShotshellLoadRecord r;
  r.set_text(shotshell_field::kLoadNumber, "7");
  return bytes_of(r);
}
// Joins n copies of s. An n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One parameter row: the files to write into the data folder, the exit status run_check must
// return, and substrings to find in what it wrote. Because only substrings are checked, the order
// of lines and any extra lines do not matter.
struct CheckCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  int status;
  std::vector<std::string> lines;  // each must appear in the report
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

// ExportFolder supplies the private data folder, put, snapshot and check_folder.
// WithParamInterface feeds one CheckCase to each instance.
class CheckTest : public testing::ExportFolder, public ::testing::WithParamInterface<CheckCase> {};

// The snapshot is taken after the files are written and before the check runs. Any file the check
// creates, changes or removes therefore fails the last expectation.
TEST_P(CheckTest, ReportsWhatIsOddAndChangesNothing) {
  const CheckCase& c = GetParam();
  for (const auto& [name, bytes] : c.files) put(name, bytes);
  const auto before = snapshot();
  EXPECT_EQ(check_folder(), c.status) << said_.str() << errors_.str();
  // Both streams are searched as one text, because a case does not say which stream its line goes
  // to.
  const std::string told = said_.str() + errors_.str();
  for (const std::string& line : c.lines) EXPECT_NE(told.find(line), std::string::npos) << told;
  EXPECT_EQ(snapshot(), before) << "--check changed the folder";
}

// Built once by a lambda that is called at once. Only the press make and cost are set, so every
// other field, serial numbers included, stays zero bytes and must still count as normal.
const std::string kReloadPage = [] {
  EquipmentPage p;  // a page as the entry screen makes it: serial numbers zero bytes
  p.set_text(equipment_field::kPress.make, "RCBS");
  p.set_money(equipment_field::kPress.cost, Money::from_dollars(100));
  return bytes_of(p);
}();

// Tests are named by index, because gtest names may not hold the spaces in `what`. Report record
// numbers count the header slot: the -1 load is record 2, the 10000 load record 3, and 9999 is the
// top of the range. For the shotshell cases, 718 less 200 trailing bytes and 259 for the load
// leaves 259, so the header plus 235 spaces fill exactly the first slot. 200 of 259 is more than
// half, so that load is shown. 50 of 259 is not. The repeated 0x07 is listed once.
INSTANTIATE_TEST_SUITE_P(
    OddFiles, CheckTest,
    ::testing::Values(
        CheckCase{"an empty folder", {}, kExitOdd, {"brax-export: no BRAX data files in "}},
        CheckCase{"a folder of other files", {{"notes.txt", "x"}, {"PLX.LOD", "x"}}, kExitOdd,
                  {"brax-export: no BRAX data files in "}},
        CheckCase{"files as the program writes them, zero-byte fields included",
                  {{"RIFLE.DAT", firearm("Ruger")},
                   {"RELOAD.ACC", kReloadPage},
                   {"PL3.LOD", kPl3Header + cartridge_load(5)},
                   {"SG2.LOD", kSg2Header},
                   {"SETUP.INF", std::string(196, '\0')},
                   {"94-11-A.RNG", std::string(290, '\0')}},
                  kExitDone,
                  {"nothing odd"}},
        CheckCase{"a firearm record cut short",
                  {{"RIFLE.DAT", firearm("Ruger") + std::string(100, 'x')}},
                  kExitOdd,
                  {"RIFLE.DAT: 320 bytes: the last record is cut short (100 of 220 bytes); the program does not "
                   "count it"}},
        CheckCase{"a deleted slot is listed, not odd",
                  {{"HANDGUN.DAT", firearm("Colt") + deleted_firearm()}},
                  kExitDone,
                  {"HANDGUN.DAT: record 2 is a deleted record", "nothing odd"}},
        CheckCase{"many deleted slots: the first few, then a count",
                  {{"SHOTGUN.DAT", repeat(deleted_firearm(), 12)}},
                  kExitDone,
                  {"record 10 is a deleted record", "SHOTGUN.DAT: ... and 2 more like the above"}},
        CheckCase{"an equipment page cut short",
                  {{"DIESET.ACC", std::string(704 + 296, '\0')}},
                  kExitOdd,
                  {"DIESET.ACC: 1000 bytes: the last page is cut short (296 of 704 bytes)"}},
        CheckCase{"a cartridge load file without its header",
                  {{"PL3.LOD", std::string(302, '\0') + cartridge_load(1)}},
                  kExitOdd,
                  {"PL3.LOD: no caliber header", "the export names it \"25 A.C.P\""}},
        CheckCase{"a cartridge load file shorter than its header",
                  {{"RL50.LOD", std::string(100, ' ')}},
                  kExitOdd,
                  {"RL50.LOD: 100 bytes: the last record is cut short", "RL50.LOD: no caliber header",
                   "\"30/06\""}},
        CheckCase{"a shotshell file without its header",
                  {{"SG2.LOD", std::string(259, '\0') + shotshell_load()}},
                  kExitOdd,
                  {"SG2.LOD: no gauge header", "\"12 Gauge Shotgun Load\""}},
        CheckCase{"a shotshell load cut short by less than half: shown",
                  {{"SG2.LOD", kSg2Header + std::string(235, ' ') + shotshell_load() + std::string(200, ' ')}},
                  kExitOdd,
                  {"SG2.LOD: 718 bytes: the last load is cut short (200 of 259 bytes); the browser and the export "
                   "show it"}},
        CheckCase{"a shotshell load cut short by more than half: left out",
                  {{"SG2.LOD", kSg2Header + std::string(235, ' ') + shotshell_load() + std::string(50, ' ')}},
                  kExitOdd,
                  {"(50 of 259 bytes); the browser and the export leave it out"}},
        CheckCase{"counts out of range",
                  {{"PL3.LOD", kPl3Header + cartridge_load(-1) + cartridge_load(10000) + cartridge_load(9999)}},
                  kExitOdd,
                  {"PL3.LOD: record 2, times fired: -1 is out of range (0 to 9999)",
                   "PL3.LOD: record 3, times fired: 10000 is out of range"}},
        CheckCase{"control bytes in a text field",
                  {{"RIFLE.DAT", firearm("Col\x07t\x1b\x07")}},
                  kExitOdd,
                  {"RIFLE.DAT: record 1, make: control bytes 0x07 0x1B; up to the first zero byte the screens "
                   "show them as code page 437 symbols"}},
        CheckCase{"control bytes after a zero byte: hidden on screen, but printed",
                  {{"RIFLE.DAT", firearm(std::string("Colt\0\x0c", 6))}},
                  kExitOdd,
                  {"RIFLE.DAT: record 1, make: control bytes 0x0C"}},
        CheckCase{"a range-notes page cut short",
                  {{"94-11-A.RNG", std::string(300, '\0')}},
                  kExitOdd,
                  {"94-11-A.RNG: 300 bytes: the last page is cut short (10 of 290 bytes)"}},
        CheckCase{"a setup cut short",
                  {{"SETUP.INF", std::string(100, ' ')}},
                  kExitOdd,
                  {"SETUP.INF: 100 bytes: the record is cut short"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return "case" + std::to_string(info.index); });

using CheckFolder = testing::ExportFolder;

// A folder named RIFLE.DAT cannot be read as a file, and that raises the status to kExitTrouble.
// The check still goes on to HANDGUN.DAT, whose 221 bytes are one 220-byte record plus one stray
// byte.
TEST_F(CheckFolder, AnUnreadableFileIsNamedAndTheRestChecked) {
  std::filesystem::create_directory(data("RIFLE.DAT"));
  put("HANDGUN.DAT", firearm("Colt") + "x");
  EXPECT_EQ(check_folder(), kExitTrouble);
  EXPECT_NE(said_.str().find("RIFLE.DAT: cannot be read (not a regular file: a folder)"), std::string::npos)
      << said_.str();
  EXPECT_NE(said_.str().find("HANDGUN.DAT: 221 bytes"), std::string::npos) << said_.str();
}

}  // namespace
}  // namespace brax
