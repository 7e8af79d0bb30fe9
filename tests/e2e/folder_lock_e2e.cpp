// One main program per data folder, in real terminals: a second one is
// refused in one line and touches neither its terminal nor a file, the
// first carries on; the lock ends with its program however it ends, goes
// with it into the manual and back, and of two starting at once one runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "e2e/tmux_session.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSignOn = "A muti purpose firearm and reloading data base";
constexpr const char* kViewerSignOn = "Select color or mono then Click File for menu";
constexpr const char* kViewerTitle = "*** BRAX 3.1 On Line User Manual ***";
constexpr const char* kMainTitle = "*** BRAX 3.1 ***";

// The program under a shell that stays and shows how it ended.
std::string reporting(const std::string& program) {
  return shell_quote(program) + "; echo status=$?; exec sleep 600";
}

// `text` as an 80-column terminal shows it from its first row: long lines
// wrapped, each row without its trailing blanks (as a capture gives it).
std::string as_shown(const std::string& text) {
  std::string shown;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string line = text.substr(start, nl - start);
    for (std::size_t at = 0; at == 0 || at < line.size(); at += 80) {
      std::string row = line.substr(at, 80);
      row.erase(row.find_last_not_of(' ') + 1);
      shown += row + "\n";
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return shown;
}

// What the data folder holds: name -> size and modification time (the
// sessions' own tmux configurations left out).
std::map<std::string, std::string> folder_files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".tmux-", 0) == 0) continue;
    struct stat st {};
    ::stat(e.path().c_str(), &st);
    files[name] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec);
  }
  return files;
}

// The refusal a second program in `holder`'s folder prints, `program` being
// what the holder runs now.
std::string refusal(TmuxSession& holder, const std::string& program) {
  return "brax31s: the data folder " + fs::canonical(holder.dir()).string() + " is already open in " + program +
         " (process " + std::to_string(holder.program_pid()) + " on " + holder.display("#{pane_tty}") +
         "); carry on there, or end it first\nstatus=1\n";
}

