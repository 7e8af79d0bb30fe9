// The command line of both programs: --help and --version print and end,
// anything else is refused with one line on standard error, none runs.
#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace brax {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out, err;
};

Outcome run(const ProgramHelp& program, std::vector<const char*> args) {
  args.insert(args.begin(), program.name);
  std::ostringstream out, err;
  Outcome o;
  o.status = read_program_arguments(static_cast<int>(args.size()), args.data(), program, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

TEST(ProgramArguments, NoArgumentRunsTheProgram) {
  for (const ProgramHelp* program : {&kMainProgramHelp, &kViewerProgramHelp}) {
    const Outcome o = run(*program, {});
    EXPECT_FALSE(o.status.has_value());
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
  }
}

TEST(ProgramArguments, HelpAndVersionPrintAndEnd) {
  for (const ProgramHelp* program : {&kMainProgramHelp, &kViewerProgramHelp}) {
    const std::string name = program->name;
    const Outcome version = run(*program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, name + " (BRAX) " + BRAX_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = run(*program, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: " + name + " [--help | --version]\n\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("man " + name), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST(ProgramArguments, AnythingElseIsOneLineOfUsageAndStatusTwo) {
  const std::vector<std::vector<const char*>> cases = {
      {"-h"}, {"--HELP"}, {"--vers"}, {"help"}, {"--"}, {""}, {"--help", "--version"},
      {"--version", "x"}, {"\x1b[?1049h"}, {"HANDGUN.DAT"}};
  for (const auto& args : cases) {
    const Outcome o = run(kMainProgramHelp, args);
    EXPECT_EQ(o.status, 2) << args[0];
    EXPECT_EQ(o.out, "") << args[0];
    EXPECT_EQ(o.err, "usage: brax31s [--help | --version]\n") << args[0];
  }
  EXPECT_EQ(run(kViewerProgramHelp, {"-v"}).err, "usage: kovel [--help | --version]\n");
}

TEST(ProgramArguments, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
  std::ostringstream out, err;
  out.setstate(std::ios::badbit);
  const char* args[] = {"brax31s", "--version"};
  EXPECT_EQ(read_program_arguments(2, args, kMainProgramHelp, out, err), 1);
  EXPECT_EQ(err.str(), "brax31s: cannot write the output\n");
}

}  // namespace
}  // namespace brax
