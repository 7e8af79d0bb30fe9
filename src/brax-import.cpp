// brax-import: rows of CSV or JSON files into a BRAX data folder, every
// row checked before any is written, and all of them or none.
#include <getopt.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "import/run_import.h"

namespace {

constexpr const char* kHelp =
    "Usage: brax-import [--dry-run] [--kind KIND] [--ignore-unknown] FILE... [--into DATA-FOLDER]\n"
    "\n"
    "Reads firearms, equipment, loads and range notes from CSV or JSON files\n"
    "(as brax-export writes them, or as a spreadsheet saves them) into the data\n"
    "files of DATA-FOLDER (default: the current directory). Records go where\n"
    "the entry screens would put them; no stored record is written over.\n"
    "\n"
    "  --kind KIND       what every FILE holds: firearms, equipment,\n"
    "                    cartridge_loads, shotshell_loads or range_notes.\n"
    "                    Without it the kind is told by the file's name\n"
    "                    (firearms.csv) or by its columns.\n"
    "  --into DIR        the data folder to import into.\n"
    "  --dry-run         check and tell what would be written; write nothing.\n"
    "  --ignore-unknown  leave out columns it does not know, instead of\n"
    "                    refusing the file.\n"
    "  --help            show this text.\n"
    "  --version         show the version.\n"
    "\n"
    "CSV: UTF-8 with or without a byte-order mark, CR LF or LF, comma or\n"
    "semicolon, quoted or not; a header row names the columns in any order,\n"
    "without regard to case, blanks or '_'. Columns a file lacks are empty.\n"
    "Every value is read as the screens read what is typed: amounts such as\n"
    "$1,250.00, whole counts, texts in code page 437 no longer than their field.\n"
    "\n"
    "Every row of every file is checked first. A row that cannot be stored is\n"
    "told as FILE:LINE: column, value and why, and then nothing is written.\n"
    "Otherwise the files are written under the folder lock (never while\n"
    "brax31s is open there), after a backup set of the data files as brax31s\n"
    "makes one (BRAX_BACKUPS=0: none), each into a copy put in place at the\n"
    "end, so a failure part-way leaves every data file as it was. Rows of an\n"
    "export marked deleted are skipped and counted.\n"
    "\n"
    "Exit status: 0 imported (or, with --dry-run, nothing refused); 1 rows\n"
    "refused, nothing written; 2 a file could not be read or written, the\n"
    "folder is in use, or the command line is wrong.\n";

// Prints the message after the program name, adds a pointer to --help, and returns kImportTrouble
// for every command-line error.
int usage_error(const std::string& message) {
  std::cerr << "brax-import: " << message << "\nTry 'brax-import --help'.\n";
  return brax::kImportTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  // These values start at 1 so they cannot collide with ':' or '?' returned by getopt_long. There
  // are no short options.
  enum : int { kDryRun = 1, kKind, kIgnoreUnknown, kInto, kHelpOption, kVersion };
  const option options[] = {
      {"dry-run", no_argument, nullptr, kDryRun},
      {"kind", required_argument, nullptr, kKind},
      {"ignore-unknown", no_argument, nullptr, kIgnoreUnknown},
      {"into", required_argument, nullptr, kInto},
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  brax::ImportOptions import;
  bool into_given = false;
  // Zero keeps getopt_long quiet, so usage_error is the only voice for command-line errors.
  opterr = 0;
  for (;;) {
    int index = 0;
    // An optstring of only ":" allows no short options and makes a missing value come back as ':'.
    const int c = getopt_long(argc, argv, ":", options, &index);
    if (c == -1) break;
    switch (c) {
      case kDryRun: import.dry_run = true; break;
      case kKind:
        import.kind = brax::kind_named(optarg);
        // kind_named alone is not enough to accept a kind. The typed text must also match that
        // kind's own name under header_key, otherwise the option is refused.
        if (!import.kind || brax::header_key(optarg) != brax::header_key(brax::kind_name(*import.kind)))
          return usage_error(std::string("unknown kind '") + optarg +
                             "' (firearms, equipment, cartridge_loads, shotshell_loads or range_notes)");
        break;
      case kIgnoreUnknown: import.ignore_unknown = true; break;
      case kInto:
        // A separate flag counts the --into options, because data_folder may already hold a
        // default before any option is read.
        if (into_given) return usage_error("one --into at most");
        if (*optarg == '\0') return usage_error("--into needs a folder");
        into_given = true;
        import.data_folder = optarg;
        break;
      // Help and version answer at once and end the program, whatever else is on the command line.
      case kHelpOption: std::cout << kHelp; return brax::kImportDone;
      case kVersion: std::cout << "brax-import " << BRAX_VERSION << "\n"; return brax::kImportDone;
      case ':': return usage_error(std::string(argv[optind - 1]) + " needs a value");
      default: return usage_error(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  // getopt_long moves non-option arguments to the end, so files written before --into, as the
  // usage line shows them, are all collected here.
  for (int i = optind; i < argc; ++i) {
    if (*argv[i] == '\0') return usage_error("a file name is empty");
    import.files.emplace_back(argv[i]);
  }
  if (import.files.empty()) return usage_error("no file to import");
  // make_import_backup is handed to run_import as the way to make the backup set. An import into
  // the folder writes one before any data file is replaced.
  return brax::run_import(import, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, brax::make_import_backup);
}
