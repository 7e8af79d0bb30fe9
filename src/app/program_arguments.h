#pragma once
// The command line of both programs, read before the terminal is taken:
// --help and --version print and end the program, anything else is refused
// with a one-line usage, and no argument at all runs the program.
#include <optional>
#include <ostream>

namespace brax {

struct ProgramHelp {
  const char* name;  // as the user types it
  const char* text;  // what --help prints after the usage line
};

extern const ProgramHelp kMainProgramHelp;
extern const ProgramHelp kViewerProgramHelp;

// The version the build was made as, one place for every program.
const char* brax_version();

// What the command line and the environment say about the run.
struct ProgramOptions {
  // --color (true) or --mono (false); else NO_COLOR set (not empty) says
  // monochrome; else nothing: the sign-on asks.
  std::optional<bool> color;
};

// The exit status to end with, or nothing when the program is to run.
// `no_color` is the NO_COLOR variable (nullptr: unset).
std::optional<int> read_program_arguments(int argc, const char* const* argv, const ProgramHelp& program,
                                          std::ostream& out, std::ostream& err, ProgramOptions& options,
                                          const char* no_color);
std::optional<int> read_program_arguments(int argc, const char* const* argv, const ProgramHelp& program,
                                          std::ostream& out, std::ostream& err);

// The arguments that hand the colour choice on to the program started in
// this one's place.
inline const char* color_argument(bool color) { return color ? "--color" : "--mono"; }

}  // namespace brax
