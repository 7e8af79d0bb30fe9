// Where the running program finds its partner: beside itself first, so a
// program of the same name in the data folder never runs in its place.
#include "devices/program_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/runtime_error.h"
#include "screens/screen_fixture.h"

namespace brax {
namespace {

namespace fs = std::filesystem;

void write_script(const fs::path& path, fs::perms perms) {
  std::ofstream(path) << "#!/bin/sh\nexit 0\n";
  fs::permissions(path, perms);
}

int error_of(const ExecProgramStarter& starter, const std::string& name) {
  try {
    starter.locate(name);
  } catch (const RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST(ExecProgramStarter, PrefersTheProgramBesideItselfToOneInTheDataFolder) {
  testing::TempDir data_folder;
  // This test program stands in for the partner: it is beside itself.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  write_script(self.filename(), fs::perms::owner_all);
  ExecProgramStarter starter;
  EXPECT_EQ(starter.locate(self.filename().string()), self.string());
}

TEST(ExecProgramStarter, FallsBackToTheCurrentDirectory) {
  testing::TempDir data_folder;
  write_script("brax-partner", fs::perms::owner_all);
  write_script("brax-not-runnable", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory("brax-folder");
  ExecProgramStarter starter;
  EXPECT_EQ(starter.locate("brax-partner"), "./brax-partner");
  EXPECT_EQ(error_of(starter, "brax-not-runnable"), kErrFileNotFound);
  EXPECT_EQ(error_of(starter, "brax-folder"), kErrFileNotFound);
  EXPECT_EQ(error_of(starter, "brax-nowhere"), kErrFileNotFound);
  EXPECT_EQ(error_of(starter, "../brax-partner"), kErrBadFileName);
  EXPECT_EQ(error_of(starter, ""), kErrBadFileName);
}

}  // namespace
}  // namespace brax
