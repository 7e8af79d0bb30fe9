// The category report of 1,000,000 rifles (and of a fifth of that) three
// ways: as a PDF file ("PDF:" in Printer setup), through the system print
// spooler (a stand-in lp that reads and drops the text), and into the
// printout viewer (the preview made, End pressed, closed). Each runs once
// in a process of its own, for its time and its peak resident size; the
// PDF's size and sheets are shown. The PDF path must take no more memory
// in full than at a fifth, beyond the few hundred kilobytes that cairo
// keeps for each sheet's place in the file.
//   pdf_bench [rifles]
// Exit status 1 when memory grew past the limit, 2 when a run went wrong.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app.h"
#include "devices/printer_ports.h"
#include "firearms/category_report.h"
#include "inventory_files.h"
#include "terminal/scripted_terminal.h"
#include "ui/toolbox.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "pdf_bench: %s\n", why.c_str());
  std::exit(2);
}

enum class Path { kPdf, kSpooler, kPreview };

struct Run {
  double ms = 0;
  long peak_kib = 0;
};

Run run_once(const fs::path& dir, Path path) {
  const fs::path time = dir / "time";
  fs::remove(time);
  const pid_t child = ::fork();
  if (child == 0) {
    fs::current_path(dir);
    brax::bench::write_records<brax::SetupRecord>("SETUP.INF", 1, [&](int, brax::SetupRecord& r) {
      r.set_text(brax::setup_fields::kOwnerName, "Ann Oakley");
      r.set_text(brax::setup_fields::kPrinterDevice, path == Path::kPdf ? "PDF:" : "LPT1:");
    });
    brax::PrinterPortConfig config;
    config.parallel = {{{(dir / "no-lp0").string()}, {(dir / "no-lp1").string()}}};
    config.search_path = (dir / "bin").string();
    config.timeout = std::chrono::seconds(60);
    brax::ScriptedTerminal terminal;
    if (path == Path::kPdf) terminal.key(brax::kKeyEnter);  // the alert naming the file
    if (path == Path::kPreview) terminal.key(brax::kKeyEnd).key(brax::kKeyEsc);
    brax::Toolbox toolbox(terminal);
    brax::AppDevices devices;
    devices.clock = std::make_unique<brax::FixedClock>(brax::Date{2026, 12, 14}, brax::TimeOfDay{3, 1});
    devices.printers = std::make_unique<brax::SystemPrinterPorts>(config);
    brax::App app(toolbox, std::move(devices));
    app.category_title = "RIFLES";
    app.firearm_file = "RIFLE.DAT";
    app.preview_next_printout = path == Path::kPreview;
    const auto start = Clock::now();
    brax::print_category_report(app);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!terminal.script_done()) ::_exit(3);
    std::ofstream(time) << ms << "\n";
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("a printout did not finish");
  std::ifstream in(time);
  Run run;
  in >> run.ms;
  run.peak_kib = usage.ru_maxrss;
  return run;
}

std::string pdf_summary(const fs::path& dir) {
  const fs::path pdf = dir / "printouts" / "category-report-rifles-2026-12-14_0301.pdf";
  if (!fs::exists(pdf)) fail("no PDF file");
  std::string pages = "?";
  if (FILE* p = ::popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, p) != nullptr)
      if (std::string(line).starts_with("Pages:")) pages = std::to_string(std::atol(line + 6));
    ::pclose(p);
  }
  const std::string summary = std::to_string(fs::file_size(pdf) / 1'000'000) + " MB, " + pages + " sheets";
  fs::remove(pdf);
  return summary;
}

}  // namespace

int main(int argc, char** argv) {
  const int rifles = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  if (rifles < 5) return 2;
  std::string root_name = (fs::temp_directory_path() / "brax-pdf-bench-XXXXXX").string();
  if (!::mkdtemp(root_name.data())) fail("mkdtemp");
  const fs::path root = root_name;
  fs::create_directories(root / "bin");
  std::ofstream(root / "bin" / "lp") << "#!/bin/sh\nexec cat >/dev/null\n";
  fs::permissions(root / "bin" / "lp", fs::perms::owner_all);

  long pdf_peak[2] = {};
  int s = 0;
  for (const int count : {rifles / 5, rifles}) {
    fs::current_path(root);
    brax::bench::write_firearms("RIFLE.DAT", count);
    std::printf("category report of %d rifles\n", count);
    for (const auto& [path, label] : {std::pair{Path::kPdf, "PDF file"}, std::pair{Path::kSpooler, "spooler"},
                                      std::pair{Path::kPreview, "preview"}}) {
      const Run run = run_once(root, path);
      std::printf("  %-9s %9.0f ms %8ld KiB peak%s%s\n", label, run.ms, run.peak_kib, path == Path::kPdf ? "   " : "",
                  path == Path::kPdf ? pdf_summary(root).c_str() : "");
      std::fflush(stdout);
      if (path == Path::kPdf) pdf_peak[s] = run.peak_kib;
    }
    ++s;
  }
  fs::remove_all(root);
  const long growth = pdf_peak[1] - pdf_peak[0];
  std::printf("PDF path: %+ld KiB from a fifth to full size (limit 4096)\n", growth);
  return growth <= 4096 ? 0 : 1;
}
