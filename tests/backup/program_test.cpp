// brax-backup itself: its commands, exit statuses and the folder lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "backup/backup_fixture.h"
#include "backup/backup_sets.h"

namespace brax {
namespace {

using namespace brax::testing;

// One run of a program: its exit status, or -1 when it did not exit normally, and everything it
// printed.
struct Ran {
  int status;
  std::string out;  // standard output and error together
};

// Runs the binary through the shell with args pasted in unchanged, so callers quote paths, and
// stderr is folded into the captured text.
Ran brax_backup(const std::string& args) {
  const std::string command = shell_quote(BRAX_BACKUP_PATH) + " " + args + " 2>&1";
  FILE* p = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  const int status = ::pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// folder is stored already shell-quoted because every command line below splices it in directly.
struct BraxBackupProgram : ::testing::Test {
  ScratchDir dir{"brax-backup-program"};
  std::string folder = shell_quote(dir.path().string());
  void SetUp() override {
    // 440 bytes of records plus the 196-byte SETUP.INF give the 636 B that the create message
    // reports.
    put(dir.path() / "RIFLE.DAT", firearm_bytes("Ruger", "10/22", "A1") + firearm_bytes("Colt", "AR", "B2"));
    put(dir.path() / "SETUP.INF", std::string(196, ' '));
  }
};

TEST_F(BraxBackupProgram, CreateListVerifyDiffAndRestoreInPlace) {
  // A bare folder argument makes a set, the same as the create command below.
  const Ran made = brax_backup(folder);
  ASSERT_EQ(made.status, 0) << made.out;
  const auto sets = list_backup_sets(dir.path().string());
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(made.out, "Made backups/" + sets[0].name + ": 2 files, 636 B\n");
  const std::string set = sets[0].name;

  const Ran listed = brax_backup("list " + folder);
  EXPECT_EQ(listed.status, 0);
  EXPECT_NE(listed.out.find(set), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("2 files"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("verifies"), std::string::npos) << listed.out;

  // With the data unchanged, diff exits 0.
  EXPECT_EQ(brax_backup("--folder " + folder + " diff " + set).status, 0);
  // Only record 2's model and serial change, so diff exits 1 and names just those two fields.
  put(dir.path() / "RIFLE.DAT", firearm_bytes("Ruger", "10/22", "A1") + firearm_bytes("Colt", "M4", "X9"));
  const Ran diff = brax_backup("--folder " + folder + " diff " + set);
  EXPECT_EQ(diff.status, 1);
  EXPECT_EQ(diff.out, "RIFLE.DAT record 2: model, serial number\n");

  // Restoring in place first saves the current data as a set of its own, which is why two sets are
  // listed afterwards.
  const Ran restored = brax_backup("--folder " + folder + " restore --in-place " + set);
  ASSERT_EQ(restored.status, 0) << restored.out;
  EXPECT_EQ(slurp(dir.path() / "RIFLE.DAT"), firearm_bytes("Ruger", "10/22", "A1") + firearm_bytes("Colt", "AR", "B2"));
  EXPECT_EQ(list_backup_sets(dir.path().string()).size(), 2u);

  // A changed copy in the set: verify and list say so with status 1.
  put(fs::path(sets[0].path) / "SETUP.INF", std::string(196, 'x'));
  // sets[0] still refers to the first set, because the list was taken before the restore added
  // one.
  const Ran verified = brax_backup("--folder " + folder + " verify " + set);
  EXPECT_EQ(verified.status, 1);
  EXPECT_EQ(verified.out, set + ": SETUP.INF: its bytes differ from the manifest\n");
  // list checks each set as well and exits 1 when one fails.
  EXPECT_EQ(brax_backup("list " + folder).status, 1);
}

TEST_F(BraxBackupProgram, CreateAndRestoreInPlaceAreRefusedWhileTheFolderIsOpen) {
  // An exclusive flock on the folder directory is what the program finds when the folder is open
  // elsewhere.
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const Ran refused = brax_backup("create " + folder);
  ::close(fd);
  // The program refuses with status 2, names this test's process as the holder and creates no
  // backups/ folder.
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("is already open in"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find("process " + std::to_string(::getpid())), std::string::npos) << refused.out;
  EXPECT_FALSE(fs::exists(dir.path() / "backups"));
}

// The export's check reads a set like a data folder, and a data folder's
// check and export never reach into backups/.
TEST_F(BraxBackupProgram, TheCheckTakesASetAndTheExportLeavesBackupsOut) {
  put(dir.path() / "LOT 1.RNG", padded("01/02/03", 8) + padded("Good groups", 50) + std::string(232, ' '));
  ASSERT_EQ(brax_backup(folder).status, 0);
  const std::string set = list_backup_sets(dir.path().string())[0].path;
  // This does the same capture as brax_backup but runs the export program.
  const auto run = [](const std::string& args) {
    FILE* p = ::popen((shell_quote(BRAX_EXPORT_PATH) + " " + args + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int status = ::pclose(p);
    return Ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  };
  // The export's check accepts a set's folder as if it were a data folder.
  const Ran checked_set = run("--check " + shell_quote(set));
  EXPECT_EQ(checked_set.status, 0) << checked_set.out;
  const Ran checked = run("--check " + folder);
  EXPECT_EQ(checked.status, 0) << checked.out;
  // Checking the data folder reports nothing from backups/.
  EXPECT_EQ(checked.out.find("backups"), std::string::npos) << checked.out;
  const fs::path out = dir.path() / "export";
  ASSERT_EQ(run("--out " + shell_quote(out.string()) + " " + folder).status, 0);
  // One note in the folder, one row of it: none from the set's copy.
  const std::string notes = slurp(out / "range_notes.csv");
  std::size_t rows = 0;
  // Counts each occurrence of the note's text, because a second row would mean the set's copy of
  // LOT 1.RNG was exported too.
  for (std::size_t at = notes.find("Good groups"); at != std::string::npos; at = notes.find("Good groups", at + 1))
    ++rows;
  EXPECT_EQ(rows, 1u) << notes;
}

TEST(BraxBackupCommandLine, HelpVersionAndMistakes) {
  const Ran help = brax_backup("--help");
  EXPECT_EQ(help.status, 0);
  // rfind at position 0 checks that the output starts with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: brax-backup", 0), 0u);
  const Ran version = brax_backup("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("brax-backup (BRAX) ", 0), 0u);
  // An unknown option, a command missing its set, extra arguments, --to with create and --folder
  // without a value each end in status 2 with a pointer to --help.
  for (const char* wrong : {"--bogus", "restore", "diff", "verify a b", "list a b", "--to x create", "--folder"}) {
    const Ran r = brax_backup(wrong);
    EXPECT_EQ(r.status, 2) << wrong;
    EXPECT_NE(r.out.find("Try 'brax-backup --help'"), std::string::npos) << wrong << ": " << r.out;
  }
  // A folder that does not exist is also status 2, not the 1 of a check that found faults.
  EXPECT_EQ(brax_backup("--folder /nonexistent-brax-folder verify 2020-01-01_000000").status, 2);
}

}  // namespace
}  // namespace brax
