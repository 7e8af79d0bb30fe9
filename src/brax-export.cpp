// brax-export: every record of a BRAX data folder out as CSV or JSON, or a
// check of every data file. Reads the data files only.
#include <getopt.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>

#include "common/printable_name.h"
#include "export/run_export.h"

namespace {

// Printed only for a command line that holds --help and nothing else. It goes to standard output,
// and the flush result decides the exit status.
constexpr const char* kHelp =
    "Usage: brax-export [--format csv|json] [--out DIR] [DATA-FOLDER]\n"
    "       brax-export --check [DATA-FOLDER]\n"
    "\n"
    "Writes every record of the BRAX data files in DATA-FOLDER (default: the\n"
    "current directory) into one file per kind, for a spreadsheet, an insurer\n"
    "or another program:\n"
    "  firearms.csv         HANDGUN.DAT, RIFLE.DAT, SHOTGUN.DAT, deleted slots marked\n"
    "  equipment.csv        RELOAD.ACC, DIESET.ACC, OTHER.ACC, one row per item\n"
    "  cartridge_loads.csv  PL*.LOD, RL*.LOD, with the caliber of each file\n"
    "  shotshell_loads.csv  SG*.LOD, with the gauge of each file\n"
    "  range_notes.csv      *.RNG, one row per note\n"
    "  setup.json           SETUP.INF, the owner and printer setup\n"
    "Record numbers are the Rec# the screens show; each date has an ISO 8601\n"
    "column beside it.\n"
    "\n"
    "  --format csv|json  CSV (the default): RFC 4180, a header row, CRLF, UTF-8\n"
    "                     with a byte-order mark, amounts as plain decimals.\n"
    "                     JSON: the same content, one object per kind (.json),\n"
    "                     every amount a number with its exact decimals.\n"
    "  --out DIR          write into DIR (made when missing) instead of a new\n"
    "                     folder brax-export-YYYYMMDD-HHMMSS (-2, -3, ... when\n"
    "                     taken) in the current directory, which is often the\n"
    "                     data folder itself. An existing file is never\n"
    "                     overwritten. The export appears whole or not at all.\n"
    "  --check            write nothing; report, one line each, what is odd in\n"
    "                     the data files and what the program does with it (a\n"
    "                     record cut short, a load file without its header, a\n"
    "                     count out of range, control bytes in a text field, a\n"
    "                     link out of the folder), and list the deleted-record\n"
    "                     slots (not errors).\n"
    "  --version          show the version.\n"
    "  -h, --help         show this text.\n"
    "\n"
    "The data files are only read, so read-only media work (give --out then),\n"
    "and they are streamed: memory does not grow with their size. On a terminal\n"
    "a progress line shows how far a long run has come. At the end it prints\n"
    "what it wrote, and on standard error one line per file for anything it\n"
    "left out (a record cut short, a file that cannot be read) and why.\n"
    "\n"
    "Exit status: 0 done (--check: nothing odd); 1 something was left out, or\n"
    "no data files (--check: something odd); 2 the folder cannot be read, the\n"
    "export could not be written (nothing of it is left), --check could not\n"
    "read a file, or the command line is wrong.\n";

// The message can carry text typed on the command line, such as an option or a format name, so it
// goes through printable_name before it is printed. Every command-line error ends with
// kExitTrouble, the status the help text gives a wrong command line.
int usage_error(const std::string& message) {
  std::cerr << "brax-export: " << brax::printable_name(message) << "\nTry 'brax-export --help'.\n";
  return brax::kExitTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  // The values start at 1, so none of them equals 'h', ':' or '?', which getopt_long also returns.
  enum : int { kFormat = 1, kOut, kCheck, kHelpOption, kVersion };
  const option options[] = {
      {"format", required_argument, nullptr, kFormat},
      {"out", required_argument, nullptr, kOut},
      {"check", no_argument, nullptr, kCheck},
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  brax::ExportOptions export_options;
  export_options.stop_on_signals = true;
  bool check = false, format_given = false, help = false, version = false;
  // Zero stops getopt_long from printing messages of its own, so every command-line error comes
  // out once, in the form usage_error gives it.
  opterr = 0;
  for (;;) {
    int index = 0;
    // The leading ':' makes a missing option value come back as ':' rather than '?', so case ':'
    // can say which option needs a value. "h" is the only short option.
    const int c = getopt_long(argc, argv, ":h", options, &index);
    if (c == -1) break;
    switch (c) {
      case kFormat:
        format_given = true;
        // Any text other than exactly "csv" or "json" is refused, so "CSV" is refused too.
        if (std::strcmp(optarg, "csv") == 0)
          export_options.format = brax::ExportFormat::kCsv;
        else if (std::strcmp(optarg, "json") == 0)
          export_options.format = brax::ExportFormat::kJson;
        else
          return usage_error(std::string("unknown format '") + optarg + "' (csv or json)");
        break;
      case kOut:
        if (*optarg == '\0') return usage_error("--out needs a folder");
        export_options.out_dir = optarg;
        break;
      case kCheck: check = true; break;
      case 'h':
      case kHelpOption: help = true; break;
      case kVersion: version = true; break;
      // getopt_long has already stepped past the option that failed, so argv[optind - 1] names it
      // in the message.
      case ':': return usage_error(std::string(argv[optind - 1]) + " needs a value");
      default: return usage_error(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  // Help and version are only noted while parsing and are handled after the loop. That way argc !=
  // 2 can refuse, for example, "brax-export --help --check", which has an argc of 3.
  if (help || version) {
    // Alone, like any command line that asks for one thing.
    if (argc != 2) return usage_error(std::string(help ? "--help" : "--version") + " takes nothing else");
    if (help)
      std::cout << kHelp;
    else
      std::cout << "brax-export (BRAX) " << BRAX_VERSION << '\n';
    // A failed write to standard output gives kExitTrouble even though the text was asked for
    // correctly.
    return std::cout.flush() ? brax::kExitDone : brax::kExitTrouble;
  }
  // After getopt_long, every argument from optind on is a non-option argument. Only one data
  // folder may be given.
  if (argc - optind > 1) return usage_error("one data folder at most");
  if (optind < argc) export_options.data_folder = argv[optind];
  // With no folder argument, data_folder keeps the ExportOptions default. A folder given as an
  // empty string is refused here.
  if (export_options.data_folder.empty()) return usage_error("the data folder name is empty");

  // Standard error, not standard output, decides whether the program is on a terminal, because the
  // progress line and the left-out notices go there.
  const bool on_terminal = ::isatty(STDERR_FILENO) == 1;
  if (check) {
    // format_given records --format even when its value is the default csv, so "--check --format
    // csv" is refused too.
    if (format_given || !export_options.out_dir.empty()) return usage_error("--check writes nothing: no --format or --out");
    return brax::run_check(export_options.data_folder, std::cout, std::cerr, on_terminal, true);
  }
  return brax::run_export(export_options, std::cout, std::cerr, on_terminal);
}
