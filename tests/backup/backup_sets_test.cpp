/*
 * Drives the backup-set calls against a scratch data folder. make_backup_set copies the data files
 * into a named folder under backups/ with SHA256SUMS and SIZES, verify_backup_set checks a set
 * against that manifest, and list_backup_sets and find_backup_set read sets back. Before each test
 * the fixture fills the folder with six data files and three files that must be skipped. The tests
 * then tamper with sets to check how faults are reported and refused, and sets_to_keep is tested
 * on its own.
 */
#include "backup/backup_sets.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "backup/backup_fixture.h"
#include "backup/restore_set.h"

namespace brax {
namespace {

using namespace brax::testing;

// A folder holding every kind of data file, and files that are not data.
struct DataFolderTest : ::testing::Test {
  ScratchDir dir{"brax-backup"};
  std::string folder = dir.path().string();
  fs::path backups = dir.path() / "backups";

  void SetUp() override {
    // Two 220-byte records make 440 bytes, the first term of the sum checked against the listing.
    put(dir.path() / "RIFLE.DAT", firearm_bytes("Ruger", "10/22", "A1") + firearm_bytes("Colt", "AR", "B2"));
    put(dir.path() / "OTHER.ACC", std::string(704, 'x'));
    put(dir.path() / "PL3.LOD", std::string(302 * 2, '\1'));
    put(dir.path() / "SG2.LOD", std::string(24 + 259, '\2'));
    put(dir.path() / "LOT 7.RNG", std::string(290, 'n'));
    put(dir.path() / "SETUP.INF", std::string(196, 's'));
    // TEMP.DAT, notes.txt and PLX.LOD look like data but are not, so a set that copied them would
    // hold more than six files.
    put(dir.path() / "TEMP.DAT", "scratch\n");
    put(dir.path() / "notes.txt", "mine\n");
    put(dir.path() / "PLX.LOD", "not a load file\n");
  }
};

// Kept sorted, as names_in returns names, so it can be compared with a set's listing once the two
// manifest files are added.
const std::vector<std::string> kDataFiles{"LOT 7.RNG", "OTHER.ACC", "PL3.LOD", "RIFLE.DAT", "SETUP.INF", "SG2.LOD"};

TEST_F(DataFolderTest, ASetHoldsTheDataFilesByteForByteAndSha256sumChecksIt) {
  BackupOptions options;
  // A fixed clock makes the set's name repeatable.
  options.now = 1'800'000'000;
  const BackupResult made = make_backup_set(folder, "a test", options);
  ASSERT_TRUE(made.made) << made.error;
  EXPECT_EQ(made.files, 6);
  const fs::path set = backups / made.set;
  std::vector<std::string> expected = kDataFiles;
  expected.push_back("SHA256SUMS");
  expected.push_back("SIZES");
  std::sort(expected.begin(), expected.end());
  // The expected listing is six copies plus SHA256SUMS and SIZES, eight names, with none of the
  // three non-data files.
  EXPECT_EQ(names_in(set), expected);
  for (const std::string& f : kDataFiles) EXPECT_EQ(slurp(set / f), slurp(dir.path() / f)) << f;
  // Nothing else was left in backups/: no hidden folder, no part file.
  EXPECT_EQ(names_in(backups), std::vector<std::string>{made.set});
  // The manifest is one a user checks with the system's own tool.
  EXPECT_EQ(std::system(("cd " + shell_quote(set.string()) + " && sha256sum --quiet --strict -c SHA256SUMS").c_str()), 0);
  EXPECT_TRUE(verify_backup_set(set.string()).ok());

  const auto sets = list_backup_sets(folder);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].name, made.set);
  EXPECT_EQ(sets[0].files, 6);
  EXPECT_EQ(sets[0].reason, "a test");
  // 440 + 704 + 604 + 283 + 290 + 196 = 2517, the six data files' sizes, and the other three files
  // add nothing.
  EXPECT_EQ(sets[0].bytes, 440 + 704 + 604 + 283 + 290 + 196);
}

// With only non-data files left, no set is made, the error is empty and backups/ is not even
// created.
TEST_F(DataFolderTest, AFolderWithoutDataFilesMakesNoSet) {
  for (const std::string& f : kDataFiles) fs::remove(dir.path() / f);
  const BackupResult made = make_backup_set(folder, "a test");
  EXPECT_FALSE(made.made);
  EXPECT_EQ(made.error, "");
  EXPECT_FALSE(fs::exists(backups));
}

