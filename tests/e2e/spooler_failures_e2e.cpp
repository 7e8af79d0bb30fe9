// Printouts through the spooler that do not reach paper, in a real
// terminal: one stopped midway by a data file leaves no job and nothing in
// the temporary folder, and a spooler that refuses the job has its own
// reason shown beneath the printer's alert.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/firearm_fixtures.h"
#include "e2e/spooler_stand_in.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

class SpoolerFailuresE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = spooled_parallel_port();
    if (port_.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";
    write("SETUP.INF", setup_file(port_));
    write("HANDGUN.DAT", firearm("Colt", "Python", "K1234", ".357 Mag", 9'000'000, 12'500'000));
    write("RIFLE.DAT", firearm("Remington", "700", "R1", ".30-06", 3'000'000, 4'000'000));
  }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(spooler_.data / name, std::ios::binary) << bytes;
  }
  // brax31s past its start-up screen, File > Print open, `entry` chosen.
  std::unique_ptr<TmuxSession> print(const std::string& entry) const {
    auto t = spooler_.start(BRAX31S_PATH);
    EXPECT_TRUE(t->wait_for("Monochrome"));
    t->key("Enter");
    EXPECT_TRUE(t->wait_gone("Version 3.1"));
    t->key("F3");
    EXPECT_TRUE(t->wait_for(entry));
    const ScreenCell at = find_on_screen(*t, entry);
    EXPECT_GT(at.row, 0);
    t->click(at.row, at.col);
    return t;
  }

  SpoolerStandIn spooler_;
  ScopedEnv temp_{{"TMPDIR", spooler_.temp.c_str()}};
  std::string port_;
};

TEST_F(SpoolerFailuresE2E, PrintAllStoppedByAFolderLeavesNoJobAndNoFile) {
  fs::create_directory(spooler_.data / "RELOAD.ACC");
  auto t = print("Print All");
  ASSERT_TRUE(t->wait_for("Command stopped: RELOAD.ACC: not a regular file: a folder")) << t->screen();
  EXPECT_EQ(t->screen().find("Printer not selected"), std::string::npos);
  t->key("Enter");
  ASSERT_TRUE(t->wait_gone("Command stopped"));
  t->key("F6");
  EXPECT_TRUE(t->wait_exit());
  EXPECT_EQ(spooler_.jobs(), 0);
  EXPECT_FALSE(fs::exists(spooler_.printed));
  EXPECT_TRUE(fs::is_empty(spooler_.temp));
}

TEST_F(SpoolerFailuresE2E, NoDefaultQueueIsSaidBeneathTheAlert) {
  spooler_.refuse_with("lp: Error - No default destination.");
  auto t = print("Rifles");
  ASSERT_TRUE(t->wait_for("The printer isn't responding !")) << t->screen();
  EXPECT_TRUE(t->wait_for("lp: Error - No default destination.")) << t->screen();
  EXPECT_TRUE(t->wait_for("or start with PRINTER=name")) << t->screen();
  t->key("Enter");
  ASSERT_TRUE(t->wait_gone("isn't responding"));
  t->key("F6");
  EXPECT_TRUE(t->wait_exit());
  EXPECT_EQ(spooler_.jobs(), 1);
  EXPECT_TRUE(fs::is_empty(spooler_.temp));
}

}  // namespace
}  // namespace brax::e2e
