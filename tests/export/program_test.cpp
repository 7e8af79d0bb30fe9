// The brax-export program: its command line, exit statuses and default
// export folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "export/export_fixture.h"

namespace brax {
namespace {

// status holds the exit code, or -1 when the program was killed or ended by a signal; out and err
// hold all it wrote to standard output and error.
struct ProgramRun {
  int status;
  std::string out, err;
};

class ProgramTest : public testing::ExportFolder {
 protected:
  // Starts brax-export with `args` in folder `cwd`, its output into files.
  pid_t start(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    // Both files sit in root_ and are truncated by each start, so only the latest run's output is
    // kept; root_/stdout is also the plain file that the CommandLine case "stdout" expects to be
    // refused as not a folder.
    const std::string out = (root_ / "stdout").string(), err = (root_ / "stderr").string();
    const pid_t pid = ::fork();
    // Child side: exit codes 120, 121 and 122 tell which setup step failed (folder change,
    // redirection, exec), and they differ from the program's own statuses of 0, 1 and 2.
    if (pid == 0) {
      if (::chdir(cwd.c_str()) != 0) ::_exit(120);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // The program's standard output and error become plain files, not a terminal, which is why
      // the export test expects no progress line on standard error.
      if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(121);
      // argv[0] is the program's path; the pointers stay valid because `args` outlives the execv
      // call, and the array must end with a null pointer.
      std::vector<char*> argv{const_cast<char*>(BRAX_EXPORT_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(BRAX_EXPORT_PATH, argv.data());
      ::_exit(122);
    }
    // The parent returns at once; the caller must reap the child with waitpid, as run and
    // AStoppedExportLeavesNothing do.
    return pid;
  }
  // Runs it to its end; one that has not ended in 60 seconds (it hangs) is
  // killed and fails the test.
  ProgramRun run(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    // The child is polled with WNOHANG every 5 ms instead of a blocking wait, so a hung program
    // can be noticed at the 60-second deadline, killed and then reaped.
    const pid_t pid = start(args, cwd);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "brax-export did not end";
        // -1 cannot be any exit status, so a later EXPECT_EQ on the status also fails.
        return {-1, {}, {}};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The files are read only after the child has ended, so they hold all its output.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(root_ / "stdout"), read_file(root_ / "stderr")};
  }
  // The names in `dir`, sorted.
  static std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator yields names in no fixed order; sorting lets callers compare against a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// One record of 220 bytes with `make` at its start and spaces after it; "Ruger" fills bytes 0 to 4
// and 215 spaces follow.
std::string firearm_bytes(std::string_view make) {
  std::string r(220, ' ');
  r.replace(0, make.size(), make);
  return r;
}

// Each case is run from root_, so relative arguments such as "data", "stdout" and "no-such-folder"
// are looked up there; usage errors exit with 2, and the message may be on either stream.
TEST_F(ProgramTest, CommandLine) {
  put("RIFLE.DAT", firearm_bytes("Ruger"));
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--help"}, 0, "Usage: brax-export [--format csv|json] [--out DIR] [DATA-FOLDER]"},
      {{"-h"}, 0, "Usage: brax-export [--format csv|json] [--out DIR] [DATA-FOLDER]"},
      {{"--version"}, 0, "brax-export (BRAX) "},
      {{"--help", "extra"}, 2, "--help takes nothing else"},
      {{"--version", "--check"}, 2, "--version takes nothing else"},
      {{"--out", "no-such-parent/x", "data"}, 2, "no-such-parent: no such folder (the folder --out no-such-parent/x would be made in)"},
      {{"--format", "xml"}, 2, "unknown format 'xml'"},
      {{"--format"}, 2, "--format needs a value"},
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"--check", "--out", "x"}, 2, "--check writes nothing"},
      {{"a", "b"}, 2, "one data folder at most"},
      {{"--check", "no-such-folder"}, 2, "no-such-folder: cannot be read (file not found)"},
      {{"no-such-folder"}, 2, "no-such-folder: cannot be read (file not found)"},
      {{"stdout"}, 2, "stdout: not a folder"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run(c.args, root_);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    // Only a substring is checked, so the wording around the quoted message may vary.
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
  }
}

TEST_F(ProgramTest, ExportsTheCurrentFolderIntoANewFolderOfItsOwn) {
  put("RIFLE.DAT", std::string(220, ' '));
  // Something by the name: the command line case above left stdout there.
  std::ofstream(root_ / "stdout") << "";
  // With no arguments and data_ as its current folder, the program exports that folder into a new
  // folder inside it.
  const ProgramRun r = run({}, data_);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> made;
  // Only folders are counted, so RIFLE.DAT itself is skipped and exactly one new folder must
  // appear.
  for (const auto& e : std::filesystem::directory_iterator(data_))
    if (e.is_directory()) made.push_back(e.path().filename().string());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(std::regex_match(made[0], std::regex("brax-export-[0-9]{8}-[0-9]{6}"))) << made[0];
  // Two CSV rows: the header and the one record of 220 spaces.
  EXPECT_EQ(testing::parse_csv(read_file(data_ / made[0] / "firearms.csv")).size(), 2u);
  EXPECT_NE(r.out.find("wrote " + made[0] + "/firearms.csv (1 row)"), std::string::npos) << r.out;
  // Off a terminal, no progress line.
  EXPECT_EQ(r.err, "");
  // The export folder now inside data_ must not make --check report anything.
  const ProgramRun check = run({"--check", data_.string()}, root_);
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "nothing odd\n");
}

// What a folder holds against what the export and the check say and their
// exit status; none of them may hang.
struct FolderCase {
  const char* what;
  // Fills the emptied data folder for the case.
  std::function<void(const std::filesystem::path& data)> make;
  int export_status;
  std::string export_says;  // on standard error
  int check_status;
  std::string check_says;  // on standard output and error
};

// Each case rebuilds data_ from nothing, runs --check, then an export to root_/out; run's
// 60-second limit turns any hang into a failure.
TEST_F(ProgramTest, HostileAndOddFolders) {
  namespace fs = std::filesystem;
  // The ASSERT inside the inner lambda returns only from that lambda, not from the test.
  const auto fifo = [](const char* name) {
    return [name](const fs::path& d) { ASSERT_EQ(::mkfifo((d / name).c_str(), 0644), 0); };
  };
  // Adds a readable SHOTGUN.DAT record, so the folder still has data and the export ends with 1
  // (something left out) rather than finding no data files.
  const auto with_rifle = [](auto make) {
    return [make](const fs::path& d) {
      make(d);
      std::ofstream(d / "SHOTGUN.DAT") << firearm_bytes("Ruger");
    };
  };
  const std::string fifo_refused = "cannot be read (not a regular file: a FIFO)";
  std::vector<FolderCase> cases;
  // A FIFO under each BRAX file name: the export warns and skips it, while --check treats it as an
  // error and exits with 2.
  for (const char* name : {"HANDGUN.DAT", "RIFLE.DAT", "RELOAD.ACC", "PL1.LOD", "SG2.LOD", "X.RNG", "SETUP.INF"})
    cases.push_back({name, with_rifle(fifo(name)), 1, std::string("brax-export: ") + name + ": " + fifo_refused +
                     "; left out\n", 2, std::string(name) + ": " + fifo_refused + "\n"});
  // /dev/zero yields zeros without end, so it must be refused by its file type rather than read.
  cases.push_back({"a device", with_rifle([](const fs::path& d) { fs::create_symlink("/dev/zero", d / "OTHER.ACC"); }),
                   1, "brax-export: OTHER.ACC: cannot be read (not a regular file: a character device); left out\n",
                   2, "OTHER.ACC: cannot be read (not a regular file: a character device)\n"});
  // 220 record bytes plus the 4 bytes of "torn" make 224; the 4 trailing bytes are the record that
  // is cut short.
  cases.push_back({"a file cut short",
                   [](const fs::path& d) { std::ofstream(d / "RIFLE.DAT") << firearm_bytes("A") << "torn"; }, 1,
                   "brax-export: RIFLE.DAT: the last record is cut short (4 of 220 bytes) and left out\n", 1,
                   "RIFLE.DAT: 224 bytes: the last record is cut short (4 of 220 bytes)"});
  // Both modes name "." because they run in data_ without a folder argument.
  cases.push_back({"an empty folder", [](const fs::path&) {}, 1, "brax-export: no BRAX data files in .\n", 1,
                   "brax-export: no BRAX data files in .\n"});
  // A file with another name and a subfolder count as no BRAX data.
  cases.push_back({"a folder of other files",
                   [](const fs::path& d) {
                     std::ofstream(d / "passwd") << "root:x:0:0\n";
                     fs::create_directory(d / "lib");
                   },
                   1, "brax-export: no BRAX data files in .\n", 1, "brax-export: no BRAX data files in .\n"});
  // The link points from data_ to root_/elsewhere.dat; the export still succeeds (0) with a
  // warning, while --check exits with 1; the text after "(" is not pinned.
  cases.push_back({"a link out of the folder",
                   [this](const fs::path& d) {
                     std::ofstream(root_ / "elsewhere.dat") << firearm_bytes("Colt");
                     fs::create_symlink("../elsewhere.dat", d / "HANDGUN.DAT");
                   },
                   0, "brax-export: HANDGUN.DAT: a link to outside the data folder (", 1,
                   "HANDGUN.DAT: a link to outside the data folder ("});
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_);
    fs::create_directory(data_);
    c.make(data_);
    const ProgramRun check = run({"--check"}, data_);
    EXPECT_EQ(check.status, c.check_status) << check.out << check.err;
    EXPECT_NE((check.out + check.err).find(c.check_says), std::string::npos) << check.out << check.err;
    const ProgramRun exported = run({"--out", (root_ / "out").string()}, data_);
    EXPECT_EQ(exported.status, c.export_status) << exported.err;
    EXPECT_NE(exported.err.find(c.export_says), std::string::npos) << exported.err;
    // Removing out means each case's export creates it from nothing.
    fs::remove_all(root_ / "out");
  }
}

