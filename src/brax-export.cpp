// brax-export: every record of a BRAX data folder out as CSV or JSON, or a
// check of every data file. Reads the data files only.
#include <getopt.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>

#include "export/run_export.h"

namespace {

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
    "\n"
    "  --format csv|json  CSV (the default): RFC 4180, a header row, CRLF, UTF-8\n"
    "                     with a byte-order mark, amounts as plain decimals.\n"
    "                     JSON: the same content, one object per kind (.json).\n"
    "  --out DIR          write into DIR (made when missing) instead of a new\n"
    "                     folder brax-export-YYYYMMDD-HHMMSS in the current\n"
    "                     directory. An existing file is never overwritten.\n"
    "  --check            write nothing; report, one line each, what is odd in\n"
    "                     the data files and what the program does with it (a\n"
    "                     record cut short, a load file without its header, a\n"
    "                     count out of range, control bytes in a text field), and\n"
    "                     list the deleted-record slots (not errors).\n"
    "  --help             show this text.\n"
    "\n"
    "The data files are only read, so read-only media work, and they are\n"
    "streamed: memory does not grow with their size. On a terminal a progress\n"
    "line shows how far a long run has come. At the end it prints what it\n"
    "wrote. A file that cannot be read is reported with its name and cause and\n"
    "the rest is still exported.\n"
    "\n"
    "Exit status: 0 done (--check: nothing odd); 1 --check found something\n"
    "odd; 2 a file could not be read or written, or the command line is wrong.\n";

int usage_error(const std::string& message) {
  std::cerr << "brax-export: " << message << "\nTry 'brax-export --help'.\n";
  return brax::kExitTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  enum : int { kFormat = 1, kOut, kCheck, kHelpOption };
  const option options[] = {
      {"format", required_argument, nullptr, kFormat},
      {"out", required_argument, nullptr, kOut},
      {"check", no_argument, nullptr, kCheck},
      {"help", no_argument, nullptr, kHelpOption},
      {nullptr, 0, nullptr, 0},
  };
  brax::ExportOptions export_options;
  bool check = false, format_given = false;
  opterr = 0;
  for (;;) {
    int index = 0;
    const int c = getopt_long(argc, argv, ":", options, &index);
    if (c == -1) break;
    switch (c) {
      case kFormat:
        format_given = true;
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
      case kHelpOption: std::cout << kHelp; return brax::kExitDone;
      case ':': return usage_error(std::string(argv[optind - 1]) + " needs a value");
      default: return usage_error(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  if (argc - optind > 1) return usage_error("one data folder at most");
  if (optind < argc) export_options.data_folder = argv[optind];
  if (export_options.data_folder.empty()) return usage_error("the data folder name is empty");

  const bool on_terminal = ::isatty(STDERR_FILENO) == 1;
  if (check) {
    if (format_given || !export_options.out_dir.empty()) return usage_error("--check writes nothing: no --format or --out");
    return brax::run_check(export_options.data_folder, std::cout, std::cerr, on_terminal);
  }
  return brax::run_export(export_options, std::cout, std::cerr, on_terminal);
}
