// The complete inventory of 10,000 firearms and 10,000 pages of each
// equipment file, streamed to a printer that only counts and hashes what it
// gets, against a plain loop that reads the same files and formats and
// writes the same bytes (checked equal). The report must stay within 3x of
// the loop, and its peak resident size must not grow with the files: an
// inventory a fifth of the size and the full one are each printed in a
// child process and their peak sizes compared. The file reader's buffer
// is capped at 1 MiB but no larger than the file, so the full inventory may
// take up to that much more; holding the files or the printout would take
// tens of megabytes.
//   complete_inventory_bench [firearms] [pages]   exit status 1 when over a limit
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "inventory_files.h"
#include "equipment/complete_inventory.h"
#include "records/firearm_record.h"
#include "records/setup_record.h"
#include "terminal/scripted_terminal.h"
#include "ui/toolbox.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace ff = brax::firearm_field;

// What reaches the paper, reduced to a length and a hash.
struct Sink {
  // Compared together with `hash` against the plain loop's sink, so both the length and the
  // content of the printout must agree.
  std::uint64_t bytes = 0;
  std::uint64_t hash = 1469598103934665603ull;
  void write(std::string_view s) {
    bytes += s.size();
    for (const char c : s) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
};

// Every printer the app opens, whatever name it asks for, writes into the one Sink held by
// reference, so the Sink must outlive these ports; closing a stream does nothing.
class SinkPorts : public brax::PrinterPorts {
 public:
  explicit SinkPorts(Sink& sink) : sink_(sink) {}
  std::unique_ptr<brax::PrinterStream> open(std::string_view) override {
    struct Stream : brax::PrinterStream {
      Sink& sink;
      explicit Stream(Sink& s) : sink(s) {}
      void write(std::string_view bytes) override { sink.write(bytes); }
      void close() override {}
    };
    return std::make_unique<Stream>(sink_);
  }

 private:
  Sink& sink_;
};

// Runs `work` `runs` times, sorts the wall times and returns the middle one; with 5 runs that is
// index 2, so one slow outlier on either side is ignored. `runs` must be at least 1.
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

// Builds a fresh App for every call, with a scripted terminal, a clock fixed on the same day the
// plain loop writes into `date_`, and printers that feed `sink`.
void run_report(Sink& sink) {
  brax::ScriptedTerminal terminal;
  brax::Toolbox toolbox(terminal);
  brax::AppDevices devices;
  devices.clock = std::make_unique<brax::FixedClock>(brax::Date{1995, 3, 7});
  devices.printers = std::make_unique<SinkPorts>(sink);
  brax::App app(toolbox, std::move(devices));
  brax::print_complete_inventory(app);
}

// ---- The plain loop: the same bytes, written out by hand.

class PlainReport {
 public:
  explicit PlainReport(Sink& sink) : sink_(sink) {}

  // Order matters: the setup must be read before any section prints names or the date, and every
  // section adds to `grand_` before the total line is written.
  void run() {
    read_setup();
    for (int s = 0; s < 3; ++s) firearm_section(s);
    for (int s = 0; s < 3; ++s) equipment_section(s);
    line("");
    line("");
    line(date_);
    line("");
    owner_block();
    line("");
    line("");
    text("             TOTAL INVENTORY REPLACEMENT COST - ");
    amount(grand_, 9);
    end();
    line("");
    line("");
    line("");
    line("                         *  END OF REPORT  *");
    line("\f");
  }

