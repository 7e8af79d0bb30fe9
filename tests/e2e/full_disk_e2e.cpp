// Saving a rifle onto a really full disk: a tiny tmpfs in a private mount
// namespace (unshare -m), so nothing outside the test sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

TEST(FullDiskE2E, AFailedSaveSaysDiskFullAndLeavesTheFileAsItWas) {
  std::string tmpl = (fs::temp_directory_path() / "brax-full-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  struct Cleanup {
    fs::path dir;
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup{dir};
  fs::create_directories(dir / "disk");
  if (std::system(("unshare -m sh -c 'mount -t tmpfs -o size=8k tmpfs " + shell_quote((dir / "disk").string()) +
                   "' >/dev/null 2>&1")
                      .c_str()) != 0)
    GTEST_SKIP() << "mounting a tmpfs in a private mount namespace is refused here";

  // Two pages of room: a filler takes one, RIFLE.DAT fills the other with
  // 18 records (3,960 bytes), so record 19 would need a third.
  std::string before;
  for (int n = 1; n <= 18; ++n) before += padded("Gun " + std::to_string(n), 220);
  std::ofstream(dir / "RIFLE.DAT", std::ios::binary) << before;
  const std::string script = (dir / "run.sh").string();
  std::ofstream(script) << "#!/bin/sh\n"
                           "cd \"$(dirname \"$0\")\" || exit 1\n"
                           "exec unshare -m sh -c '"
                           "mount -t tmpfs -o size=8k tmpfs disk && "
                           "head -c 4096 /dev/zero > disk/FILLER && cp RIFLE.DAT disk/ && cd disk && "
                           "\"$0\"; cp RIFLE.DAT ../RIFLE.after; ls -A > ../disk.after' "
                        << shell_quote(BRAX31S_PATH) << "\n";
  fs::permissions(script, fs::perms::owner_all);

  TmuxSession t(script, dir.string());
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.key("F1");
  ASSERT_TRUE(t.wait_for("Rifles"));
  const ScreenCell rifles = find_on_screen(t, "Rifles");
  t.click(rifles.row, rifles.col);
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
  t.type("Ruger");
  t.key("Tab");
  t.type("10/22");
  t.click(23, 12);  // < Save >
  // The set of backups before the first change finds no room either: said
  // once, nothing of it left, and the save goes on.
  ASSERT_TRUE(t.wait_for("No backup could be made: backups/: disk full."));
  EXPECT_NE(t.screen().find("Your changes are saved without one."), std::string::npos);
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("Could not save to RIFLE.DAT: disk full"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("Could not save"));
  // The window and what was typed are still there.
  EXPECT_NE(t.screen().find("Ruger"), std::string::npos);
  EXPECT_NE(t.screen().find("10/22"), std::string::npos);
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));
  t.key("F6");
  ASSERT_TRUE(t.wait_exit());
  std::string after;
  for (int i = 0; i < 40 && ((after = t.read_file("RIFLE.after")).empty() || t.read_file("disk.after").empty()); ++i)
    ::usleep(50000);
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(after, before);
  EXPECT_EQ(t.read_file("disk.after"), "FILLER\nRIFLE.DAT\n");
}

}  // namespace
}  // namespace brax::e2e
