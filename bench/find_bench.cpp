// The find window's pass over a RIFLE.DAT of 1,000,000 records against
// `grep -c` over the same file: listing all, listing all with the deleted
// records hidden, and filtering by part of a serial number (with letters,
// and digits only, which also looks at the record numbers and amounts). Also how
// long the window takes to its first drawn frame, the longest slice the
// pass holds the keyboard up, and the peak resident size it adds. All
// reads come from the page cache.
// Wall clock and processor time are both given; the processor time is the
// fairer figure on a busy machine.
//   find_bench [records]     exit status 1 when the serial filter is over 2x
//                            grep by both measures
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "firearms/firearm_find.h"
#include "records/firearm_record.h"
#include "records/find_lines.h"
#include "ui/find_window.h"
#include "terminal/scripted_terminal.h"
#include "ui/toolbox.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Processor time (user + system) of this process, or of the child that
// ran last, in milliseconds: on a shared machine the wall clock mostly
// measures the other users.
double cpu_ms_of_self() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double last_child_cpu_ms = 0;

struct Timing {
  double wall_ms, cpu_ms;
};

// Medians of `runs` runs; `child` takes the processor time of the child
// the work ran instead of this process's.
Timing median(int runs, const std::function<void()>& work, bool child = false) {
  std::vector<double> walls, cpus;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    const double cpu_start = cpu_ms_of_self();
    work();
    walls.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    cpus.push_back(child ? last_child_cpu_ms : cpu_ms_of_self() - cpu_start);
  }
  std::sort(walls.begin(), walls.end());
  std::sort(cpus.begin(), cpus.end());
  return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

void run_quietly(std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  last_child_cpu_ms = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

long peak_rss_kb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  std::string dir = (std::filesystem::temp_directory_path() / "brax-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return 2;
  const std::string path = dir + "/RIFLE.DAT";
  const int target = records * 3 / 4 + 1;

  {
    // Serials "SN" + number; every 50th record deleted; one serial to find.
    brax::RecordFile file(path, brax::kFirearmRecordLength);
    std::vector<std::uint8_t> chunk;
    const char* makes[] = {"Remington", "Ruger", "Savage", "Winchester", "Sako", "Tikka", "Browning", "Marlin"};
    for (int done = 0; done < records;) {
      chunk.clear();
      for (int i = 0; i < 4096 && done < records; ++i) {
        const int n = ++done;
        brax::FirearmRecord r;
        if (n % 50 == 0) {
          r.mark_deleted();
        } else {
          r.set_make(makes[n % 8]);
          r.set_model("Model " + std::to_string(n % 97));
          r.set_serial_number(n == target ? "ZX-4417-Q" : "SN" + std::to_string(std::int64_t{n} * 7919 % 100'000'000));
          r.set_caliber(".30-06");
          r.set_replacement_cost(brax::Money::from_dollars(n % 3000));
          r.set_note("kept in the safe");
        }
        chunk.insert(chunk.end(), r.bytes.begin(), r.bytes.end());
      }
      const auto at = static_cast<off_t>(done - static_cast<int>(chunk.size() / 220)) * 220;
      if (::pwrite(file.fd(), chunk.data(), chunk.size(), at) < 0) return 2;
    }
  }

  run_quietly({"cat", path});  // into the page cache
  const Timing grep = median(5, [&] { run_quietly({"grep", "-c", "ZX-4417", path}); }, true);

  const brax::FindFile rifles = brax::firearm_find_file(path);
  const long rss_at_rest = peak_rss_kb();

  std::int64_t listed = 0, hidden_listed = 0, serial_found = 0, digits_found = 0;
  auto pass = [&](const char* typed, bool hide) {
    brax::FindScan scan(std::span(&rifles, 1));
    scan.restart(typed, hide);
    scan.run_until(Clock::time_point::max());
    return scan.found();
  };
  const Timing all = median(5, [&] {
    brax::FindScan scan(std::span(&rifles, 1));
    scan.restart("", false);
    for (std::int64_t i = 0; i < std::min<std::int64_t>(15, scan.found()); ++i) scan.line(scan.hit(i), 76);
    listed = scan.found();
  });
  const Timing hidden = median(5, [&] { hidden_listed = pass("", true); });
  const Timing serial = median(5, [&] { serial_found = pass("zx-4417", false); });
  const Timing digits = median(5, [&] { digits_found = pass("4417", false); });

  // The longest a slice of the pass keeps the keyboard waiting.
  double longest_slice_ms = 0;
  {
    brax::FindScan scan(std::span(&rifles, 1));
    scan.restart("zx-4417", false);
    for (bool done = false; !done;) {
      const auto start = Clock::now();
      done = scan.run_until(start + std::chrono::milliseconds(20));
      longest_slice_ms =
          std::max(longest_slice_ms, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }

  // Ctrl+F to the first frame of the window with its lines drawn.
  bool drawn = true;
  const Timing window = median(5, [&] {
    brax::ScriptedTerminal terminal;
    brax::Toolbox toolbox(terminal);
    terminal.then([&] { drawn = drawn && terminal.shows("records"); });
    try {
      brax::show_find_window(toolbox, std::span(&rifles, 1), brax::firearm_find_heading());
    } catch (const brax::ScriptExhausted&) {
    }
  });
  const long rss_after = peak_rss_kb();
  std::filesystem::remove_all(dir);

  auto row = [&](const char* what, const Timing& t, const char* note) {
    std::printf("%-32s %9.2f ms %5.2f x grep   %9.2f ms %5.2f x grep%s\n", what, t.wall_ms, t.wall_ms / grep.wall_ms,
                t.cpu_ms, t.cpu_ms / grep.cpu_ms, note);
  };
  std::printf("records %d, listed %lld, with deleted hidden %lld, serial hits %lld / %lld\n", records,
              static_cast<long long>(listed), static_cast<long long>(hidden_listed),
              static_cast<long long>(serial_found), static_cast<long long>(digits_found));
  std::printf("%-32s %9s %14s   %9s\n", "", "wall", "", "processor");
  std::printf("%-32s %9.2f ms                %9.2f ms\n", "grep -c ZX-4417", grep.wall_ms, grep.cpu_ms);
  row("list all (first 15 lines)", all, "");
  row("list all, deleted hidden", hidden, "");
  row("filter \"zx-4417\"", serial, "  (limit 2)");
  row("filter \"4417\" (numbers too)", digits, "");
  std::printf("%-32s %9.2f ms\n", "Ctrl+F to drawn window", window.wall_ms);
  std::printf("%-32s %9.2f ms\n", "longest slice between keys", longest_slice_ms);
  std::printf("peak resident size: at rest %ld KiB, after the passes %ld KiB (+%ld KiB)\n", rss_at_rest, rss_after,
              rss_after - rss_at_rest);
  const double serial_ratio = std::min(serial.wall_ms / grep.wall_ms, serial.cpu_ms / grep.cpu_ms);
  if (serial_found != 1 || digits_found < 1 || !drawn || listed != records ||
      hidden_listed != records - records / 50)
    return 2;
  return serial_ratio <= 2.0 ? 0 : 1;
}
