// The main program's automatic set, through the App's open-file table as
// the screens write: made once, before the first write that changes a
// data file, and an alert when it cannot be made.
#include "shell/automatic_backup.h"

#include "backup/backup_fixture.h"
#include "backup/backup_sets.h"
#include "screens/screen_fixture.h"

namespace brax {
namespace {

using namespace brax::testing;

// Runs through the App's file table the way the screens do, with backup sets read from the working
// directory.
class AutomaticBackupTest : public ScreenTest {
 protected:
  // Slot 1 is opened, written and closed again each time, so every write passes through the table
  // as a screen's would.
  void write_record(int number, const std::string& name, int length, const std::string& bytes) {
    RecordFile& file = app.files.open(1, name, length);
    file.write(number, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    app.files.close_all_files();
  }
  std::vector<BackupSet> sets() { return list_backup_sets("."); }
};

// Rewriting identical bytes, writing the scratch file and creating an empty file make no set and
// no folder. The first real change makes one set: RIFLE.DAT as it was, HANDGUN.DAT empty and
// TEMP.DAT left out. The second change adds no further set.
TEST_F(AutomaticBackupTest, OneSetBeforeTheFirstChangeOfADataFileHoldingTheFilesAsTheyWere) {
  const std::string ruger = firearm_bytes("Ruger", "10/22", "A1");
  write_bytes("RIFLE.DAT", ruger);
  make_backup_before_first_change(app, 10);
  // Writing back what is there, the scratch file, a new empty file: no set.
  write_record(1, "RIFLE.DAT", 220, ruger);
  write_record(1, "TEMP.DAT", 10, "0123456789");
  app.files.open(2, "HANDGUN.DAT", 220);
  app.files.close_all_files();
  EXPECT_TRUE(sets().empty());
  EXPECT_FALSE(file_exists("backups"));

  write_record(1, "RIFLE.DAT", 220, firearm_bytes("Colt", "AR", "B2"));
  write_record(2, "RIFLE.DAT", 220, firearm_bytes("Savage", "110", "C3"));
  const auto made = sets();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(read_bytes(made[0].path + "/RIFLE.DAT"), ruger);
  EXPECT_EQ(read_bytes(made[0].path + "/HANDGUN.DAT"), "");
  EXPECT_FALSE(file_exists(made[0].path + "/TEMP.DAT"));
  EXPECT_EQ(made[0].reason, "before the first change in brax31s");
  EXPECT_EQ(read_bytes("RIFLE.DAT"), firearm_bytes("Colt", "AR", "B2") + firearm_bytes("Savage", "110", "C3"));
}

TEST_F(AutomaticBackupTest, ASetThatCannotBeMadeIsSaidOnceAndTheWriteGoesOn) {
  write_bytes("RIFLE.DAT", firearm_bytes("Ruger", "10/22", "A1"));
  // A plain file named backups keeps the folder from being made.
  write_bytes("backups", "a file where the folder would be");
  make_backup_before_first_change(app, 10);
  // The alert is expected once, during the first changing write, and Enter dismisses it.
  term.then([&] {
        EXPECT_TRUE(term.shows("No backup could be made: backups/: path not found."));
        EXPECT_TRUE(term.shows("Your changes are saved without one."));
      })
      .keys({kKeyEnter});
  ASSERT_TRUE(run([&](App&) {
    write_record(1, "RIFLE.DAT", 220, firearm_bytes("Colt", "AR", "B2"));
    write_record(1, "SETUP.INF", 196, std::string(196, 's'));
  }));
  // The alert is gone after the run, and both files hold their new bytes while the blocking file
  // is left unchanged.
  EXPECT_FALSE(term.shows("No backup could be made"));
  EXPECT_EQ(read_bytes("RIFLE.DAT"), firearm_bytes("Colt", "AR", "B2"));
  EXPECT_EQ(read_bytes("SETUP.INF"), std::string(196, 's'));
  EXPECT_EQ(read_bytes("backups"), "a file where the folder would be");
}

TEST_F(AutomaticBackupTest, NoneAtAllWhenTurnedOff) {
  write_bytes("RIFLE.DAT", firearm_bytes("Ruger", "10/22", "A1"));
  // A value of 0 turns the automatic set off, so a changing write makes no backups folder.
  make_backup_before_first_change(app, 0);
  write_record(1, "RIFLE.DAT", 220, firearm_bytes("Colt", "AR", "B2"));
  EXPECT_FALSE(file_exists("backups"));
}

}  // namespace
}  // namespace brax
