// The programs as they are installed: by cmake --install into a staging
// folder, or unpacked from the Debian package. BRAX_INSTALL_ROOT is the
// prefix they were installed under (the folder holding bin/ and share/);
// the programs run from there in a data folder somewhere else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "scratch_dir.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMainSignOn = "A muti purpose firearm and reloading data base";

fs::path install_root() {
  const char* root = std::getenv("BRAX_INSTALL_ROOT");
  if (!root || !*root) throw std::runtime_error("BRAX_INSTALL_ROOT is not set");
  return fs::canonical(root);
}

fs::path program(const std::string& name) { return install_root() / "bin" / name; }

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using Folder = brax::testing::ScratchDir;

struct Finished {
  int status = -1;
  std::string out, err;
};

// Runs `path` with `args`, no terminal, input from /dev/null.
Finished run(const fs::path& path, const std::vector<std::string>& args) {
  Folder folder;
  const fs::path out = folder.path() / "out", err = folder.path() / "err";
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
    ::setsid();  // no controlling terminal to touch
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  Finished f;
  f.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  f.out = read_all(out);
  f.err = read_all(err);
  return f;
}

// The program a process runs now.
fs::path running_program(const std::string& pid) {
  return fs::read_symlink("/proc/" + std::to_string(std::stol(pid)) + "/exe");
}

TEST(InstalledPrograms, EveryProgramHasItsManualPageAndTheReadmeIsThere) {
  const fs::path root = install_root();
  std::set<std::string> programs, pages;
  for (const auto& e : fs::directory_iterator(root / "bin")) programs.insert(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(root / "share/man/man1")) {
    std::string page = e.path().filename().string();
    if (page.ends_with(".gz")) page.resize(page.size() - 3);
    ASSERT_TRUE(page.ends_with(".1")) << page;
    pages.insert(page.substr(0, page.size() - 2));
  }
  EXPECT_TRUE(programs.contains("brax31s"));
  EXPECT_TRUE(programs.contains("kovel"));
  EXPECT_TRUE(programs.contains("brax-import"));
  EXPECT_EQ(pages, programs);
  for (const auto& name : programs) {
    const auto perms = fs::status(root / "bin" / name).permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << name;
  }
  EXPECT_NE(read_all(root / "share/doc/brax/README.md").find("## Installing"), std::string::npos);
}

TEST(InstalledPrograms, HelpVersionAndAnyOtherArgument) {
  for (const std::string name : {"brax31s", "kovel"}) {
    const Finished version = run(program(name), {"--version"});
    EXPECT_EQ(version.status, 0) << name;
    EXPECT_EQ(version.out, name + " (BRAX) " + BRAX_VERSION + "\n");
    EXPECT_EQ(version.err, "") << name;

    const Finished help = run(program(name), {"--help"});
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.out.rfind("usage: " + name + " [--color | --mono | --help | --version]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "") << name;

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--bogus"}, {"-h"}, {"--version", "--help"}, {"HANDGUN.DAT"}}) {
      const Finished bad = run(program(name), args);
      EXPECT_EQ(bad.status, 2) << name << ' ' << args[0];
      EXPECT_EQ(bad.out, "") << name << ' ' << args[0];
      EXPECT_EQ(bad.err, "usage: " + name + " [--color | --mono | --help | --version]\n") << name << ' ' << args[0];
    }
  }
}

TEST(InstalledPrograms, ABadArgumentLeavesTheTerminalAsItWas) {
  for (const std::string name : {"brax31s", "kovel"}) {
    Folder folder;
    // The terminal's settings before and after, the program's output going
    // to the terminal itself: nothing may show up before DONE. The shell
    // stays (sleep) so that tmux shows all it wrote.
    const std::string script = "stty -g > before; " + shell_quote(program(name).string()) +
                               " --bogus 2> err; echo $? > status; stty -g > after; echo DONE; exec sleep 60";
    TmuxSession s(script, folder.path().string());
    ASSERT_TRUE(s.wait_for("DONE")) << s.screen();
    EXPECT_EQ(s.row(1), "DONE") << s.screen();
    EXPECT_FALSE(s.alternate_screen_on());
    EXPECT_FALSE(s.mouse_reporting_on());
    EXPECT_EQ(s.read_file("status"), "2\n");
    EXPECT_EQ(s.read_file("err"), "usage: " + name + " [--color | --mono | --help | --version]\n");
    EXPECT_FALSE(s.read_file("before").empty());
    EXPECT_EQ(s.read_file("before"), s.read_file("after"));
  }
}

TEST(InstalledPrograms, ManualAndBackFromADataFolderElsewhere) {
  Folder data;
  // A program named like the viewer in the data folder is not the one to run.
  const fs::path planted = data.path() / "kovel";
  std::ofstream(planted) << "#!/bin/sh\ntouch PLANTED-PROGRAM-RAN\n";
  fs::permissions(planted, fs::perms::owner_all);

  TmuxSession s(shell_quote(program("brax31s").string()), data.path().string());
  ASSERT_TRUE(s.wait_for(kMainSignOn)) << s.screen();
  const std::string pid = s.pane_pid();
  EXPECT_EQ(running_program(pid), program("brax31s"));

  s.key("Escape");  // monochrome
  ASSERT_TRUE(s.wait_gone(kMainSignOn)) << s.screen();
  s.key("M-h");
  ASSERT_TRUE(s.wait_for("On line Manual")) << s.screen();
  s.key("o");
  // The colours go with the hand-over: the viewer does not ask.
  ASSERT_TRUE(s.wait_for("*** BRAX 3.1 On Line User Manual ***")) << s.screen();
  EXPECT_EQ(s.pane_pid(), pid);
  EXPECT_EQ(running_program(pid), program("kovel"));

  s.keys({"M-f", "s"});
  ASSERT_TRUE(s.wait_for("*** BRAX 3.1 ***")) << s.screen();
  EXPECT_EQ(running_program(pid), program("brax31s"));

  s.key("F6");
  ASSERT_TRUE(s.wait_exit()) << s.screen();
  EXPECT_EQ(s.exit_status(), 0);
  EXPECT_FALSE(fs::exists(data.path() / "PLANTED-PROGRAM-RAN"));
}

}  // namespace
}  // namespace brax::e2e
