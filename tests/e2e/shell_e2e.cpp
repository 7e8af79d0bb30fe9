// brax31s in a real terminal: sign-on, menus by mouse and keys, the
// information screens, display modes, the missing-viewer alert and Exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "e2e/tmux_session.h"

namespace brax::e2e {
namespace {

TEST(ShellE2E, SignOnMenusInformationScreensAndExit) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  EXPECT_NE(t.row(1).find("File  Options  Help        *** BRAX 3.1 ***"), std::string::npos);
  const auto sign_on = t.lines();
  int row = 0;
  for (int r = 1; r <= static_cast<int>(sign_on.size()); ++r)
    if (sign_on[static_cast<std::size_t>(r - 1)].find("< Monochrome >") != std::string::npos) row = r;
  ASSERT_EQ(row, 16);
  t.click(16, 45);  // "Monochrome"
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  // Help by a click on its title, then About by a click on the item.
  t.click(1, 18);
  ASSERT_TRUE(t.wait_for("Using the Mouse"));
  t.click(3, 20);
  ASSERT_TRUE(t.wait_for("About Brax 3.1"));
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("About Brax 3.1"));

  // Alt+H then X: the about box again.
  t.key("M-h");
  ASSERT_TRUE(t.wait_for("On line Manual"));
  t.key("x");
  ASSERT_TRUE(t.wait_for("A mouse is not optional it is a must!"));
  t.key("Enter");

  // F5: the bullet table, centred.
  t.key("F5");
  ASSERT_TRUE(t.wait_for("COMMON BULLET ABBREVIATIONS"));
  EXPECT_NE(t.screen().find("  MC   -  METAL CASE                        FMJ  -  FULL METAL JACKET"), std::string::npos);
  EXPECT_NE(t.screen().find("TNT  -  EXPLOSIVE VARMINTER"), std::string::npos);
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("COMMON BULLET"));

  // Options > Color turns the background blue.
  EXPECT_EQ(t.screen_with_colors().find("44m"), std::string::npos);
  t.keys({"M-o", "c"});
  EXPECT_TRUE(t.wait_for_colors("44m"));

  // F6 ends the program with status 0 and a cleared screen.
  t.key("F6");
  ASSERT_TRUE(t.wait_exit());
  EXPECT_EQ(t.exit_status(), 0);
  EXPECT_EQ(t.screen().find("BRAX"), std::string::npos);
  EXPECT_FALSE(t.alternate_screen_on());
  EXPECT_FALSE(t.mouse_reporting_on());
}

TEST(ShellE2E, MissingManualViewerIsReportedAndTheProgramRunsOn) {
  // brax31s alone in a directory: the viewer is in neither place it looks.
  TmuxSession probe("true");  // for its fresh directory only
  const std::string alone = probe.dir() + "/alone";
  std::filesystem::create_directory(alone);
  std::filesystem::copy_file(BRAX31S_PATH, alone + "/brax31s");
  TmuxSession t(alone + "/brax31s", alone);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.keys({"M-h", "o"});
  ASSERT_TRUE(t.wait_for("- Brax - is unable to locate a file"));
  EXPECT_NE(t.screen().find("On-Line Manual, make sure Manual.exe"), std::string::npos);
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("unable to locate"));
  EXPECT_FALSE(t.dead());
  t.key("F5");
  EXPECT_TRUE(t.wait_for("COMMON BULLET ABBREVIATIONS"));
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("COMMON BULLET"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

TEST(ShellE2E, TooSmallATerminalShowsANoticeAndNothingIsLost) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.resize(60, 20);
  ASSERT_TRUE(t.wait_for("BRAX needs a terminal of 80 x 25; this one is 60 x 20."));
  t.key("Enter");  // ignored while nothing can be seen
  // Well before the terminal grows: a key in the moment it grows is kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  EXPECT_NE(t.screen().find("A muti purpose firearm and reloading data base"), std::string::npos);
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

// SIGTERM and SIGHUP end the program, killed by the signal, with the
// terminal given back: no alternate screen, no mouse reporting left on.
class ShellSignalE2E : public ::testing::TestWithParam<const char*> {};

TEST_P(ShellSignalE2E, EndsTheProgramWithTheTerminalRestored) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  // Both are on while the program runs, so their being off after says something.
  ASSERT_TRUE(t.alternate_screen_on());
  ASSERT_TRUE(t.mouse_reporting_on());
  const std::string pid = t.pane_pid();
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(::system((std::string("kill -") + GetParam() + " " + pid).c_str()), 0);
  ASSERT_TRUE(t.wait_exit());
  // Killed by the signal after unwinding: tmux notes no exit status.
  EXPECT_EQ(t.display("#{pane_dead_status}"), "");
  EXPECT_FALSE(t.alternate_screen_on());
  EXPECT_FALSE(t.mouse_reporting_on());
}

INSTANTIATE_TEST_SUITE_P(Signals, ShellSignalE2E, ::testing::Values("TERM", "HUP"));

}  // namespace
}  // namespace brax::e2e