// 400000 records of 220 bytes, 88,000,000 bytes in all, so the export runs long enough to be
// caught part-way.
TEST_F(ProgramTest, AStoppedExportLeavesNothing) {
  namespace fs = std::filesystem;
  {
    std::ofstream big(data_ / "HANDGUN.DAT", std::ios::binary);
    const std::string record = firearm_bytes("Smith & Wesson");
    for (int i = 0; i < 400000; ++i) big << record;
  }
  const pid_t pid = start({"--out", (root_ / "out").string(), data_.string()}, root_);
  // Wait until it is half-way: a hidden folder with part of a file in it.
  bool writing = false;
  // Up to 20000 polls about 1 ms apart; the test expects the export to write into a hidden
  // ".brax-export-" folder in root_ before the data appears under the --out name.
  for (int i = 0; i < 20000 && !writing; ++i) {
    for (const auto& e : fs::directory_iterator(root_))
      if (e.path().filename().string().starts_with(".brax-export-") && fs::exists(e.path() / "firearms.csv") &&
          fs::file_size(e.path() / "firearms.csv") > 0)
        writing = true;
    if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(writing);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // SIGTERM must end the process through the signal itself; afterwards root_ may hold only what
  // was there before: no out folder and no hidden folder.
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended with " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(names_in(root_), (std::vector<std::string>{"data", "stderr", "stdout"}));
  // Empty standard output: no "wrote" line for a stopped export.
  EXPECT_EQ(read_file(root_ / "stdout"), "");
}

TEST_F(ProgramTest, NamesAreShownWithTheirControlBytesEscaped) {
  // The name holds a newline followed by "nothing odd", which, printed raw, would fake --check's
  // all-clear line, and terminal escape sequences.
  const std::string name = "a\nnothing odd\x1b[2J\x1b]0;owned\x07.RNG";
  put(name, std::string(300, '\0'));  // a page cut short: --check names it
  ASSERT_EQ(::mkfifo(data("x\ny.RNG").c_str(), 0644), 0);  // cannot be read: the export names it
  const ProgramRun check = run({"--check"}, data_);
  // 2 because of the unreadable FIFO; the short page alone is reported without being what the
  // status is checked against here.
  EXPECT_EQ(check.status, 2);
  // Control bytes are shown as \n or as three-digit octal escapes such as \033 and \007.
  EXPECT_NE(check.out.find("a\\nnothing odd\\033[2J\\033]0;owned\\007.RNG: 300 bytes"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("x\\ny.RNG: cannot be read"), std::string::npos) << check.out;
  const ProgramRun exported = run({"--out", (root_ / "out").string()}, data_);
  EXPECT_EQ(exported.status, 1);
  EXPECT_NE(exported.err.find("brax-export: x\\ny.RNG: cannot be read"), std::string::npos) << exported.err;
  // No stream of either run may hold a raw escape byte or a line that starts with "nothing odd".
  for (const std::string& said : {check.out, check.err, exported.out, exported.err}) {
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_EQ(said.find("\nnothing odd"), std::string::npos) << said;
  }
}

// run_export is called in the test process with a fixed `now`, so all three exports want the same
// default folder name.
TEST_F(ProgramTest, ExportsInTheSameSecondTakeTheNextFreeName) {
  put("RIFLE.DAT", firearm_bytes("Ruger"));
  const std::filesystem::path cwd = std::filesystem::current_path();
  // The default folder is made in the current folder, so root_ is entered and the old folder
  // restored afterwards; EXPECT failures do not return early, so the restore always runs.
  std::filesystem::current_path(root_);
  ExportOptions options;
  options.data_folder = data_.string();
  options.now = 1700000000;
  std::ostringstream said, errors;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run_export(options, said, errors, false), kExitDone) << errors.str();
  std::filesystem::current_path(cwd);
  const std::string base = default_export_folder(options.now);
  // Sorted, base comes before base-2 and base-3, and all of them before "data", since 'b' sorts
  // before 'd'.
  EXPECT_EQ(names_in(root_), (std::vector<std::string>{base, base + "-2", base + "-3", "data"}));
  for (const std::string& dir : {base, base + "-2", base + "-3"})
    EXPECT_EQ(testing::parse_csv(read_file(root_ / dir / "firearms.csv")).size(), 2u) << dir;
  EXPECT_NE(said.str().find("wrote " + base + "-3/firearms.csv (1 row)"), std::string::npos) << said.str();
}

}  // namespace
}  // namespace brax
