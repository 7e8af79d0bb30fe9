/*
 * Round trips through a set: the fixture builds four data files in a guns subfolder, make_set
 * takes a set of them, and the tests edit the data and compare it with the bytes saved before.
 * diff_data_copies takes two pairs of a folder and its file names, so one call compares a set with
 * the live folder or two sets with each other. A set's names come from verify_backup_set, and the
 * restore calls are checked byte for byte.
 */
#include <gtest/gtest.h>

#include "backup/backup_fixture.h"
#include "backup/backup_sets.h"
#include "backup/data_files.h"
#include "backup/diff_sets.h"
#include "backup/restore_set.h"

namespace brax {
namespace {

using namespace brax::testing;

struct RoundTrip : ::testing::Test {
  ScratchDir dir{"brax-restore"};
  // The data sits one level down, so a restore into a new folder lands beside it in the scratch
  // folder, not inside it.
  std::string folder = (dir.path() / "guns").string();
  fs::path data = dir.path() / "guns";
  std::string rifle_before, setup_before, gauge_before;

  void SetUp() override {
    fs::create_directories(data);
    rifle_before = firearm_bytes("Ruger", "10/22", "A1") + firearm_bytes("Colt", "AR", "B2") +
                   firearm_bytes("Remington", "700", "C3");
    // 35 + 40 + 40 + 81 = 196 bytes, one record whose address field starts at offset 75.
    setup_before = padded("Pat Owner", 35) + std::string(40, '\0') + padded("1 Main St", 40) + padded("", 81);
    // Two 259-byte records, and the first 24 bytes of record 1 are the gauge title.
    gauge_before = padded("12 Gauge", 24) + std::string(259 * 2 - 24, 'g');
    put(data / "RIFLE.DAT", rifle_before);
    put(data / "SETUP.INF", setup_before);
    put(data / "SG1.LOD", gauge_before);
    put(data / "RELOAD.ACC", std::string(704, ' '));
  }

  BackupSet make_set() {
    const BackupResult made = make_backup_set(folder, "a test");
    EXPECT_TRUE(made.made) << made.error;
    // Returns the set as the listing reads it, including its path and reason.
    return *find_backup_set(folder, made.set);
  }

