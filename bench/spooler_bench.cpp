// Printing through the system print spooler against printing to a raw
// device: the category report of 1,000,000 firearms, and the complete
// inventory of 100,000 firearms and 100,000 pages of each equipment file,
// each also at a fifth of that size. The spooler is a stand-in lp (this
// program under the name lp) that reads and counts what it is given; the
// raw device is a pipe to a process that does the same. A printer device
// that is a plain file is the third path: it takes the same system calls
// as a port, so its time is the cost of the device stream. Each printout
// runs in a process of its own for its time (the median of three runs) and
// its peak resident size. The spooler path must stay within a few megabytes
// of the raw path in size and take no more memory in full than at a fifth;
// the device streams (raw pipe and file) are buffered, so in time it is the
// device file that must stay within 1.3x of the spooler (the spooler's time
// against the raw pipe's is printed). A small run first checks that the spooler gets exactly the text
// of what the raw device gets.
//   spooler_bench [category firearms] [inventory firearms] [pages]
// Exit status 1 when over a limit, 2 when a printout went wrong.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/app.h"
#include "devices/printer_ports.h"
#include "devices/spooler_text.h"
#include "equipment/complete_inventory.h"
#include "firearms/category_report.h"
#include "inventory_files.h"
#include "terminal/scripted_terminal.h"
#include "ui/toolbox.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Where the counting end writes how many bytes it got, and (for the check
// run) where it keeps them.
constexpr const char* kTallyVariable = "BRAX_BENCH_TALLY";
constexpr const char* kKeepVariable = "BRAX_BENCH_KEEP";

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "spooler_bench: %s\n", why.c_str());
  std::exit(2);
}

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("cannot keep the printout");
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Reads `fd` to its end and counts the bytes; the counting end of both
// paths. Writes the count where kTallyVariable says.
void count_to_end(int fd) {
  const char* keep_name = std::getenv(kKeepVariable);
  const int keep = keep_name ? ::open(keep_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
  std::vector<char> buffer(64 * 1024);
  unsigned long long bytes = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes += static_cast<unsigned long long>(n);
    if (keep >= 0) write_all(keep, buffer.data(), static_cast<std::size_t>(n));
  }
  if (keep >= 0) ::close(keep);
  std::FILE* tally = std::fopen(std::getenv(kTallyVariable), "w");
  if (tally == nullptr) std::_Exit(3);
  std::fprintf(tally, "%llu\n", bytes);
  std::fclose(tally);
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Report { kCategory, kInventory };
enum class Path { kRaw, kSpooler, kDeviceFile };

struct Run {
  double ms = 0;
  long peak_kib = 0;
  unsigned long long bytes = 0;
};

// Prints `report` from the files in `dir` in a child process, by `path`.
Run print_once(const fs::path& dir, Report report, Path path, const std::string& keep = {}) {
  const fs::path tally = dir / "tally", time = dir / "time";
  fs::remove(tally);
  fs::remove(time);
  if (keep.empty())
    ::unsetenv(kKeepVariable);
  else
    ::setenv(kKeepVariable, keep.c_str(), 1);
  ::setenv(kTallyVariable, tally.c_str(), 1);

  // The raw device: a pipe, its far end read by a counting process.
  int raw[2] = {-1, -1};
  pid_t counter = -1;
  if (path == Path::kRaw) {
    if (::pipe(raw) != 0) fail("pipe");
    counter = ::fork();
    if (counter == 0) {
      ::close(raw[1]);
      count_to_end(raw[0]);
      ::_exit(0);
    }
    ::close(raw[0]);
  }

  if (path == Path::kDeviceFile) std::ofstream(dir / "device").close();
  const pid_t child = ::fork();
  if (child == 0) {
    fs::current_path(dir);
    brax::PrinterPortConfig config;
    const std::string device = path == Path::kRaw          ? "/proc/self/fd/" + std::to_string(raw[1])
                               : path == Path::kDeviceFile ? (dir / "device").string()
                                                           : (dir / "no-lp0").string();
    config.parallel = {{{device}, {(dir / "no-lp1").string()}}};
    config.search_path = (dir / "bin").string();
    config.timeout = std::chrono::seconds(60);
    brax::ScriptedTerminal terminal;
    brax::Toolbox toolbox(terminal);
    brax::AppDevices devices;
    devices.clock = std::make_unique<brax::FixedClock>(brax::Date{1995, 3, 7});
    devices.printers = std::make_unique<brax::SystemPrinterPorts>(config);
    brax::App app(toolbox, std::move(devices));
    const auto start = Clock::now();
    if (report == Report::kCategory) {
      app.category_title = "RIFLES";
      app.firearm_file = "RIFLE.DAT";
      brax::print_category_report(app);
    } else {
      brax::print_complete_inventory(app);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::ofstream(time) << ms << "\n";
    ::_exit(0);
  }
  if (path == Path::kRaw) ::close(raw[1]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (counter > 0) ::waitpid(counter, nullptr, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("a printout did not finish");
  Run run;
  run.peak_kib = usage.ru_maxrss;
  run.ms = std::stod(read_text(time));
  if (path == Path::kDeviceFile) {
    run.bytes = fs::file_size(dir / "device");
    if (!keep.empty()) fs::rename(dir / "device", keep);
    fs::remove(dir / "device");
  } else {
    run.bytes = std::stoull(read_text(tally));
  }
  return run;
}

// Three runs of each path, taken in turns; the median time and the
// largest peak size of each.
struct Pair {
  Run raw, spooler, device;
};
Pair measure(const fs::path& dir, Report report) {
  std::vector<Run> raw, spooled, device;
  for (int i = 0; i < 3; ++i) {
    raw.push_back(print_once(dir, report, Path::kRaw));
    spooled.push_back(print_once(dir, report, Path::kSpooler));
    device.push_back(print_once(dir, report, Path::kDeviceFile));
  }
  const auto summary = [](std::vector<Run> runs) {
    Run r;
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
    r.ms = runs[runs.size() / 2].ms;
    r.bytes = runs.front().bytes;
    for (const Run& run : runs) {
      r.peak_kib = std::max(r.peak_kib, run.peak_kib);
      if (run.bytes != r.bytes) fail("runs printed different lengths");
    }
    return r;
  };
  Pair pair{summary(raw), summary(spooled), summary(device)};
  if (pair.device.bytes != pair.raw.bytes) fail("the device file got other bytes than the raw device");
  // The spooler drops the line end after the last form feed and nothing else.
  if (pair.spooler.bytes + 2 != pair.raw.bytes) fail("the spooler got other bytes than the device");
  return pair;
}

fs::path make_dir(const fs::path& under, const char* name) {
  const fs::path dir = under / name;
  fs::create_directories(dir / "bin");
  fs::create_symlink(fs::read_symlink("/proc/self/exe"), dir / "bin" / "lp");
  return dir;
}

// Small files, whole printouts kept: the spooler's copy must be the text
// of the device's, byte for byte.
void check_same_printout(const fs::path& root) {
  const fs::path dir = make_dir(root, "check");
  fs::current_path(dir);
  brax::bench::write_inventory(90, 7);
  fs::current_path(root);
  for (const Report report : {Report::kCategory, Report::kInventory}) {
    print_once(dir, report, Path::kRaw, (dir / "raw").string());
    print_once(dir, report, Path::kSpooler, (dir / "spooled").string());
    print_once(dir, report, Path::kDeviceFile, (dir / "device-kept").string());
    if (brax::spooler_text(read_text(dir / "raw")) != read_text(dir / "spooled"))
      fail("the spooler did not get the text of the printout");
    if (read_text(dir / "raw") != read_text(dir / "device-kept"))
      fail("the device file did not get the bytes of the printout");
  }
  fs::remove_all(dir);
}

struct Size {
  const char* name;
  int category_firearms, inventory_firearms, pages;
};

}  // namespace

int main(int argc, char** argv) {
  if (fs::path(argv[0]).filename() == "lp") {
    count_to_end(STDIN_FILENO);
    return 0;
  }
  const int category = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  const int firearms = argc > 2 ? std::atoi(argv[2]) : 100'000;
  const int pages = argc > 3 ? std::atoi(argv[3]) : 100'000;
  if (category < 5 || firearms < 15 || pages < 5) return 2;

  std::string root_name = (fs::temp_directory_path() / "brax-spooler-bench-XXXXXX").string();
  if (!::mkdtemp(root_name.data())) fail("mkdtemp");
  const fs::path root = root_name;
  check_same_printout(root);

  const Size sizes[] = {{"a fifth", category / 5, firearms / 5, pages / 5}, {"in full", category, firearms, pages}};
  bool within = true;
  long spooler_peak[2][2] = {};
  int s = 0;
  for (const Size& size : sizes) {
    const fs::path category_dir = make_dir(root, "category"), inventory_dir = make_dir(root, "inventory");
    fs::current_path(category_dir);
    brax::bench::write_setup();
    brax::bench::write_firearms("RIFLE.DAT", size.category_firearms);
    fs::current_path(inventory_dir);
    brax::bench::write_inventory(size.inventory_firearms, size.pages);
    fs::current_path(root);

    std::printf("%s: category report of %d firearms; complete inventory of %d firearms and %d pages a file\n",
                size.name, size.category_firearms, size.inventory_firearms, size.pages);
    int r = 0;
    for (const auto& [report, dir, label] : {std::tuple{Report::kCategory, category_dir, "category report"},
                                             std::tuple{Report::kInventory, inventory_dir, "complete inventory"}}) {
      const Pair pair = measure(dir, report);
      const double ratio = pair.spooler.ms / pair.raw.ms;
      const long more_kib = pair.spooler.peak_kib - pair.raw.peak_kib;
      const double device_ratio = pair.device.ms / pair.spooler.ms;
      std::printf("  %-18s %6.1f MB  raw device %8.0f ms %7ld KiB   spooler %8.0f ms %7ld KiB   %.2fx, %+ld KiB\n",
                  label, static_cast<double>(pair.raw.bytes) / 1e6, pair.raw.ms, pair.raw.peak_kib, pair.spooler.ms,
                  pair.spooler.peak_kib, ratio, more_kib);
      std::printf("  %-18s %6s     device file %7.0f ms %7ld KiB   %.2fx the spooler\n", "", "", pair.device.ms,
                  pair.device.peak_kib, device_ratio);
      within = within && more_kib <= 4096 && device_ratio <= 1.3;
      spooler_peak[s][r++] = pair.spooler.peak_kib;
    }
    fs::remove_all(category_dir);
    fs::remove_all(inventory_dir);
    ++s;
  }
  fs::remove_all(root);
  // The file reader's buffer grows with a file up to 1 MiB; nothing else may.
  for (int r = 0; r < 2; ++r) {
    const long growth = spooler_peak[1][r] - spooler_peak[0][r];
    std::printf("spooler path, %s: %+ld KiB from a fifth to full size (limit 1280)\n",
                r == 0 ? "category report" : "complete inventory", growth);
    within = within && growth <= 1280;
  }
  std::printf("limits (spooler 4 MiB over the raw size, no growth; device file 1.3x the spooler): %s\n",
              within ? "kept" : "EXCEEDED");
  return within ? 0 : 1;
}
