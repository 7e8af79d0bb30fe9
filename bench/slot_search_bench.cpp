// The slot search of a new firearm record on a file of 1,000,000 records
// with no free slot, against reading the same file with cat; and the whole
// way from choosing "Rifles" to the drawn entry window. Everything reads
// from the page cache; both must stay within 3x of cat.
//   slot_search_bench [records]     exit status 1 when over the limit
#include <fcntl.h>
#include <spawn.h>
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

#include "app/app.h"
#include "records/firearm_record.h"
#include "firearms/new_firearm.h"
#include "terminal/scripted_terminal.h"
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

void run_cat(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"cat", path.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cat", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
    std::perror("cat");
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  std::string dir = (std::filesystem::temp_directory_path() / "brax-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return 2;
  const std::string path = dir + "/RIFLE.DAT";

  {
    // Every record taken: the search reads to the end.
    brax::RecordFile file(path, brax::kFirearmRecordLength);
    std::vector<std::uint8_t> chunk;
    brax::FirearmRecord r;
    r.set_make("Remington");
    r.set_model("700");
    const int per_chunk = 4096;
    for (int i = 0; i < per_chunk; ++i) chunk.insert(chunk.end(), r.bytes.begin(), r.bytes.end());
    for (int done = 0; done < records; done += per_chunk) {
      const int n = std::min(per_chunk, records - done);
      if (::pwrite(file.fd(), chunk.data(), static_cast<std::size_t>(n) * 220,
                   static_cast<off_t>(done) * 220) < 0)
        return 2;
    }
  }

  run_cat(path);  // into the page cache
  const double cat_ms = median_ms(5, [&] { run_cat(path); });
  std::int32_t slot = 0;
  const double search_ms = median_ms(5, [&] {
    brax::RecordFile file(path, brax::kFirearmRecordLength);
    brax::FirearmRecord buffer;
    slot = brax::find_firearm_slot(file, buffer);
  });
  // The screen with no input: it returns when it first waits, with its
  // window drawn.
  bool drawn = true;
  const double screen_ms = median_ms(5, [&] {
    brax::ScriptedTerminal terminal;
    brax::Toolbox toolbox(terminal);
    brax::App app(toolbox, brax::AppDevices{});
    app.category_title = " ** Rifles ** ";
    app.firearm_file = path;
    try {
      brax::enter_new_firearm(app);
    } catch (const brax::ScriptExhausted&) {
    }
    drawn = drawn && terminal.shows(" ** Rifles ** ");
  });
  std::filesystem::remove_all(dir);

  const double search_ratio = search_ms / cat_ms;
  const double screen_ratio = screen_ms / cat_ms;
  std::printf("records %d, slot %d\n", records, slot);
  std::printf("cat                      %8.2f ms\n", cat_ms);
  std::printf("slot search              %8.2f ms  %5.2f x cat\n", search_ms, search_ratio);
  std::printf("Rifles to drawn window   %8.2f ms  %5.2f x cat (limit 3)\n", screen_ms, screen_ratio);
  if (slot != records + 1 || !drawn) return 2;
  return search_ratio <= 3.0 && screen_ratio <= 3.0 ? 0 : 1;
}