  DiffResult diff_with_now(const BackupSet& set) {
    // The set's side lists the files its manifest names, and the other side lists the data files
    // in the folder now.
    return diff_data_copies({set.path, verify_backup_set(set.path).names}, {folder, list_data_files(folder)});
  }
};

// The mistakes a user makes: a record edited, one deleted, one added, the
// owner changed, a file gone. diff names each record and field, and an
// in-place restore brings every byte back.
TEST_F(RoundTrip, DiffNamesTheChangedRecordsAndFieldsAndRestoreBringsEveryByteBack) {
  const BackupSet set = make_set();
  std::string rifle = rifle_before;
  // Offset 220 starts record 2, and 44 bytes cover its 24-byte make and 20-byte model.
  rifle.replace(220, 44, firearm_bytes("Kimber", "M4", "Z9").substr(0, 44));  // make + model
  // Record 3 gets new make text, which diff reports as a changed make, not a removal.
  rifle.replace(440, 24, padded("DELETED RECORD", 24));
  rifle += firearm_bytes("Savage", "110", "D4");
  put(data / "RIFLE.DAT", rifle);
  std::string setup = setup_before;
  setup.replace(75, 9, "2 Side Rd");
  put(data / "SETUP.INF", setup);
  std::string gauge = gauge_before;
  gauge.replace(0, 8, "20 Gauge");
  // Byte 30 of record 2 is reported as the weapon patterned field.
  gauge[259 + 30] = 'h';
  put(data / "SG1.LOD", gauge);
  put(data / "PL4.LOD", std::string(302, 'p'));
  std::string page(704, ' ');
  page[40] = 'R';   // the scale's make
  page[170] = 'x';  // the unused fifth slot
  put(data / "RELOAD.ACC", page);

  // Lines come in file-name order, then record order, with RELOAD.ACC counted in pages and bytes
  // outside named fields reported as other bytes.
  EXPECT_EQ(diff_with_now(set).lines, (std::vector<std::string>{
                                          "PL4.LOD: added",
                                          "RELOAD.ACC page 1: make 2, other bytes",
                                          "RIFLE.DAT record 2: make, model",
                                          "RIFLE.DAT record 3: make",
                                          "RIFLE.DAT record 4: added",
                                          "SETUP.INF record 1: address",
                                          "SG1.LOD record 1: gauge title",
                                          "SG1.LOD record 2: weapon patterned",
                                      }));

  // Every file in the set is written back, while PL4.LOD, which the set lacks, is kept and
  // reported in left_alone.
  const RestoreResult restored = restore_backup_set_in_place(folder, set, {});
  ASSERT_TRUE(restored.ok()) << restored.error;
  EXPECT_EQ(restored.left_alone, std::vector<std::string>{"PL4.LOD"});
  EXPECT_EQ(slurp(data / "RIFLE.DAT"), rifle_before);
  EXPECT_EQ(slurp(data / "SETUP.INF"), setup_before);
  EXPECT_EQ(slurp(data / "SG1.LOD"), gauge_before);
  // After the restore, only the added file still differs from the set.
  EXPECT_TRUE(diff_with_now(set).lines == std::vector<std::string>{"PL4.LOD: added"});
  // The state before the restore is a set of its own: undoing the restore.
  const auto before = find_backup_set(folder, restored.before);
  ASSERT_TRUE(before);
  EXPECT_EQ(slurp(fs::path(before->path) / "RIFLE.DAT"), rifle);
  EXPECT_EQ(before->reason, "before restoring " + set.name);
  // No part file is left in the data folder.
  EXPECT_EQ(names_in(data), (std::vector<std::string>{"PL4.LOD", "RELOAD.ACC", "RIFLE.DAT", "SETUP.INF", "SG1.LOD", "backups"}));
}

TEST_F(RoundTrip, ARestoreIntoANewFolderLeavesTheDataFolderAlone) {
  const BackupSet set = make_set();
  put(data / "RIFLE.DAT", firearm_bytes("Changed", "", ""));
  const fs::path to = dir.path() / ("restored-" + set.name);
  // The default target is restored- plus the set's name, placed beside the data folder.
  EXPECT_EQ(default_restore_folder(folder, set.name), to.string());
  const RestoreResult restored = restore_backup_set(set, to.string());
  ASSERT_TRUE(restored.ok()) << restored.error;
  EXPECT_EQ(slurp(to / "RIFLE.DAT"), rifle_before);
  EXPECT_EQ(slurp(to / "SG1.LOD"), gauge_before);
  EXPECT_EQ(slurp(data / "RIFLE.DAT"), firearm_bytes("Changed", "", ""));
  // Never over files already there.
  const RestoreResult again = restore_backup_set(set, to.string());
  EXPECT_FALSE(again.ok());
  EXPECT_NE(again.error.find("already exists"), std::string::npos) << again.error;
}

TEST_F(RoundTrip, TwoSetsCompareWithEachOther) {
  const BackupSet first = make_set();
  // Only two of the three records are kept, 440 bytes.
  put(data / "RIFLE.DAT", rifle_before.substr(0, 440));
  fs::remove(data / "SETUP.INF");
  const BackupSet second = make_set();
  const DiffResult diff = diff_data_copies({first.path, verify_backup_set(first.path).names},
                                           {second.path, verify_backup_set(second.path).names});
  // A shortened file shows up as removed records, and a deleted file as removed.
  EXPECT_EQ(diff.lines, (std::vector<std::string>{"RIFLE.DAT record 3: removed", "SETUP.INF: removed"}));
  EXPECT_TRUE(diff.problems.empty());
}

}  // namespace
}  // namespace brax
