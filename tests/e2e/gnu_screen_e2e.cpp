// The program inside GNU screen (inside tmux), set up as the README says:
// a lone Esc is Esc there, never the start of an Alt+letter that a key
// typed after it would complete.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/firearm_fixtures.h"
#include "scratch_dir.h"

namespace brax::e2e {
namespace {

using brax::testing::ScratchDir;

// brax31s in GNU screen with the README's ~/.screenrc line.
std::string in_gnu_screen(const ScratchDir& dir) {
  const std::string rc = (dir.path() / "screenrc").string();
  std::ofstream(rc) << "maptimeout 10\nstartup_message off\n";
  return "screen -c " + shell_quote(rc) + " " + shell_quote(BRAX31S_PATH);
}

// The rifle entry from the keyboard alone.
void open_rifle_entry(TmuxSession& t) {
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.key("F1");
  ASSERT_TRUE(t.wait_for("Rifles"));
  t.keys({"Down", "Enter"});
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
}

// Esc, then "s" a moment later: the Esc asks before the typing goes, and
// the "s" that follows is no Alt+S, so nothing is saved.
TEST(GnuScreenE2E, EscThenALetterNeverSavesTheFirearmEntry) {
  ScratchDir dir("brax-screen");
  TmuxSession t(in_gnu_screen(dir), dir.path().string());
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry(t));
  t.type("Remington");
  ASSERT_TRUE(t.wait_for("Remington"));
  t.key("Escape");
  EXPECT_TRUE(t.wait_for("Leave without saving ?")) << t.screen();
  t.type("s");
  t.key("Escape");  // No: back to the entry
  ASSERT_TRUE(t.wait_gone("Leave without saving ?")) << t.screen();
  EXPECT_TRUE(t.wait_for(" ** Rifles ** "));
  EXPECT_EQ(t.read_file("RIFLE.DAT"), "");
  // Two Escs in a row: the question, then No; the entry and its typing stay.
  t.key("Escape");
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("Leave without saving ?")) << t.screen();
  EXPECT_TRUE(t.wait_for("Remington"));
  EXPECT_TRUE(t.wait_for(" ** Rifles ** "));
  t.key("Escape");
  ASSERT_TRUE(t.wait_for("Leave without saving ?"));
  t.key("M-y");  // Alt+Y still reaches the alert's button
  EXPECT_TRUE(t.wait_gone(" ** Rifles ** ")) << t.screen();
  EXPECT_EQ(t.read_file("RIFLE.DAT"), "");
}

}  // namespace
}  // namespace brax::e2e
