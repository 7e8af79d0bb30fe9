// The command line of both programs: --help and --version print and end,
// --color and --mono (or none) run, anything else is refused with one line
// on standard error.
#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace brax {
namespace {

// status stays empty when the program should go on to run; otherwise it holds the exit status to
// end with, and out and err collect what was written to each stream.
struct Outcome {
  std::optional<int> status;
  std::string out, err;
};

// The program's own name goes in front as argv[0], as on a real command line, so callers list only
// the arguments after it: {"--help"} becomes {name, "--help"} with an argument count of 2.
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
  // Both programs keep the same rules, so each check runs once for each of them.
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
    // rfind from position 0 matches only at the start, so the help must begin with the usage line
    // and a blank line.
    EXPECT_EQ(help.out.rfind("usage: " + name + " [--color | --mono | --help | --version]\n\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("man " + name), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    std::istringstream lines(help.out);
    // Every help line must fit in 80 columns.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST(ProgramArguments, AnythingElseIsOneLineOfUsageAndStatusTwo) {
  // Each case must be refused: near misses, wrong case, a bare "--", an empty string, two valid
  // options together, a valid option with an extra word, an escape sequence and a file name.
  const std::vector<std::vector<const char*>> cases = {
      {"-h"}, {"--HELP"}, {"--vers"}, {"help"}, {"--"}, {""}, {"--help", "--version"},
      {"--version", "x"}, {"\x1b[?1049h"}, {"HANDGUN.DAT"}};
  for (const auto& args : cases) {
    const Outcome o = run(kMainProgramHelp, args);
    // args[0] here is the first argument after the program name and labels the failing case.
    EXPECT_EQ(o.status, 2) << args[0];
    EXPECT_EQ(o.out, "") << args[0];
    EXPECT_EQ(o.err, "usage: brax31s [--color | --mono | --help | --version]\n") << args[0];
  }
  EXPECT_EQ(run(kViewerProgramHelp, {"-v"}).err, "usage: kovel [--color | --mono | --help | --version]\n");
}

TEST(ProgramArguments, TheColourComesFromTheCommandLineThenNoColorElseTheQuestion) {
  struct Case {
    std::vector<const char*> args;
    const char* no_color;
    std::optional<bool> color;
  };
  // Each case gives the arguments, the no_color value (nullptr for unset) and the colour expected.
  // An option on the command line wins over no_color. With no option, only a non-empty no_color
  // gives mono, and unset or empty leaves color empty.
  const Case cases[] = {
      {{}, nullptr, std::nullopt},   {{}, "", std::nullopt},         {{}, "1", false},
      {{"--color"}, nullptr, true},  {{"--color"}, "1", true},       {{"--mono"}, nullptr, false},
      {{"--mono"}, "", false},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = c.args;
    // This overload is called directly rather than through run, so the program name is put in
    // front by hand.
    args.insert(args.begin(), "brax31s");
    std::ostringstream out, err;
    ProgramOptions options;
    EXPECT_FALSE(read_program_arguments(static_cast<int>(args.size()), args.data(), kMainProgramHelp, out, err,
                                        options, c.no_color)
                     .has_value());
    EXPECT_EQ(options.color, c.color) << args.size() << ' ' << (c.no_color ? c.no_color : "unset");
    EXPECT_EQ(out.str() + err.str(), "");
  }
  // --color and --mono together, and the spelling --colour, are both refused.
  EXPECT_EQ(run(kViewerProgramHelp, {"--color", "--mono"}).status, 2);
  EXPECT_EQ(run(kViewerProgramHelp, {"--colour"}).status, 2);
}

TEST(ProgramArguments, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
  std::ostringstream out, err;
  // With badbit set, no write to out succeeds, so the version line cannot be printed.
  out.setstate(std::ios::badbit);
  const char* args[] = {"brax31s", "--version"};
  EXPECT_EQ(read_program_arguments(2, args, kMainProgramHelp, out, err), 1);
  EXPECT_EQ(err.str(), "brax31s: cannot write the output\n");
}

}  // namespace
}  // namespace brax
