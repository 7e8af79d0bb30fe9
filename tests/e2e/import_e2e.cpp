// brax-import beside a main program in a real terminal: refused, naming
// it, while brax31s is open on the folder; let in once it has ended.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/tmux_session.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

// What one run of brax-import left behind: its exit code (-1 if it did not exit normally) and
// everything it printed, stderr included.
struct ImportRun {
  int status;
  std::string said;
};

ImportRun import_into(const std::string& folder, const std::string& csv) {
  const std::string command =
      shell_quote(BRAX_IMPORT_PATH) + " " + shell_quote(csv) + " --into " + shell_quote(folder) + " 2>&1";
  // The 2>&1 in the command merges stderr into this pipe, so the refusal message lands in said.
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string said;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

TEST(ImportE2E, RefusedWhileBrax31sIsOpenOnTheFolder) {
  TmuxSession program(BRAX31S_PATH);
  ASSERT_TRUE(program.wait_for("Monochrome"));
  const std::string csv = (fs::path(program.dir()) / "in.csv").string();
  std::ofstream(csv) << "Category,Make\nRifles,Ruger\n";

  // The program is only at its colour question, yet the folder already counts as open: exit code
  // 2, naming its pid.
  const ImportRun refused = import_into(program.dir(), csv);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.said.find("is already open in brax31s (process " + std::to_string(program.program_pid())),
            std::string::npos)
      << refused.said;
  EXPECT_FALSE(fs::exists(fs::path(program.dir()) / "RIFLE.DAT"));

  // Enter answers the colour question and F6 ends the program, which frees the folder.
  program.keys({"Enter", "F6"});
  ASSERT_TRUE(program.wait_exit());
  const ImportRun done = import_into(program.dir(), csv);
  EXPECT_EQ(done.status, 0) << done.said;
  // One CSV row gives one 220-byte rifle record.
  EXPECT_EQ(fs::file_size(fs::path(program.dir()) / "RIFLE.DAT"), 220u);
}

}  // namespace
}  // namespace brax::e2e
