// Terminal input and terminal state in a real terminal: unknown sequences
// and Alt with a digit leave an entry screen alone, a fast click opens a
// menu, the end of input and signals end the program with the terminal
// given back, Ctrl+L repaints, other locales and small terminals behave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

std::string quoted(const std::string& path) { return shell_quote(path); }

// An X10 mouse report (button 0 press, 3 release) at a 1-based cell.
std::string x10(char button, int row, int col) {
  std::string s = "\x1b[M";
  s += button;
  s += static_cast<char>(32 + col);
  s += static_cast<char>(32 + row);
  return s;
}

void open_rifle_entry(TmuxSession& t) {
  ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F1", "Rifles"));
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
}

TEST(TerminalInputE2E, AltDigitsAndUnknownSequencesKeepTheEntryScreenAndItsText) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry(t));
  t.type("Remington");
  // Alt+1, Alt+Enter, the Menu key, F13, keypad 5, Ctrl+Alt+Shift+Right,
  // focus in: none of them is Esc.
  t.key("M-1");
  t.key("M-Enter");
  for (const char* seq : {"\x1b[29~", "\x1b[25~", "\x1b[E", "\x1b[1;8C", "\x1b[I"}) t.type(seq);
  t.type("X");
  ASSERT_TRUE(t.wait_for("RemingtonX"));
  EXPECT_NE(t.screen().find(" ** Rifles ** "), std::string::npos);
  // A key sequence split across two writes is still that key: Home, not
  // Esc and "[1~" typed into the field. The first half goes without
  // waiting for the screen to settle: the wait itself could outlast the
  // third of a second a lone Esc is given on a loaded machine.
  t.type_now("\x1b[1");
  t.type("~Y");
  ASSERT_TRUE(t.wait_for("YRemingtonX")) << t.screen();
}

