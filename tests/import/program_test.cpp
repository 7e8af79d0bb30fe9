// The brax-import program: its command line, exit statuses, and the folder
// lock of a main program open on the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/folder_lock.h"
#include "import/import_fixture.h"

namespace brax {
namespace {

// The exit status, or -1 when the child did not exit normally, with everything the program wrote
// to stdout and stderr.
struct ProgramRun {
  int status;
  std::string out, err;
};

class ImportProgramTest : public testing::ImportFolder {
 protected:
  // Runs brax-import with `args` in the data folder's parent.
  ProgramRun run(const std::vector<std::string>& args) {
    // The capture files live in the scratch root and are truncated by each run.
    const std::string out = (root_.path() / "stdout").string(), err = (root_.path() / "stderr").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Running from the root makes the relative paths "in/…" and "data" of the arguments resolve;
      // exit codes 120 to 122 mark child setup failures, apart from the program's own 0, 1 and 2.
      if (::chdir(root_.path().c_str()) != 0) ::_exit(120);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(121);
      // The const_cast only fits execv's char* signature; the strings outlive the exec call.
      std::vector<char*> argv{const_cast<char*>(BRAX_IMPORT_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(BRAX_IMPORT_PATH, argv.data());
      ::_exit(122);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The files are read only after waitpid, once the child has finished writing.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
  }
};

TEST_F(ImportProgramTest, CommandLineAndExitStatuses) {
  put_input("firearms.csv", "Category,Make\nRifles,Ruger\n");
  put_input("bad.csv", "Category,Make,Purchase price\nRifles,Ruger,abc\n");
  put_input("what.csv", "Colour,Size\nred,big\n");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--help"}, 0, "Usage: brax-import [--dry-run] [--kind KIND] [--ignore-unknown] FILE... [--into DATA-FOLDER]"},
      {{"--version"}, 0, "brax-import " BRAX_VERSION},
      {{}, 2, "no file to import"},
      {{"--kind", "guns", "in/firearms.csv"}, 2, "unknown kind 'guns'"},
      {{"--into"}, 2, "--into needs a value"},
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"in/no-such.csv", "--into", "data"}, 2, "in/no-such.csv: cannot be read (file not found)"},
      {{"in/firearms.csv", "--into", "no-such-folder"}, 2, "no-such-folder: no such data folder"},
      {{"in/what.csv", "--into", "data"}, 2, "cannot tell which kind of data it holds"},
      {{"in/bad.csv", "--kind", "firearms", "--into", "data"}, 1, "in/bad.csv:2: Purchase price \"abc\" is not an amount"},
      {{"--dry-run", "in/firearms.csv", "--into", "data"}, 0, "RIFLE.DAT: 1 firearm would go to record 1"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]) << r.err;
    // stdout and stderr are searched together, so a message passes wherever the program prints it.
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
  }
  // The help, error, refused and dry-run cases all leave the data folder empty.
  EXPECT_TRUE(snapshot(data_).empty());
  const ProgramRun done = run({"in/firearms.csv", "--into", "data"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_NE(done.out.find("RIFLE.DAT: 1 firearm at record 1"), std::string::npos) << done.out;
  // 220 bytes: one firearm record and nothing else.
  EXPECT_EQ(read_file(data_ / "RIFLE.DAT").size(), 220u);
}

// While a main program holds the folder (here this test, as brax31s would),
// the import writes nothing and names the holder.
TEST_F(ImportProgramTest, AFolderOpenInTheMainProgramIsRefused) {
  put_input("firearms.csv", "Category,Make\nRifles,Ruger\n");
  // `held` lives until the test ends, so the lock stays taken throughout the child's run.
  const FolderLock held = FolderLock::take(data_.string());
  ASSERT_EQ(held.state(), FolderLock::State::kHeld);
  const ProgramRun r = run({"in/firearms.csv", "--into", "data"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("is already open in"), std::string::npos) << r.err;
  // The lock holder named is this test process, whose pid the child reports.
  EXPECT_NE(r.err.find("process " + std::to_string(::getpid())), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing imported"), std::string::npos) << r.err;
  EXPECT_TRUE(snapshot(data_).empty());
}

}  // namespace
}  // namespace brax
