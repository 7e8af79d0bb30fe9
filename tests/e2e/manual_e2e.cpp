// The manual viewer in a real terminal: it and the main program replace
// each other in the same process, and a viewer without the main program
// beside it reports so and starts over.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e/spooler_stand_in.h"
#include "e2e/tmux_session.h"
#include "scratch_dir.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kViewerSignOn = "Select color or mono then Click File for menu";
constexpr const char* kMainSignOn = "A muti purpose firearm and reloading data base";
constexpr const char* kColorTitle = "On Line User Manual *** Brax 3.1 ***";

using brax::testing::ScratchDir;

TEST(ManualE2E, ViewerAndMainProgramReplaceEachOtherInTheSameProcess) {
  TmuxSession s(KOVEL_PATH);
  ASSERT_TRUE(s.wait_for(kViewerSignOn)) << s.screen();
  const std::string pid = s.pane_pid();
  s.key("Enter");  // "Color"
  ASSERT_TRUE(s.wait_for(kColorTitle)) << s.screen();

  s.key("M-f");
  ASSERT_TRUE(s.wait_for("Start (or Return to) Brax")) << s.screen();
  s.key("s");
  // The colours go with it: the main program comes up in colour and does
  // not ask again.
  ASSERT_TRUE(s.wait_for("*** BRAX 3.1 ***")) << s.screen();
  EXPECT_EQ(s.pane_pid(), pid) << "the main program runs in the viewer's process";
  EXPECT_FALSE(s.dead());
  EXPECT_EQ(s.screen().find(kColorTitle), std::string::npos) << "nothing of the viewer is left on screen";
  EXPECT_FALSE(s.wait_for(kMainSignOn, 700)) << s.screen();
  EXPECT_NE(s.screen_with_colors().find("44m"), std::string::npos) << "a blue background";

  // Monochrome from the Options menu goes to the manual the same way.
  s.keys({"M-o", "m"});
  s.key("M-h");
  ASSERT_TRUE(s.wait_for("On line Manual")) << s.screen();
  s.key("o");
  ASSERT_TRUE(s.wait_for("*** BRAX 3.1 On Line User Manual ***")) << s.screen();
  EXPECT_EQ(s.pane_pid(), pid);
  EXPECT_FALSE(s.wait_for(kViewerSignOn, 700)) << s.screen();
  s.keys({"M-f", "e"});
  ASSERT_TRUE(s.wait_exit()) << s.screen();
  EXPECT_EQ(s.exit_status(), 0);
}

// NO_COLOR means monochrome without the question; a --color or --mono on
// the command line says it as well, and wins.
TEST(ManualE2E, NoColorAndTheCommandLineAnswerTheColourQuestion) {
  struct Case {
    const char* no_color;
    std::string command;
    const char* title;
  };
  const Case cases[] = {
      {"1", shell_quote(BRAX31S_PATH), "*** BRAX 3.1 ***"},
      {"1", shell_quote(KOVEL_PATH), "*** BRAX 3.1 On Line User Manual ***"},
      {"1", shell_quote(KOVEL_PATH) + " --color", kColorTitle},
      {nullptr, shell_quote(BRAX31S_PATH) + " --mono", "*** BRAX 3.1 ***"},
  };
  for (const Case& c : cases) {
    ScopedEnv env{{"NO_COLOR", c.no_color}};
    TmuxSession s(c.command);
    ASSERT_TRUE(s.wait_for(c.title)) << c.command << '\n' << s.screen();
    EXPECT_FALSE(s.wait_for("Monochrome", 700)) << c.command << '\n' << s.screen();
    EXPECT_EQ(s.screen_with_colors().find("44m") != std::string::npos, c.title == kColorTitle) << c.command;
  }
}

TEST(ManualE2E, ContentsAndATopicInARealTerminal) {
  TmuxSession s(KOVEL_PATH);
  ASSERT_TRUE(s.wait_for(kViewerSignOn)) << s.screen();
  s.key("Escape");
  ASSERT_TRUE(s.wait_gone(kViewerSignOn)) << s.screen();
  s.keys({"M-f", "c"});
  ASSERT_TRUE(s.wait_for("- Contents -")) << s.screen();
  EXPECT_NE(s.row(3).find(" * On Line Manual * "), std::string::npos) << s.screen();
  s.click(11, 35);  // "New Records"
  ASSERT_TRUE(s.wait_for("New Records")) << s.screen();
  ASSERT_TRUE(s.wait_for("HANDGUN.DAT")) << s.screen();
  s.key("Escape");  // acts as "More"
  ASSERT_TRUE(s.wait_for("New Records continued")) << s.screen();
  s.key("Enter");  // "Ok"
  ASSERT_TRUE(s.wait_gone("New Records continued")) << s.screen();
  EXPECT_NE(s.screen().find("- Contents -"), std::string::npos);
  s.key("Escape");
  ASSERT_TRUE(s.wait_gone("- Contents -")) << s.screen();
  s.keys({"M-f", "e"});
  ASSERT_TRUE(s.wait_exit()) << s.screen();
}

TEST(ManualE2E, ViewerWithoutTheMainProgramReportsItAndStartsOver) {
  // The viewer alone in a directory: the main program is neither in the
  // current directory nor beside the viewer.
  ScratchDir dir("brax-kovel");
  const std::string viewer = (dir.path() / "kovel").string();
  fs::copy_file(KOVEL_PATH, viewer);
  fs::permissions(viewer, fs::perms::owner_all);
  TmuxSession s(viewer, dir.path().string());
  ASSERT_TRUE(s.wait_for(kViewerSignOn)) << s.screen();
  const std::string pid = s.pane_pid();

  s.keys({"Tab", "Enter"});  // "Monochrome"
  ASSERT_TRUE(s.wait_gone(kViewerSignOn)) << s.screen();
  s.key("M-f");
  ASSERT_TRUE(s.wait_for("Start (or Return to) Brax")) << s.screen();
  s.key("s");
  ASSERT_TRUE(s.wait_for("Manual is unable to locate a file")) << s.screen();
  const std::string alert = s.screen();
  EXPECT_NE(alert.find("If this error occured when selecting"), std::string::npos) << alert;
  EXPECT_NE(alert.find("to run Brax, make sure Brax.exe is in"), std::string::npos) << alert;
  EXPECT_NE(alert.find("the same directory as On-Line Manual"), std::string::npos) << alert;

  s.key("Enter");  // "OK": monochrome was the answer, so the sign-on comes back
  ASSERT_TRUE(s.wait_for(kViewerSignOn)) << s.screen();
  EXPECT_EQ(s.pane_pid(), pid);

  s.key("Enter");  // "Color"
  ASSERT_TRUE(s.wait_for(kColorTitle)) << s.screen();
  s.keys({"M-f", "s"});
  ASSERT_TRUE(s.wait_for("Manual is unable to locate a file")) << s.screen();
  s.key("Enter");
  ASSERT_TRUE(s.wait_gone("Manual is unable to locate a file")) << s.screen();
  EXPECT_FALSE(s.wait_for(kViewerSignOn, 700)) << "after Color it does not ask again";
  EXPECT_NE(s.screen().find(kColorTitle), std::string::npos) << s.screen();
  EXPECT_FALSE(s.dead());

  s.keys({"M-f", "e"});
  ASSERT_TRUE(s.wait_exit()) << s.screen();
  EXPECT_EQ(s.exit_status(), 0);
}

}  // namespace
}  // namespace brax::e2e
