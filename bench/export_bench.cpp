// brax-export on 1,000,000 firearm records as CSV, against a plain loop
// that reads the same file and formats and writes the same rows (checked
// byte for byte equal). The export must stay within 3x of the loop, and its
// peak resident size must not grow with the file: a fifth of the records
// and all of them are each exported in a child process and the peak sizes
// compared.
//   export_bench [records]     exit status 1 when over a limit
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

#include "common/record_file.h"
#include "export/run_export.h"
#include "records/firearm_record.h"
#include "median_time.h"
#include "common/cp437.h"
#include "common/cp437_utf8.h"

namespace {

namespace fs = std::filesystem;

// RIFLE.DAT of `count` records with texts of every length, commas, quotes,
// code page 437 letters, amounts with and without cents, and deleted slots.
void write_rifles(const fs::path& dir, int count) {
  std::ofstream out(dir / "RIFLE.DAT", std::ios::binary | std::ios::trunc);
  brax::FirearmRecord r;
  for (int n = 1; n <= count; ++n) {
    if (n % 10 == 0) {
      r.mark_deleted();
    } else {
      r.set_make(n % 7 == 0 ? "Smith & Wesson, Inc." : "Ruger");
      r.set_model("Model " + std::to_string(n % 1000));
      r.set_serial_number("SN-" + std::to_string(n));
      r.set_caliber(n % 3 == 0 ? "30/06 \"Springfield\"" : "308 Win");
      r.set_barrel_length(std::to_string(16 + n % 12));
      r.set_date_purchased("01/02/19" + std::to_string(70 + n % 30));
      r.set_purchase_price(brax::Money{static_cast<std::int64_t>(n) * 12345});
      r.set_accessories(n % 5 == 0 ? "Scope, sling, \x82tui" : "");
      r.set_replacement_cost(brax::Money::from_dollars(500 + n % 900));
      r.set_note(n % 2 == 0 ? "Bought at the show; cleaned and checked" : "");
    }
    out.write(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
  }
}

// --- the plain loop: its own reading, formatting and writing ---

void append_text(std::string& row, const std::uint8_t* field, int width) {
  int end = 0;
  while (end < width && field[end] != 0) ++end;
  while (end > 0 && field[end - 1] == ' ') --end;
  row += '"';
  for (int i = 0; i < end; ++i) {
    const std::uint8_t b = field[i];
    if (b == '"') {
      row += "\"\"";
    } else if (b >= 0x20 && b < 0x7F) {
      row += static_cast<char>(b);
    } else {
      brax::append_utf8(row, brax::cp437_to_unicode(b));
    }
  }
  row += '"';
}

void append_amount(std::string& row, const std::uint8_t* field) {
  std::int64_t v = 0;
  std::memcpy(&v, field, 8);
  const std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%s%llu", v < 0 ? "-" : "", static_cast<unsigned long long>(m / 10000));
  unsigned frac = static_cast<unsigned>(m % 10000);
  if (frac != 0) {
    int digits = 4;
    while (frac % 10 == 0) frac /= 10, --digits;
    n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%0*u", digits, frac);
  }
  row.append(buf, static_cast<std::size_t>(n));
}

void plain_loop(const fs::path& dir, const fs::path& out_path) {
  std::FILE* in = std::fopen((dir / "RIFLE.DAT").c_str(), "rb");
  std::FILE* out = std::fopen(out_path.c_str(), "wb");
  if (!in || !out) std::exit(2);
  std::string row = "\xEF\xBB\xBF\"Category\",\"Record\",\"Make\",\"Model\",\"Serial number\",\"Caliber\","
                    "\"Barrel length\",\"Date purchased\",\"Purchase price\",\"Accessories\",\"Note\","
                    "\"Replacement cost\",\"Deleted\"\r\n";
  std::fwrite(row.data(), 1, row.size(), out);
  std::vector<std::uint8_t> buffer(220 * 4096);
  long number = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 220, 4096, in);
    if (got == 0) break;
    for (std::size_t k = 0; k < got; ++k) {
      const std::uint8_t* r = buffer.data() + k * 220;
      row.assign("\"Rifles\",");
      row += std::to_string(++number);
      const struct {
        int offset, width;
        bool amount;
      } fields[] = {{0, 24, false},  {24, 20, false}, {44, 20, false}, {64, 20, false},   {84, 4, false},
                    {88, 10, false}, {98, 8, true},   {106, 23, false}, {163, 57, false}, {137, 8, true}};
      for (const auto& f : fields) {
        row += ',';
        if (f.amount)
          append_amount(row, r + f.offset);
        else
          append_text(row, r + f.offset, f.width);
      }
      int make_end = 24;
      while (make_end > 0 && r[make_end - 1] == ' ') --make_end;
      const bool deleted = make_end == 14 && std::memcmp(r, "DELETED RECORD", 14) == 0;
      row += deleted ? ",yes\r\n" : ",no\r\n";
      std::fwrite(row.data(), 1, row.size(), out);
    }
  }
  std::fclose(in);
  if (std::fclose(out) != 0) std::exit(2);
}

int export_to(const fs::path& data, const fs::path& out) {
  fs::remove_all(out);
  brax::ExportOptions options;
  options.out_dir = out.string();
  options.data_folder = data.string();
  std::ostringstream said, errors;
  return brax::run_export(options, said, errors, false);
}

// Peak resident size in KiB of a child that exports `records` records.
long peak_kib_of_export(int records) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::string dir = (fs::temp_directory_path() / "brax-export-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) ::_exit(2);
    write_rifles(dir, records);
    const int status = export_to(dir, fs::path(dir) / "out");
    fs::remove_all(dir);
    ::_exit(status);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(2);
  return usage.ru_maxrss;
}

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  if (records < 5) return 2;

  // Resident size first, each size in a fresh process (writing the file
  // there too takes one record buffer).
  const long small_kib = peak_kib_of_export(records / 5);
  const long large_kib = peak_kib_of_export(records);

  std::string dir = (fs::temp_directory_path() / "brax-export-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return 2;
  write_rifles(dir, records);
  const fs::path out = fs::path(dir) / "out", loop_out = fs::path(dir) / "loop.csv";
  if (export_to(dir, out) != 0) return 2;  // into the page cache
  const double export_ms = median_ms(5, [&] {
    if (export_to(dir, out) != 0) std::exit(2);
  });
  const double loop_ms = median_ms(5, [&] {
    fs::remove(loop_out);
    plain_loop(dir, loop_out);
  });
  const std::string exported = contents(out / "firearms.csv");
  const bool same = exported == contents(loop_out);
  fs::remove_all(dir);

  const double ratio = export_ms / loop_ms;
  const long growth_kib = large_kib - small_kib;
  constexpr long kGrowthLimitKib = 1024 + 256;  // the reader's buffer and some slack
  std::printf("firearm records %d, firearms.csv %zu bytes%s\n", records, exported.size(),
              same ? "" : " (DIFFERS FROM THE PLAIN LOOP)");
  std::printf("plain loop               %8.2f ms\n", loop_ms);
  std::printf("brax-export (CSV)        %8.2f ms  %5.2f x the loop (limit 3)\n", export_ms, ratio);
  std::printf("peak resident size       %8ld KiB at a fifth, %ld KiB in full, +%ld KiB (limit %ld)\n", small_kib,
              large_kib, growth_kib, kGrowthLimitKib);
  if (!same) return 2;
  return ratio <= 3.0 && growth_kib <= kGrowthLimitKib ? 0 : 1;
}