// Both calls see the same clock, so the second name gets a -2 suffix, and the listing still puts
// the later set first.
TEST_F(DataFolderTest, SetsMadeInTheSameSecondGetTheirOwnNamesNewestFirst) {
  BackupOptions options;
  options.now = 1'800'000'000;
  const auto a = make_backup_set(folder, "one", options);
  const auto b = make_backup_set(folder, "two", options);
  ASSERT_TRUE(a.made && b.made);
  EXPECT_EQ(b.set, a.set + "-2");
  const auto sets = list_backup_sets(folder);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].name, b.set);
  EXPECT_EQ(sets[1].name, a.set);
}

TEST_F(DataFolderTest, AnUnfinishedSetIsNeverListedAndTheNextSetRemovesIt) {
  // What a kill while copying leaves: a hidden folder with some copies and
  // no manifest; and a folder named like a set whose manifest never came.
  fs::create_directories(backups / ".unfinished-2027-01-15_080000");
  put(backups / ".unfinished-2027-01-15_080000" / "RIFLE.DAT", "half");
  fs::create_directories(backups / "2027-01-15_080001");
  put(backups / "2027-01-15_080001" / "RIFLE.DAT", "no manifest");
  // Neither the hidden folder nor the folder lacking a manifest counts as a set.
  EXPECT_TRUE(list_backup_sets(folder).empty());
  const BackupResult made = make_backup_set(folder, "next run");
  ASSERT_TRUE(made.made);
  // The next set removes the hidden folder, while the manifest-less folder with a set's name stays
  // on disk and stays unlisted.
  std::vector<std::string> left{"2027-01-15_080001", made.set};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(names_in(backups), left);
  ASSERT_EQ(list_backup_sets(folder).size(), 1u);
}

TEST_F(DataFolderTest, VerifyNamesEveryFileThatNoLongerMatches) {
  const BackupResult made = make_backup_set(folder, "a test");
  ASSERT_TRUE(made.made);
  const fs::path set = backups / made.set;
  std::string rifle = slurp(set / "RIFLE.DAT");
  // Offset 30 falls in the first record's model field, and one flipped bit keeps the size, so only
  // the hash catches it.
  rifle[30] ^= 1;
  put(set / "RIFLE.DAT", rifle);
  // Dropping one byte gives 603 against the recorded 604 and a different hash, so this file yields
  // two problems.
  put(set / "PL3.LOD", slurp(set / "PL3.LOD").substr(1));
  fs::remove(set / "SETUP.INF");
  const VerifyResult result = verify_backup_set(set.string());
  EXPECT_EQ(result.problems, (std::vector<std::string>{
                                 "PL3.LOD: 603 bytes, the set says 604",
                                 "PL3.LOD: its bytes differ from the manifest",
                                 "RIFLE.DAT: its bytes differ from the manifest",
                                 "SETUP.INF: missing",
                             }));
}

TEST_F(DataFolderTest, AManifestNamingAFileOutsideTheSetIsRefused) {
  const BackupResult made = make_backup_set(folder, "a test");
  ASSERT_TRUE(made.made);
  const fs::path set = backups / made.set;
  // The added manifest line names a path that climbs out of the set, and the name alone must be
  // rejected.
  put(set / "SHA256SUMS", slurp(set / "SHA256SUMS") + std::string(64, '0') + "  ../../RIFLE.DAT\n");
  const VerifyResult result = verify_backup_set(set.string());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.problems[0], "SHA256SUMS: \"../../RIFLE.DAT\" is not a data file's name");
  const auto listed = find_backup_set(folder, made.set);
  ASSERT_TRUE(listed);
  // A set whose manifest fails is not restored, and the target folder is not even created.
  const RestoreResult restored = restore_backup_set(*listed, (dir.path() / "out").string());
  EXPECT_FALSE(restored.ok());
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
  // A set name with a parent step is not found.
  EXPECT_FALSE(find_backup_set(folder, "../" + made.set));
}

// Null or text that is not a whole number in range gives 10, and 0 is taken as given.
TEST(BackupSetting, BraxBackupsTakesAWholeNumberElseTheDefault) {
  EXPECT_EQ(sets_to_keep(nullptr), 10);
  EXPECT_EQ(sets_to_keep("0"), 0);
  EXPECT_EQ(sets_to_keep("25"), 25);
  for (const char* odd : {"", "-1", "ten", "3x", "99999999999"}) EXPECT_EQ(sets_to_keep(odd), 10) << odd;
}

}  // namespace
}  // namespace brax
