// SIGKILL at random moments of a session's first save, while the
// automatic set is being made or the record written: the data file is as
// before or as after, and backups/ never shows a set that is not whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sends a left click without waiting for the program to take it.
void click_now(TmuxSession& t, int row, int col) {
  for (char button : {' ', '#'}) {
    std::string s = "\x1b[M";
    s += button;
    s += static_cast<char>(32 + col);
    s += static_cast<char>(32 + row);
    t.type_now(s);
  }
}

TEST(BackupKillE2E, AKillDuringTheFirstSaveLeavesTheFileBeforeOrAfterAndOnlyWholeSets) {
  std::string tmpl = (fs::temp_directory_path() / "brax-kill-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  struct Cleanup {
    fs::path dir;
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup{dir};
  std::string rifle;
  for (int n = 1; n <= 5; ++n) rifle += firearm("Gun " + std::to_string(n), "M", "S" + std::to_string(n), "", 0, 0);
  std::ofstream(dir / "RIFLE.DAT", std::ios::binary) << rifle;
  // Enough data that making the set takes a while, so kills land inside it.
  for (int n = 1; n <= 4; ++n) std::ofstream(dir / ("BULK" + std::to_string(n) + ".RNG"), std::ios::binary)
                                   << std::string(4 << 20, static_cast<char>('a' + n));

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay_us(0, 1200000);
  int killed_during = 0, unchanged = 0, cut_short = 0;
  for (int round = 0; round < 10; ++round) {
    const std::string before = file_bytes(dir / "RIFLE.DAT");
    {
      TmuxSession t(BRAX31S_PATH, dir.string());
      choose_firearm_category(t, "F1", "Rifles");
      ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
      t.type("Kill " + std::to_string(round));
      const pid_t pid = t.program_pid();
      ASSERT_GT(pid, 0);
      click_now(t, 23, 12);  // < Save >
      ::usleep(static_cast<useconds_t>(delay_us(random)));
      ::kill(pid, SIGKILL);
      ASSERT_TRUE(t.wait_exit());
      if (t.screen().find("Add Another") == std::string::npos) ++killed_during;
    }
    const std::string after = file_bytes(dir / "RIFLE.DAT");
    if (after == before) ++unchanged;
    if (after != before) {
      // As after: the old records untouched and the new one whole at the end
      // (the first free slot of a file without deleted records).
      ASSERT_EQ(after.size(), before.size() + 220) << "round " << round;
      EXPECT_EQ(after.substr(0, before.size()), before) << "round " << round;
      EXPECT_EQ(after.substr(before.size(), 24), padded("Kill " + std::to_string(round), 24)) << "round " << round;
    }
    // Every set that shows verifies; what a kill cut short is hidden.
    if (fs::exists(dir / "backups"))
      for (const auto& e : fs::directory_iterator(dir / "backups")) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(".")) {
          ++cut_short;
          continue;
        }
        EXPECT_EQ(std::system(("cd " + shell_quote(e.path().string()) +
                               " && sha256sum --quiet --strict -c SHA256SUMS >/dev/null 2>&1")
                                  .c_str()),
                  0)
            << name << " in round " << round;
      }
  }
  // The next set removes whatever was cut short.
  ASSERT_EQ(std::system((shell_quote(BRAX_BACKUP_PATH) + " create " + shell_quote(dir.string()) + " >/dev/null").c_str()),
            0);
  for (const auto& e : fs::directory_iterator(dir / "backups"))
    EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
  EXPECT_EQ(std::system((shell_quote(BRAX_BACKUP_PATH) + " verify --folder " + shell_quote(dir.string()) + " >/dev/null").c_str()),
            0);
  RecordProperty("kills_before_the_save_ended", killed_during);
  RecordProperty("rounds_with_the_file_as_before", unchanged);
  RecordProperty("sets_seen_cut_short", cut_short);
}

}  // namespace
}  // namespace brax::e2e
