// The find window's pass over a RIFLE.DAT of 1,000,000 records against
// `grep -c` over the same file: listing all, listing all with the deleted
// records hidden, and filtering by part of a serial number (with letters,
// and digits only, which also looks at the record numbers and amounts). Also how
// long the window takes to its first drawn frame, the longest slice the
// pass holds the keyboard up, and the peak resident size it adds. All
// reads come from the page cache.
//   find_bench [records]     exit status 1 when the serial filter is over 2x grep
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "firearms/firearm_find.h"
#include "firearms/firearm_record.h"
#include "ui/find_lines.h"
#include "ui/find_window.h"
#include "ui/scripted_terminal.h"
#include "ui/toolbox.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double median_ms(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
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
  ::waitpid(pid, &status, 0);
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
  const double grep_ms = median_ms(5, [&] { run_quietly({"grep", "-c", "ZX-4417", path}); });

  const brax::FindFile rifles = brax::firearm_find_file(path);
  const long rss_at_rest = peak_rss_kb();

  std::int64_t listed = 0, hidden_listed = 0, serial_found = 0, digits_found = 0;
  auto pass = [&](const char* typed, bool hide) {
    brax::FindScan scan(std::span(&rifles, 1));
    scan.restart(typed, hide);
    scan.run_until(Clock::time_point::max());
    return scan.found();
  };
  const double all_ms = median_ms(5, [&] {
    brax::FindScan scan(std::span(&rifles, 1));
    scan.restart("", false);
    for (std::int64_t i = 0; i < std::min<std::int64_t>(15, scan.found()); ++i) scan.line(scan.hit(i), 76);
    listed = scan.found();
  });
  const double hidden_ms = median_ms(5, [&] { hidden_listed = pass("", true); });
  const double serial_ms = median_ms(5, [&] { serial_found = pass("zx-4417", false); });
  const double digits_ms = median_ms(5, [&] { digits_found = pass("4417", false); });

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
  const double window_ms = median_ms(5, [&] {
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

  const double serial_ratio = serial_ms / grep_ms;
  std::printf("records %d, listed %lld, with deleted hidden %lld, serial hits %lld / %lld\n", records,
              static_cast<long long>(listed), static_cast<long long>(hidden_listed),
              static_cast<long long>(serial_found), static_cast<long long>(digits_found));
  std::printf("grep -c ZX-4417                 %8.2f ms\n", grep_ms);
  std::printf("list all (first 15 lines)       %8.2f ms  %5.2f x grep\n", all_ms, all_ms / grep_ms);
  std::printf("list all, deleted hidden        %8.2f ms  %5.2f x grep\n", hidden_ms, hidden_ms / grep_ms);
  std::printf("filter \"zx-4417\"                %8.2f ms  %5.2f x grep (limit 2)\n", serial_ms, serial_ratio);
  std::printf("filter \"4417\" (numbers too)     %8.2f ms  %5.2f x grep\n", digits_ms, digits_ms / grep_ms);
  std::printf("Ctrl+F to drawn window          %8.2f ms\n", window_ms);
  std::printf("longest slice between keys      %8.2f ms\n", longest_slice_ms);
  std::printf("peak resident size: at rest %ld KiB, after the passes %ld KiB (+%ld KiB)\n", rss_at_rest, rss_after,
              rss_after - rss_at_rest);
  if (serial_found != 1 || digits_found < 1 || !drawn || listed != records ||
      hidden_listed != records - records / 50)
    return 2;
  return serial_ratio <= 2.0 ? 0 : 1;
}
