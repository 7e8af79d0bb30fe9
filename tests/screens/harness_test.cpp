// The screen-test harness itself: input a screen never read fails the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "screens/screen_fixture.h"

namespace brax::testing {
namespace {

class HarnessTest : public ScreenTest {
 protected:
  // A screen that reads one event and returns.
  static void read_one(App& app) { app.ui.terminal().wait_event(); }
};

TEST_F(HarnessTest, InputTheScreenNeverReadFailsTheTest) {
  term.key('a').key('b');
  ASSERT_TRUE(run(read_one));
  EXPECT_NONFATAL_FAILURE(expect_script_used_up(), "1 step(s) of the script were never used");

  bool checked = false;
  term.then([&] { checked = true; });
  EXPECT_NONFATAL_FAILURE(expect_script_used_up(), "2 step(s)");
  EXPECT_FALSE(checked);
  allow_unused_script();  // what is left above stays unused on purpose
}

TEST_F(HarnessTest, AScriptReadToTheEndPasses) {
  term.click(3, 4);  // a press and a release
  ASSERT_TRUE(run(read_one));
  ASSERT_TRUE(run(read_one));
  EXPECT_TRUE(term.script_done());
}

}  // namespace
}  // namespace brax::testing
