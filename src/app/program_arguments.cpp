/*
 * Reads the command line that both programs share, before the terminal is taken. The two help
 * records give each program's name and the text that --help prints after the usage line.
 * read_program_arguments returns nothing when the program should run, with the colour choice
 * filled in. Otherwise it prints help, the version or a usage line and returns the exit status.
 * The short overload drops the colour choice and does not consult the environment.
 */
#include "app/program_arguments.h"

#include <string_view>

namespace brax {

const ProgramHelp kMainProgramHelp{
    "brax31s",
    "BRAX: the inventory of a shooter's firearms and reloading equipment, hand-load\n"
    "records with range notes, load cost calculators, and printed reports, in a\n"
    "full-screen 80 x 25 terminal with keyboard and mouse.\n"
    "\n"
    "Run it in the folder that holds the data files (or is to hold them): every\n"
    "file is read and written in the current directory. Help > On line Manual\n"
    "starts the manual viewer, kovel, in its place; it is looked for beside this\n"
    "program. Printouts go to the port of Options > Printer setup; LPT1: and LPT2:\n"
    "go to the print spooler (lp; PRINTER names the queue) where the machine has\n"
    "no parallel printer.\n"
    "\n"
    "  --color    start in colour without asking\n"
    "  --mono     start in monochrome without asking (as NO_COLOR does)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The data files, keys and mouse: man brax31s.\n"};

const ProgramHelp kViewerProgramHelp{
    "kovel",
    "The on-line user manual of BRAX, in a full-screen 80 x 25 terminal. Its File\n"
    "menu shows the contents and starts BRAX (brax31s) again in its place; it is\n"
    "looked for beside this program. It reads and writes no file.\n"
    "\n"
    "  --color    start in colour without asking\n"
    "  --mono     start in monochrome without asking (as NO_COLOR does)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "More: man kovel.\n"};

const char* brax_version() { return BRAX_VERSION; }

std::optional<int> read_program_arguments(int argc, const char* const* argv, const ProgramHelp& program,
                                          std::ostream& out, std::ostream& err) {
  // The colour choice goes into a local that is thrown away, and the null NO_COLOR means the
  // environment is never looked at.
  ProgramOptions options;
  return read_program_arguments(argc, argv, program, out, err, options, nullptr);
}

std::optional<int> read_program_arguments(int argc, const char* const* argv, const ProgramHelp& program,
                                          std::ostream& out, std::ostream& err, ProgramOptions& options,
                                          const char* no_color) {
  const std::string_view usage = " [--color | --mono | --help | --version]\n";
  // Any count but two leaves arg empty, so three or more arguments match no option and reach the
  // usage error below.
  const std::string_view arg = argc == 2 ? argv[1] : "";
  // With --color or --mono the flag decides even when NO_COLOR is set. With no argument, a set and
  // non-empty NO_COLOR forces monochrome. Otherwise options.color stays as the caller passed it.
  if (argc <= 1 || arg == "--color" || arg == "--mono") {
    if (argc > 1)
      options.color = arg == "--color";
    else if (no_color && *no_color)
      options.color = false;
    return std::nullopt;
  }
  if (arg == "--help")
    out << "usage: " << program.name << usage << '\n' << program.text;
  else if (arg == "--version")
    out << program.name << " (BRAX) " << brax_version() << '\n';
  else {
    // The argument itself is not echoed: it could hold terminal controls.
    err << "usage: " << program.name << usage << std::flush;
    // Status 2 for a refused command line, apart from 1 for lost output below.
    return 2;
  }
  // Flushing first makes a failed write show in the stream state, so a lost --help or --version
  // text ends with status 1 rather than 0.
  out.flush();
  if (!out) {
    err << program.name << ": cannot write the output\n" << std::flush;
    return 1;
  }
  return 0;
}

}  // namespace brax