 private:
  void text(std::string_view s) { line_.append(s); }
  // A whole line, ended with CR LF, goes to the sink in one write; `text` only appends to `line_`.
  void end() {
    line_.append("\r\n");
    sink_.write(line_);
    line_.clear();
  }
  void line(std::string_view s) {
    text(s);
    end();
  }
  // Pads with one space on each side, so 12 prints as " 12 ".
  void number(long long n) {
    char b[32];
    line_.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, " %lld ", n)));
  }
  // Positive amounts only; wider than the field gets the "%".
  void amount(std::int64_t v, int width) {
    // The stored value is in hundredths of a cent, rounded half up to cents: 123456 becomes 1235
    // cents, "$12.35", which is n = 6, so width 9 puts 3 spaces before it.
    const std::int64_t cents = (v + 50) / 100;
    char b[40];
    const int n = std::snprintf(b, sizeof b, "$%lld.%02lld", static_cast<long long>(cents / 100),
                                static_cast<long long>(cents % 100));
    // An amount longer than the field is not cut: a single '%' comes before the full text instead
    // of padding.
    if (n > width)
      line_.push_back('%');
    else
      line_.append(static_cast<std::size_t>(width - n), ' ');
    line_.append(b, static_cast<std::size_t>(n));
  }
  // Eight bytes, least significant first (p[7] is shifted in first), read as a signed 64-bit
  // value.
  static std::int64_t money(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return static_cast<std::int64_t>(v);
  }
  // A raw view of exactly `width` bytes: trailing spaces and any NUL bytes stay in the output.
  static std::string_view field(const unsigned char* rec, int offset, int width) {
    return {reinterpret_cast<const char*>(rec) + offset, static_cast<std::size_t>(width)};
  }

  // Reads only the first 196 bytes; a shorter file ends the program with status 2. Only the city
  // is trimmed of trailing spaces, and its line is indented 35 columns.
  void read_setup() {
    unsigned char s[196] = {};
    std::FILE* f = std::fopen("SETUP.INF", "rb");
    if (std::fread(s, 1, sizeof s, f) != sizeof s) std::exit(2);
    std::fclose(f);
    using namespace brax::setup_fields;
    name_ = std::string(field(s, kOwnerName.offset, kOwnerName.width));
    address_ = std::string(field(s, kAddress.offset, kAddress.width));
    std::string city(field(s, kCity.offset, kCity.width));
    city.erase(city.find_last_not_of(' ') + 1);
    city_line_ = std::string(35, ' ') + city + "  " + std::string(field(s, kState.offset, kState.width)) + "  " +
                 std::string(field(s, kZip.offset, kZip.width));
    phone_ = std::string(field(s, kPhone.offset, kPhone.width));
    date_ = "03-07-1995";
  }
  void name_line() {
    text("*** PERSONAL FIREARM INVENTORY OF  ");
    line(name_);
  }
  void owner_block() {
    name_line();
    text(std::string(35, ' '));
    line(address_);
    line(city_line_);
    line("");
    text("                           Phone # ");
    line(phone_);
  }

  // Calls `each` for every whole record of `name`, read in large chunks.
  template <typename Each>
  static void scan(const char* name, std::size_t length, Each each) {
    std::FILE* f = std::fopen(name, "rb");
    // A whole number of records close to 1 MiB: for 220-byte records that is 4766 records,
    // 1,048,520 bytes. A record longer than 1 MiB still gets a one-record buffer.
    std::vector<unsigned char> buffer(length * std::max<std::size_t>(1, (1 << 20) / length));
    std::size_t got;
    // Because the buffer holds whole records, each full read starts on a record boundary; scanning
    // stops at the first read that returns less than one record, and a partial record at the end
    // is skipped.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) >= length)
      for (std::size_t at = 0; at + length <= got; at += length) each(buffer.data() + at);
    std::fclose(f);
  }

  void firearm_section(int s) {
    static const char* files[] = {"HANDGUN.DAT", "RIFLE.DAT", "SHOTGUN.DAT"};
    static const char* headings[] = {"********* HANDGUNS *********", "*********  RIFLE(S)  *********",
                                     "*********  SHOTGUN(S)  *********"};
    static const char* columns[] = {
        " MAKE             MODEL           SERIAL NO.      CALIBER     REPLACEMENT COST ",
        " MAKE           MODEL           SERIAL NO.     CALIBER        REPLACEMENT COST ",
        " MAKE           MODEL           SERIAL NO.     CALIBER       REPLACEMENT COST "};
    static const char* labels[] = {"HANDGUN REPLACEMENT COST - ", "RIFLE REPLACEMENT COST - ",
                                   "SHOTGUN REPLACEMENT COST - "};
    // A file without one whole 220-byte record prints no section at all.
    if (std::filesystem::file_size(files[s]) < 220) return;
    // Only the first section carries the full owner block; later ones get a blank line, the date
    // and the name line.
    if (s == 0) {
      line(date_);
      line("");
      owner_block();
    } else {
      line("");
      line(date_);
      line("");
      name_line();
      line("");
    }
    line("");
    text(std::string(25, ' '));
    line(headings[s]);
    line(std::string(79, ' '));
    line(columns[s]);
    line(std::string(79, '='));
    std::int64_t total = 0;
    scan(files[s], 220, [&](const unsigned char* r) {
      text(field(r, ff::kMake.offset, 15));
      text("  ");
      text(field(r, ff::kModel.offset, 15));
      text("  ");
      text(field(r, ff::kSerialNumber.offset, 15));
      text(field(r, ff::kCaliber.offset, 15));
      text("  ");
      const std::int64_t cost = money(r + ff::kReplacementCost.offset);
      amount(cost, 9);
      end();
      line("");
      total += cost;
      grand_ += cost;
      // `lines_` is never reset, so the page marker is printed once only, after the 27th firearm
      // counted over all three files.
      if (++lines_ == 27) {
        line("");
        line("");
        line("PAGE 1 ");
        for (int i = 0; i < 4; ++i) line("\v");
      }
    });
    line("");
    line("");
    text(std::string(38, ' '));
    text(labels[s]);
    amount(total, 9);
    end();
    line("");
    line("");
    line("\f");
  }

  // Five items at fixed offsets in the 704-byte page, each with three text fields of 11, 10 and 11
  // bytes and an amount 32 bytes in, printed 8 wide.
  void reloading_block(const unsigned char* p, int n) {
    static const char* labels[] = {"PRESS MFG -   ", "SCALE MFG -   ", "CASE TRIMER - ", "POWDER MEA. - ",
                                   "CASE TUMBLR - "};
    static const int slots[] = {0, 40, 120, 80, 200};
    line("");
    text("                         * RELOADING ACCESSORY RECORD # ");
    number(n);
    end();
    line(stars_);
    line("");
    for (int k = 0; k < 5; ++k) {
      const unsigned char* item = p + slots[k];
      text(labels[k]);
      text(field(item, 0, 11));
      text(" MOD# - ");
      text(field(item, 11, 10));
      text("  S/N# -");
      text(field(item, 21, 11));
      text("  COST -");
      amount(money(item + 32), 8);
      end();
      line("");
    }
    line(stars_);
  }
  void die_set_block(const unsigned char* p, int n) {
    line("");
    text("                         * DIE SETS RECORD # ");
    number(n);
    end();
    line(stars_);
    for (int r = 0; r < 4; ++r) {
      // Four rows 39 bytes apart from offset 240; a blank line separates rows but does not come
      // before the first.
      const unsigned char* row = p + 240 + 39 * r;
      if (r > 0) line("");
      text("DIE SET MFG -");
      text(field(row, 0, 10));
      text("  MOD# - ");
      text(field(row, 10, 11));
      text(" CAL. -");
      text(field(row, 21, 10));
      text("   COST -");
      amount(money(row + 31), 8);
      end();
    }
    line(stars_);
  }
  void other_block(const unsigned char* p) {
    static const int descriptions[] = {396, 438, 480, 522, 604};
    static const int costs[] = {564, 572, 580, 588, 646};
    line("");
    line("                        * OTHER ACCESSORIES * ");
    line("");
    for (int k = 0; k < 5; ++k) {
      text("ACC #");
      // The item digit is built from `k`: '1' for the first item up to '5' for the fifth.
      line_.push_back(static_cast<char>('1' + k));
      text(" - ");
      text(field(p, descriptions[k], 42));
      text("   COST - ");
      amount(money(p + costs[k]), 8);
      end();
      line("");
    }
    line(stars_);
  }
  static std::int64_t page_cost(const unsigned char* p, int s) {
    // These are the same offsets the blocks print amounts from (for example reloading slot 40 plus
    // 32 is 72, die row 1 is 240 + 39 + 31 = 271), so a file's total is the sum of the unrounded
    // printed amounts.
    static const std::vector<int> costs[] = {
        {32, 72, 112, 152, 232}, {271, 310, 349, 388}, {564, 572, 580, 588, 646}};
    std::int64_t sum = 0;
    for (const int c : costs[s]) sum += money(p + c);
    return sum;
  }

  // Files of at least one page, as the benchmark writes them.
  void equipment_section(int s) {
    static const char* files[] = {"RELOAD.ACC", "DIESET.ACC", "OTHER.ACC"};
    static const char* labels[] = {"RELOADING ACCESSORIES TOTAL COST - ", "DIE SETS TOTAL COST - ",
                                   "OTHER ACCESSORIES TOTAL COST - "};
    // The expected number of whole pages; if the scan sees a different number the program exits
    // with status 2.
    const auto count = static_cast<int>(std::filesystem::file_size(files[s]) / 704);
    name_line();
    std::int64_t total = 0;
    int n = 0;
    scan(files[s], 704, [&](const unsigned char* p) {
      ++n;
      // Pages one to three share a sheet; a form feed and the name line come before the fourth,
      // and every other page after the first is set apart by a blank line.
      if (n == 4) {
        line("\f");
        name_line();
      } else if (n > 1) {
        line("");
      }
      if (s == 0) reloading_block(p, n);
      if (s == 1) die_set_block(p, n);
      if (s == 2) other_block(p);
      total += page_cost(p, s);
    });
    if (n != count) std::exit(2);
    line("");
    text(labels[s]);
    amount(total, 8);
    end();
    line("");
    line("\f");
    grand_ += total;
  }

  Sink& sink_;
  // The line being built; filled by `text`, `number` and `amount` and emptied by `end`.
  std::string line_;
  std::string name_, address_, city_line_, phone_, date_;
  const std::string stars_ = std::string(77, '*');
  // Sum of every firearm cost and every equipment page, printed once as the last amount.
  std::int64_t grand_ = 0;
  int lines_ = 0;
};

