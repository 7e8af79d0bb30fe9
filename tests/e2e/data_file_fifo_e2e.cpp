// A FIFO under a data file's name in a real terminal: the screen that
// opens it says so in an alert instead of waiting for ever, and the
// program goes on answering keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

TEST(DataFileFifoE2E, AFifoNamedLikeADataFileIsRefusedAndTheProgramAnswers) {
  std::string tmpl = (fs::temp_directory_path() / "brax-fifo-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path data = tmpl;
  ASSERT_EQ(::mkfifo((data / "HANDGUN.DAT").c_str(), 0644), 0);
  {
    TmuxSession t(BRAX31S_PATH, data.string());
    ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F2", "HandGuns"));
    ASSERT_TRUE(t.wait_for("HANDGUN.DAT: not a regular file: a FIFO")) << t.screen();
    t.key("Enter");  // OK
    ASSERT_TRUE(t.wait_gone("not a regular file")) << t.screen();
    // Still answering: the same list again, then another category (empty,
    // so the browser says so).
    t.key("F2");
    ASSERT_TRUE(t.wait_for("Rifles")) << t.screen();
    const ScreenCell at = find_on_screen(t, "Rifles");
    ASSERT_GT(at.row, 0);
    t.click(at.row, at.col);
    ASSERT_TRUE(t.wait_for("No data in this file !")) << t.screen();
    EXPECT_FALSE(t.dead());
  }
  // The FIFO is left alone; nothing was made in its place.
  struct stat st {};
  ASSERT_EQ(::lstat((data / "HANDGUN.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  fs::remove_all(data);
}

}  // namespace
}  // namespace brax::e2e