// Starts a second main program in `holder`'s folder and checks that it is
// refused with `expected` and leaves its terminal as it found it.
void expect_refused(TmuxSession& holder, const std::string& expected) {
  TmuxSession second(reporting(BRAX31S_PATH), holder.dir());
  ASSERT_TRUE(second.wait_for("status=")) << second.screen();
  EXPECT_EQ(second.screen().rfind(as_shown(expected), 0), 0u) << second.screen();
  EXPECT_EQ(second.display("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
}

TEST(FolderLockE2E, ASecondProgramIsRefusedWhileTheFirstCarriesOnUntouched) {
  TmuxSession first(BRAX31S_PATH);
  ASSERT_TRUE(first.wait_for("Monochrome"));
  first.key("Enter");  // Color
  ASSERT_TRUE(first.wait_gone("Version 3.1"));
  const std::string screen = first.screen_with_colors();
  const auto files = folder_files(first.dir());

  ASSERT_NO_FATAL_FAILURE(expect_refused(first, refusal(first, "brax31s")));
  EXPECT_EQ(folder_files(first.dir()), files) << "no file made or touched";
  EXPECT_EQ(first.screen_with_colors(), screen);
  EXPECT_EQ(first.display("#{alternate_on} #{mouse_any_flag}"), "1 1");

  // The manual viewer only reads: it is never refused.
  TmuxSession viewer(KOVEL_PATH, first.dir());
  ASSERT_TRUE(viewer.wait_for(kViewerSignOn)) << viewer.screen();
  // Another folder is another matter.
  TmuxSession elsewhere(BRAX31S_PATH);
  ASSERT_TRUE(elsewhere.wait_for("Monochrome")) << elsewhere.screen();

  // The first one works on.
  first.key("F1");
  ASSERT_TRUE(first.wait_for("Rifles"));
  first.key("Escape");
  ASSERT_TRUE(first.wait_gone("Rifles"));
  first.key("F6");
  ASSERT_TRUE(first.wait_exit());
  EXPECT_EQ(first.exit_status(), 0);
}

TEST(FolderLockE2E, HoweverTheFirstEndsTheNextOneStarts) {
  for (const int ending : {0, SIGTERM, SIGKILL}) {
    TmuxSession first(BRAX31S_PATH);
    ASSERT_TRUE(first.wait_for("Monochrome"));
    if (ending == 0) {
      first.keys({"Enter", "F6"});
    } else {
      ASSERT_EQ(::kill(first.program_pid(), ending), 0);
    }
    ASSERT_TRUE(first.wait_exit()) << "ending " << ending;
    TmuxSession next(BRAX31S_PATH, first.dir());
    EXPECT_TRUE(next.wait_for("Monochrome")) << "ending " << ending << "\n" << next.screen();
  }
}

// From the main screen to the manual (answered in monochrome) and back to
// the main program's sign-on, running `in_the_manual` while it is shown.
// The hand-over carries the colours: neither program asks again.
void manual_and_back(TmuxSession& t, const std::function<void()>& in_the_manual) {
  t.keys({"M-h", "o"});
  ASSERT_TRUE(t.wait_for(kViewerTitle)) << t.screen();
  in_the_manual();
  t.keys({"M-f", "s"});
  ASSERT_TRUE(t.wait_for(kMainTitle)) << t.screen();
}

TEST(FolderLockE2E, TheFolderStaysLockedThroughTheManualAndBack) {
  TmuxSession program(BRAX31S_PATH);
  ASSERT_TRUE(program.wait_for("Monochrome"));
  program.key("Escape");
  ASSERT_TRUE(program.wait_gone(kSignOn));
  for (int round = 0; round < 2; ++round) {
    ASSERT_NO_FATAL_FAILURE(
        manual_and_back(program, [&] { ASSERT_NO_FATAL_FAILURE(expect_refused(program, refusal(program, "kovel"))); }));
    ASSERT_NO_FATAL_FAILURE(expect_refused(program, refusal(program, "brax31s"))) << "round " << round;
  }
  program.key("F6");
  ASSERT_TRUE(program.wait_exit());
  EXPECT_EQ(program.exit_status(), 0);

  TmuxSession next(BRAX31S_PATH, program.dir());
  EXPECT_TRUE(next.wait_for("Monochrome")) << next.screen();
}

// The manual viewer started on its own in a folder a main program holds:
// it asks before it hands over, says why in an alert and stays.
TEST(FolderLockE2E, TheManualSaysTheFolderIsInUseAndStays) {
  TmuxSession holder(BRAX31S_PATH);
  ASSERT_TRUE(holder.wait_for("Monochrome"));
  TmuxSession viewer(reporting(KOVEL_PATH), holder.dir());
  ASSERT_TRUE(viewer.wait_for(kViewerSignOn)) << viewer.screen();
  viewer.key("Escape");
  ASSERT_TRUE(viewer.wait_gone(kViewerSignOn));
  viewer.keys({"M-f", "s"});
  ASSERT_TRUE(viewer.wait_for("Brax is not started:")) << viewer.screen();
  // The alert wraps the holder's line where it must.
  EXPECT_TRUE(viewer.wait_for("is already open in")) << viewer.screen();
  EXPECT_TRUE(viewer.wait_for("brax31s (process " + std::to_string(holder.program_pid()))) << viewer.screen();
  viewer.key("Enter");
  ASSERT_TRUE(viewer.wait_gone("Brax is not started")) << viewer.screen();
  EXPECT_NE(viewer.screen().find(kViewerTitle), std::string::npos) << viewer.screen();
  EXPECT_EQ(viewer.screen().find("status="), std::string::npos) << "the viewer runs on";
  viewer.keys({"M-f", "e"});
  EXPECT_TRUE(viewer.wait_for("status=0")) << viewer.screen();
}

TEST(FolderLockE2E, OfTwoStartingAtOnceExactlyOneRuns) {
  for (int round = 0; round < 2; ++round) {
    std::string tmpl = (fs::temp_directory_path() / "brax-race-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string gate = tmpl + "/gate";
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    // The gate: both programs wait to read a fifo to its end. Held open here
    // for writing (and reading, so the open does not wait for a reader), it
    // lets their opens through and holds their reads; once both have it
    // open, closing it ends both reads at once. Nothing here depends on
    // how long anything takes.
    const int hold = ::open(gate.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(hold, 0);
    const std::string command = "cat " + shell_quote(gate) + " >/dev/null; " + reporting(BRAX31S_PATH);
    {
      TmuxSession a(command);
      TmuxSession b(command, a.dir());
      // Processes other than this one that have the gate open.
      auto holding_gate = [&] {
        int holders = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/proc", ec)) {
          const std::string pid = e.path().filename().string();
          if (pid.find_first_not_of("0123456789") != std::string::npos || std::stol(pid) == ::getpid()) continue;
          std::error_code fd_ec;
          for (const auto& fd : fs::directory_iterator(e.path() / "fd", fd_ec)) {
            std::error_code link_ec;
            if (fs::read_symlink(fd.path(), link_ec) == gate) {
              ++holders;
              break;
            }
          }
        }
        return holders;
      };
      // A generous bound: the condition is what is waited for.
      ASSERT_TRUE(a.wait_until([&] { return holding_gate() == 2; }, 60000));
      ::close(hold);
      // Each ends up running (its sign-on) or refused (its exit status);
      // the bound only keeps a broken build from hanging the run.
      auto outcome = [](TmuxSession& t) {
        std::string seen;
        t.wait_until([&] {
          const std::string screen = t.screen();
          seen = screen.find("Monochrome") != std::string::npos ? "runs"
                 : screen.find("status=1") != std::string::npos ? "refused"
                                                                 : "";
          return !seen.empty();
        }, 60000);
        return seen;
      };
      const std::string first = outcome(a), second = outcome(b);
      EXPECT_TRUE((first == "runs" && second == "refused") || (first == "refused" && second == "runs"))
          << "round " << round << ": " << first << " and " << second << "\n"
          << a.screen() << b.screen();
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
  }
}

}  // namespace
}  // namespace brax::e2e
