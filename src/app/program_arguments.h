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

// The exit status to end with, or nothing when the program is to run.
std::optional<int> read_program_arguments(int argc, const char* const* argv, const ProgramHelp& program,
                                          std::ostream& out, std::ostream& err);

}  // namespace brax
