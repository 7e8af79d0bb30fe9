// Signals from the keyboard and the shell in real terminals: Ctrl+C and
// Ctrl+\ held through the hand-over to the manual and back end neither
// program, and a stop from a job-control shell gives the whole terminal
// back and takes it again on fg, with what was typed kept; so does Ctrl+Z.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <string>
#include <thread>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

constexpr const char* kSignOn = "A muti purpose firearm and reloading data base";
constexpr const char* kViewerTitle = "On Line User Manual *** Brax 3.1 ***";
constexpr const char* kMainTitle = "*** BRAX 3.1 ***";
constexpr const char* kModes = "#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_cursor_flag} #{cursor_flag}";

TEST(JobControlE2E, CtrlCHeldThroughTheHandOverBothWaysEndsNeither) {
  TmuxSession t(shell_quote(BRAX31S_PATH) + "; echo status=$?; exec sleep 600");
  ASSERT_TRUE(t.wait_for("Monochrome"));

  // Held down: the terminal repeats them all along. (Enter answers the
  // sign-ons: an Esc followed at once by Ctrl+C would be one key.)
  std::atomic<bool> holding{true};
  std::thread held([&] {
    while (holding) t.keys_now({"C-c", "C-\\", "C-c"});
  });
  // Alternate screen, mouse reporting, keypad mode as the program sets them.
  auto set_up = [&] { return t.wait_until([&] { return t.display(kModes).rfind("1 1 1 0 ", 0) == 0; }); };
  // The colours go with each hand-over, so only the first start asks.
  t.keys_now({"Enter"});
  EXPECT_TRUE(t.wait_gone(kSignOn, 10000)) << t.screen();
  for (int round = 0; round < 3 && !HasFailure(); ++round) {
    t.keys_now({"M-h", "o"});
    EXPECT_TRUE(t.wait_for(kViewerTitle, 10000) && set_up())
        << "round " << round << " to the manual\n" << t.screen() << t.display(kModes);
    t.keys_now({"M-f", "s"});
    EXPECT_TRUE(t.wait_for(kMainTitle, 10000) && set_up())
        << "round " << round << " back\n" << t.screen() << t.display(kModes);
  }
  holding = false;
  held.join();
  EXPECT_EQ(t.screen().find("status="), std::string::npos) << t.screen();
  // Alive and answering.
  t.key("F1");
  EXPECT_TRUE(t.wait_for("Rifles")) << t.screen();
}

// How often the shell has said the job stopped.
int stops(TmuxSession& t) {
  int n = 0;
  for (const auto& line : t.lines()) n += line.find("Stopped") != std::string::npos;
  return n;
}

TEST(JobControlE2E, AStopGivesTheWholeTerminalBackAndFgTakesItAgainWithTheTypingKept) {
  TmuxSession t("exec bash --norc --noprofile -i");
  t.type(shell_quote(BRAX31S_PATH));
  t.key("Enter");
  ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F1", "Rifles"));
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
  t.type("Reming");
  ASSERT_EQ(t.display(kModes), "1 1 1 0 1");
  const pid_t program = t.program_pid();
  ASSERT_GT(program, 0);

  for (int round = 0; round < 2; ++round) {
    // Typed just before the stop, perhaps not read yet: still the program's.
    // The first stop is sent by another shell, the second is Ctrl+Z.
    t.type_now(round == 0 ? "ton" : "X");
    if (round == 0)
      ASSERT_EQ(::kill(program, SIGTSTP), 0);
    else
      t.keys_now({"C-z"});
    ASSERT_TRUE(t.wait_until([&] { return stops(t) == round + 1; })) << t.screen();
    EXPECT_TRUE(t.wait_until([&] { return t.display(kModes) == "0 0 0 0 1"; })) << t.display(kModes);
    t.type("fg");
    t.key("Enter");
    ASSERT_TRUE(t.wait_for(" ** Rifles ** ")) << t.screen();
    EXPECT_TRUE(t.wait_for(round == 0 ? "Remington" : "RemingtonX")) << t.screen();
    EXPECT_EQ(t.display(kModes), "1 1 1 0 1");
    EXPECT_EQ(t.screen().find("Stopped"), std::string::npos) << "the whole screen is painted again\n" << t.screen();
  }
  t.type("Y");
  EXPECT_TRUE(t.wait_for("RemingtonXY")) << t.screen();
}

TEST(JobControlE2E, AContinueAfterAStopItDidNotSeeRepaintsTheWholeScreen) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  const std::string before = t.screen();
  const pid_t program = t.program_pid();
  ASSERT_EQ(::kill(program, SIGSTOP), 0);
  {
    std::ofstream tty(t.display("#{pane_tty}"));
    tty << "\x1b[2J\x1b[5;5HSTRAY OUTPUT" << std::flush;
  }
  ASSERT_TRUE(t.wait_for("STRAY OUTPUT"));
  ASSERT_EQ(::kill(program, SIGCONT), 0);
  EXPECT_TRUE(t.wait_gone("STRAY OUTPUT")) << t.screen();
  EXPECT_EQ(t.screen(), before);
  t.key("Enter");
  EXPECT_TRUE(t.wait_gone("Monochrome")) << "it answers keys";
}

}  // namespace
}  // namespace brax::e2e
