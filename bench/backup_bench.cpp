// A backup set of a data folder of 1 MB and of 200 MB against
// `cp --reflink=auto` of the same files, wall time (median of 5) and the
// peak resident size of each in a child process of its own: a set's memory
// must not grow with the files' size.
//   backup_bench [folder-for-the-data]   (default: the temporary folder)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backup/backup_sets.h"
#include "median_time.h"

namespace {

namespace fs = std::filesystem;

// `megabytes` of data files: a firearm file and range-note files of 1 MB.
void write_folder(const fs::path& dir, int megabytes) {
  fs::create_directories(dir);
  std::vector<char> block(1 << 20);
  for (int n = 0; n < megabytes; ++n) {
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('A' + (i * 7 + n) % 26);
    const std::string name = n == 0 ? "RIFLE.DAT" : "LOT" + std::to_string(n) + ".RNG";
    std::ofstream(dir / name, std::ios::binary).write(block.data(), static_cast<std::streamsize>(block.size()));
  }
}

// Runs `work` in a child; its peak resident size in kilobytes.
long peak_kb_of(const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

void make_set(const fs::path& dir) {
  brax::BackupOptions options;
  options.keep = 0;
  const brax::BackupResult made = brax::make_backup_set(dir.string(), "bench", options);
  if (!made.made) {
    std::fprintf(stderr, "no set: %s\n", made.error.c_str());
    std::exit(1);
  }
  fs::remove_all(dir / "backups");
}

// cp --reflink=auto of the folder's files into a new folder, then the
// copies flushed as the set's are; cp's peak resident size in kilobytes.
long copy_with_cp(const fs::path& dir) {
  const fs::path to = dir.parent_path() / (dir.filename().string() + "-cp");
  fs::create_directories(to);
  std::vector<std::string> args{"cp", "--reflink=auto"};
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) args.push_back(e.path().string());
  args.push_back(to.string() + "/");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execvp("cp", argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
  ::sync();
  fs::remove_all(to);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path base = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path().string()) /
                        ("brax-backup-bench-" + std::to_string(::getpid()));
  std::printf("%-8s %12s %12s %14s %14s\n", "folder", "set ms", "cp ms", "set peak KB", "cp peak KB");
  for (const int megabytes : {1, 200}) {
    const fs::path dir = base / (std::to_string(megabytes) + "MB");
    write_folder(dir, megabytes);
    const double set_ms = median_ms(5, [&] { make_set(dir); });
    long cp_kb = 0;
    const double cp_ms = median_ms(5, [&] { cp_kb = copy_with_cp(dir); });
    const long set_kb = peak_kb_of([&] { make_set(dir); });
    std::printf("%-8s %12.1f %12.1f %14ld %14ld\n", (std::to_string(megabytes) + " MB").c_str(), set_ms, cp_ms,
                set_kb, cp_kb);
  }
  fs::remove_all(base);
  return 0;
}
