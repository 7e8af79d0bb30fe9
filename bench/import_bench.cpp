// brax-import on 1,000,000 firearm rows of a spreadsheet CSV, against a
// plain loop that reads the same file and writes the same records (checked
// byte for byte equal) with one flush to disk. The import reads the file
// twice (to check every row, then to write) and must stay within 3x of the
// loop; its peak resident size must not grow with the rows: a fifth of the
// rows and all of them are each imported in a child process and the peak
// sizes compared.
//   import_bench [rows]     exit status 1 when over a limit
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "import/run_import.h"
#include "median_time.h"

namespace {

namespace fs = std::filesystem;

// The columns in the order of the file, with their offset and width in the
// record; amounts have a width of 8 and are written as money.
struct Column {
  const char* name;
  int offset, width;
  bool amount;
};
constexpr Column kColumns[] = {
    {"Make", 0, 24, false},           {"Model", 24, 20, false},         {"Serial number", 44, 20, false},
    {"Caliber", 64, 20, false},       {"Barrel length", 84, 4, false},  {"Date purchased", 88, 10, false},
    {"Purchase price", 98, 8, true},  {"Accessories", 106, 23, false},  {"Note", 163, 57, false},
    {"Replacement cost", 137, 8, true},
};

void write_csv(const fs::path& path, int rows) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "Category";
  for (const Column& c : kColumns) out << ',' << c.name;
  out << "\r\n";
  for (int n = 1; n <= rows; ++n) {
    out << "Rifles," << (n % 7 == 0 ? "Smith & Wesson" : "Ruger") << ",Model " << n % 1000 << ",SN-" << n << ','
        << (n % 3 == 0 ? "30/06 Springfield" : "308 Win") << ',' << 16 + n % 12 << ",01/02/19" << 70 + n % 30 << ','
        << n % 5000 << '.' << n % 100 << ',' << (n % 5 == 0 ? "Scope and sling" : "") << ','
        << (n % 2 == 0 ? "Bought at the show; cleaned and checked" : "") << ',' << 500 + n % 900 << "\r\n";
  }
}

// --- the plain loop: its own reading, converting and writing ---

void plain_loop(const fs::path& csv, const fs::path& data_file) {
  std::FILE* in = std::fopen(csv.c_str(), "rb");
  const int fd = ::open(data_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!in || fd < 0) std::exit(2);
  std::vector<char> out;
  out.reserve(1 << 20);
  char line[1024];
  std::fgets(line, sizeof line, in);  // the header
  std::uint8_t record[220];
  while (std::fgets(line, sizeof line, in)) {
    std::memset(record, 0, sizeof record);
    for (const Column& c : kColumns)
      if (!c.amount) std::memset(record + c.offset, ' ', static_cast<std::size_t>(c.width));
    char* cell = std::strchr(line, ',') + 1;  // after the category
    for (const Column& c : kColumns) {
      char* end = cell + std::strcspn(cell, ",\r\n");
      if (c.amount) {
        const std::int64_t v = std::llround(std::strtod(cell, nullptr) * 10000);
        std::memcpy(record + c.offset, &v, 8);
      } else {
        std::memcpy(record + c.offset, cell, static_cast<std::size_t>(end - cell));
      }
      cell = end + 1;
    }
    out.insert(out.end(), record, record + sizeof record);
    if (out.size() >= (1 << 20)) {
      if (::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size())) std::exit(2);
      out.clear();
    }
  }
  if (::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()) || ::fsync(fd) != 0) std::exit(2);
  ::close(fd);
  std::fclose(in);
}

int import_into(const fs::path& csv, const fs::path& data) {
  fs::remove_all(data);
  fs::create_directory(data);
  brax::ImportOptions options;
  options.files = {csv.string()};
  options.data_folder = data.string();
  std::ostringstream said, errors;
  const int status = brax::run_import(options, said, errors, false);
  if (status != 0) std::fprintf(stderr, "%s", errors.str().c_str());
  return status;
}

// Peak resident size in KiB of a child that imports `rows` rows.
long peak_kib_of_import(int rows) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::string dir = (fs::temp_directory_path() / "brax-import-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) ::_exit(2);
    write_csv(fs::path(dir) / "firearms.csv", rows);
    const int status = import_into(fs::path(dir) / "firearms.csv", fs::path(dir) / "data");
    fs::remove_all(dir);
    ::_exit(status);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(2);
  return usage.ru_maxrss;
}

// Processor time of this process (user and system) in milliseconds.
double cpu_ms() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  if (rows < 5) return 2;

  const long small_kib = peak_kib_of_import(rows / 5);
  const long large_kib = peak_kib_of_import(rows);

  std::string dir = (fs::temp_directory_path() / "brax-import-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return 2;
  const fs::path csv = fs::path(dir) / "firearms.csv", data = fs::path(dir) / "data",
                 loop_file = fs::path(dir) / "loop.DAT";
  write_csv(csv, rows);
  if (import_into(csv, data) != 0) return 2;  // into the page cache
  // Processor time beside the wall time: on a machine others share, it
  // shows the work done apart from the waiting.
  double cpu_before = cpu_ms();
  const double import_ms = median_ms(3, [&] {
    if (import_into(csv, data) != 0) std::exit(2);
  });
  const double import_cpu_ms = (cpu_ms() - cpu_before) / 3;
  cpu_before = cpu_ms();
  const double loop_ms = median_ms(3, [&] { plain_loop(csv, loop_file); });
  const double loop_cpu_ms = (cpu_ms() - cpu_before) / 3;
  const std::string imported = contents(data / "RIFLE.DAT");
  const bool same = imported == contents(loop_file);
  fs::remove_all(dir);

  const double ratio = import_ms / loop_ms;
  const long growth_kib = large_kib - small_kib;
  constexpr long kGrowthLimitKib = 2048;  // buffers and some slack
  std::printf("firearm rows %d, RIFLE.DAT %zu bytes%s\n", rows, imported.size(),
              same ? "" : " (DIFFERS FROM THE PLAIN LOOP)");
  std::printf("plain loop               %8.2f ms wall, %8.2f ms processor\n", loop_ms, loop_cpu_ms);
  std::printf("brax-import (CSV)        %8.2f ms wall, %8.2f ms processor; %5.2f x the loop (limit 3), %5.2f x in "
              "processor time\n",
              import_ms, import_cpu_ms, ratio, import_cpu_ms / loop_cpu_ms);
  std::printf("peak resident size       %8ld KiB at a fifth, %ld KiB in full, +%ld KiB (limit %ld)\n", small_kib,
              large_kib, growth_kib, kGrowthLimitKib);
  if (!same) return 2;
  return ratio <= 3.0 && growth_kib <= kGrowthLimitKib ? 0 : 1;
}