// Peak resident size in KiB of a child that writes an inventory of this
// size into `dir` and prints it.
long peak_kib_of_report(const std::string& dir, int firearms, int pages) {
  const pid_t pid = ::fork();
  // The child moves into `dir`, writes the files and prints them; it exits 3 if nothing was
  // printed, and the parent exits 2 on any non-zero status or a signal.
  if (pid == 0) {
    std::filesystem::current_path(dir);
    brax::bench::write_inventory(firearms, pages);
    Sink sink;
    run_report(sink);
    ::_exit(sink.bytes > 0 ? 0 : 3);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(2);
  return usage.ru_maxrss;
}

std::string make_dir() {
  std::string dir = (std::filesystem::temp_directory_path() / "brax-bench-XXXXXX").string();
  // mkdtemp replaces the X's in `dir` in place, so the returned string is the directory made.
  if (!::mkdtemp(dir.data())) std::exit(2);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument gives 0 from atoi, which the check below turns into status 2.
  const int firearms = argc > 1 ? std::atoi(argv[1]) : 10'000;
  const int pages = argc > 2 ? std::atoi(argv[2]) : 10'000;
  if (firearms < 3 || pages < 1) return 2;

  // Resident size first, each size in a fresh process.
  const std::string small_dir = make_dir(), large_dir = make_dir();
  // A fifth of each count, but no fewer than 3 firearms and 1 page: 10,000 firearms become 2,000.
  const long small_kib = peak_kib_of_report(small_dir, std::max(3, firearms / 5), std::max(1, pages / 5));
  const long large_kib = peak_kib_of_report(large_dir, firearms, pages);
  std::filesystem::remove_all(small_dir);

  // Both reports open their files by relative name, so the working directory must be the full
  // inventory's.
  std::filesystem::current_path(large_dir);
  Sink report_sink, loop_sink;
  // This untimed run is also the one whose output is compared if the timed runs are skipped by no
  // path; it loads the files before timing starts.
  run_report(report_sink);  // into the page cache
  const double report_ms = median_ms(5, [&] {
    // Each timed run starts from an empty sink, so after the loop the sink holds exactly one
    // printout to compare.
    report_sink = Sink{};
    run_report(report_sink);
  });
  const double loop_ms = median_ms(5, [&] {
    loop_sink = Sink{};
    PlainReport(loop_sink).run();
  });
  // Leaves the directory before removing it.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(large_dir);

  const bool same = report_sink.bytes == loop_sink.bytes && report_sink.hash == loop_sink.hash;
  const double ratio = report_ms / loop_ms;
  // For example 6,000 KiB in full against 5,200 KiB at a fifth is +800 KiB, within the 1,280 KiB
  // limit.
  const long growth_kib = large_kib - small_kib;
  constexpr long kGrowthLimitKib = 1024 + 256;  // the reader's buffer and some slack
  std::printf("firearms %d, pages per equipment file %d, printed %llu bytes%s\n", firearms, pages,
              static_cast<unsigned long long>(report_sink.bytes), same ? "" : " (DIFFERS FROM THE PLAIN LOOP)");
  std::printf("plain loop               %8.2f ms\n", loop_ms);
  std::printf("complete inventory       %8.2f ms  %5.2f x the loop (limit 3)\n", report_ms, ratio);
  std::printf("peak resident size       %8ld KiB at a fifth, %ld KiB in full, +%ld KiB (limit %ld)\n", small_kib,
              large_kib, growth_kib, kGrowthLimitKib);
  if (!same) return 2;
  // A differing printout has already returned 2; otherwise 0 only when both the time ratio and the
  // growth are within their limits, else 1.
  return ratio <= 3.0 && growth_kib <= kGrowthLimitKib ? 0 : 1;
}
