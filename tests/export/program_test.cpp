// The brax-export program: its command line, exit statuses and default
// export folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "export/export_fixture.h"

namespace brax {
namespace {

struct ProgramRun {
  int status;
  std::string out, err;
};

class ProgramTest : public testing::ExportFolder {
 protected:
  // Runs brax-export with `args` in folder `cwd`.
  ProgramRun run(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    const std::string out = (root_ / "stdout").string(), err = (root_ / "stderr").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(cwd.c_str()) != 0) ::_exit(120);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(121);
      std::vector<char*> argv{const_cast<char*>(BRAX_EXPORT_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(BRAX_EXPORT_PATH, argv.data());
      ::_exit(122);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
  }
};

TEST_F(ProgramTest, CommandLine) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--help"}, 0, "Usage: brax-export [--format csv|json] [--out DIR] [DATA-FOLDER]"},
      {{"--format", "xml"}, 2, "unknown format 'xml'"},
      {{"--format"}, 2, "--format needs a value"},
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"--check", "--out", "x"}, 2, "--check writes nothing"},
      {{"a", "b"}, 2, "one data folder at most"},
      {{"--check", "no-such-folder"}, 2, "no-such-folder: cannot be read (file not found)"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run(c.args, root_);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
  }
}

TEST_F(ProgramTest, ExportsTheCurrentFolderIntoANewFolderOfItsOwn) {
  put("RIFLE.DAT", std::string(220, ' '));
  const ProgramRun r = run({}, data_);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> made;
  for (const auto& e : std::filesystem::directory_iterator(data_))
    if (e.is_directory()) made.push_back(e.path().filename().string());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(std::regex_match(made[0], std::regex("brax-export-[0-9]{8}-[0-9]{6}"))) << made[0];
  EXPECT_EQ(testing::parse_csv(read_file(data_ / made[0] / "firearms.csv")).size(), 2u);
  EXPECT_NE(r.out.find("wrote " + made[0] + "/firearms.csv (1 row)"), std::string::npos) << r.out;
  // Off a terminal, no progress line.
  EXPECT_EQ(r.err, "");
  const ProgramRun check = run({"--check", data_.string()}, root_);
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "nothing odd\n");
}

}  // namespace
}  // namespace brax