TEST(TerminalInputE2E, FunctionKeysWorkWhateverTermClaims) {
  // A vt100 has no F5-F10; the terminal sends them all the same.
  TmuxSession t("TERM=vt100 " + quoted(BRAX31S_PATH));
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry(t));
  t.type("Colt");
  t.key("F5");
  t.type("X");
  ASSERT_TRUE(t.wait_for("ColtX")) << "F5 is not Esc: the entry screen stays\n" << t.screen();
  t.key("Escape");
  ASSERT_TRUE(t.wait_for("Leave without saving ?"));
  t.key("M-y");
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));
  t.key("F5");
  ASSERT_TRUE(t.wait_for("COMMON BULLET ABBREVIATIONS")) << t.screen();
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("COMMON BULLET"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

TEST(TerminalInputE2E, APressAndReleaseInOneWriteOpenTheFileMenuEveryTime) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  for (int i = 0; i < 6; ++i) {
    t.type(x10(' ', 1, 2) + x10('#', 1, 2));  // one write, as a touchpad tap arrives
    ASSERT_TRUE(t.wait_for("Load cost calculator")) << "tap " << i << "\n" << t.screen();
    t.key("Escape");
    ASSERT_TRUE(t.wait_gone("Load cost calculator")) << "tap " << i;
  }
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

TEST(TerminalInputE2E, TheEndOfInputEndsBothPrograms) {
  for (const std::string program : {BRAX31S_PATH, KOVEL_PATH}) {
    TmuxSession t(quoted(program) + " </dev/null; echo status=$?; exec sleep 600");
    ASSERT_TRUE(t.wait_for("status=")) << program << " still runs on an input at its end";
    EXPECT_NE(t.screen().find(": end of input\nstatus=1\n"), std::string::npos) << t.screen();
  }
}

TEST(TerminalInputE2E, ATerminalThatCannotMoveTheCursorIsRefusedInOneLine) {
  TmuxSession t("TERM=dumb " + quoted(BRAX31S_PATH) + "; echo status=$?; exec sleep 600");
  ASSERT_TRUE(t.wait_for("status=1")) << t.screen();
  EXPECT_NE(t.row(1).find("brax31s: this terminal (TERM=dumb) cannot move the cursor"), std::string::npos)
      << t.screen();
  EXPECT_EQ(t.row(2), "status=1");
}

// The program runs under a shell that stays, so the pane keeps the modes
// the program left behind.
TEST(TerminalInputE2E, EveryTerminatingSignalGivesTheTerminalBackAndEndsAsKilledByIt) {
  for (const int sig : {SIGUSR1, SIGTERM, SIGALRM, SIGXFSZ, SIGSEGV}) {
    TmuxSession t("ulimit -c 0; " + quoted(BRAX31S_PATH) + "; echo status=$?; exec sleep 600");
    ASSERT_TRUE(t.wait_for("Monochrome"));
    ASSERT_EQ(t.display("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "1 1 1") << "modes on while running";
    const std::string shell = t.display("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t program = 0;
    ASSERT_TRUE(children >> program) << "no program under the shell";
    ASSERT_EQ(::kill(program, sig), 0);
    const std::string status = "status=" + std::to_string(128 + sig);
    ASSERT_TRUE(t.wait_for(status)) << "signal " << sig << "\n" << t.screen();
    EXPECT_EQ(t.display("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_cursor_flag} #{cursor_flag}"),
              "0 0 0 0 1")
        << "signal " << sig;
  }
}

TEST(TerminalInputE2E, CtrlLRepaintsTheWholeScreenInBothPrograms) {
  for (const std::string program : {BRAX31S_PATH, KOVEL_PATH}) {
    TmuxSession t(program);
    ASSERT_TRUE(t.wait_for(program == BRAX31S_PATH ? "Monochrome" : "Select color or mono"));
    const std::string before = t.screen();
    {
      // Outside output straight onto the terminal, as a stray process would.
      std::ofstream tty(t.display("#{pane_tty}"));
      tty << "\x1b[2J\x1b[5;5HSTRAY OUTPUT" << std::flush;
    }
    ASSERT_TRUE(t.wait_for("STRAY OUTPUT"));
    t.key("C-l");
    ASSERT_TRUE(t.wait_gone("STRAY OUTPUT")) << program;
    EXPECT_EQ(t.screen(), before) << program;
  }
}

TEST(TerminalInputE2E, InAnAsciiLocaleOneForeignCharacterBeepsAndTheRestArrives) {
  TmuxSession t("LANG=C LC_ALL=C " + quoted(BRAX31S_PATH));
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry(t));
  t.type("A\xc3\xa9" "BCD");  // UTF-8 "AéBCD": two bytes the C locale has no character for
  ASSERT_TRUE(t.wait_for("ABCD")) << t.screen();
}

TEST(TerminalInputE2E, WhileTooSmallNothingActsAndTheNoticeFits) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry(t));
  t.type("Colt");
  t.resize(40, 10);
  ASSERT_TRUE(t.wait_for("Enlarge it to carry on.")) << t.screen();
  for (const auto& line : t.lines()) EXPECT_LE(line.size(), 40u) << line;
  t.type("\x1b\r");  // Esc and Enter in one read
  t.key("Escape");
  t.type("x");
  t.type(x10(' ', 3, 3) + x10('#', 3, 3));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past any wait for the rest of an Esc
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
  EXPECT_NE(t.screen().find("Colt"), std::string::npos);
  EXPECT_EQ(t.screen().find("Coltx"), std::string::npos);
}

// A key sent in the same instant as the terminal grows back to 80 x 25 is
// kept, every time.
TEST(TerminalInputE2E, AKeyTypedAsTheTerminalGrowsIsKept) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry(t));
  for (int i = 0; i < 10; ++i) {
    t.resize(60, 20);
    ASSERT_TRUE(t.wait_for("Enlarge it to carry on.")) << i;
    t.resize_and_type(80, 25, "k");
    ASSERT_TRUE(t.wait_for(" ** Rifles ** ")) << i;
  }
  EXPECT_TRUE(t.wait_for("kkkkkkkkkk")) << t.screen();
}

}  // namespace
}  // namespace brax::e2e
