// Printouts through a real CUPS spooler onto paper, here PDF: the test runs
// its own scheduler (its own configuration, socket, spool, cache and logs,
// nothing shared with a spooler of the machine) with PDF queues on file
// devices, prints from brax31s in tmux and reads the pages back.
//
// The text filter embeds its font without a map back to text, and text
// extractors turn several of its glyph numbers into blanks or line ends.
// So the pages are read from the glyph numbers themselves (pdftops writes
// them out uncompressed), decoded through a calibration printout that
// holds every character the printouts use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/firearm_fixtures.h"
#include "e2e/spooler_stand_in.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kLpadmin = "/usr/sbin/lpadmin";
const char* const kCupsReject = "/usr/sbin/cupsreject";
const char* const kTextFilter = "/usr/lib/cups/filter/texttopdf";
const char* const kPdfPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string tail(const std::string& text, std::size_t n = 2000) {
  return text.size() > n ? text.substr(text.size() - n) : text;
}

// A CUPS scheduler of our own, listening only on a socket in its directory.
class PrivateCups {
 public:
  PrivateCups() {
    std::string tmpl = (fs::temp_directory_path() / "brax-cups-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    // The filters run as the spooler's own user: they must reach the spool.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log", "out", "client", "home"})
      fs::create_directories(dir_ / sub);
  }
  ~PrivateCups() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      const auto end = std::chrono::steady_clock::now() + 5s;
      while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
          ::kill(pid_, SIGKILL);
          ::waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(20ms);
      }
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  std::string socket() const { return (dir_ / "cups.sock").string(); }
  const fs::path& dir() const { return dir_; }
  std::string error_log() const { return tail(read_all(dir_ / "log/error_log")); }

  // Empty when the scheduler answers; else why it cannot run here.
  std::string start() {
    for (const char* tool : {kCupsd, kLpadmin, kCupsReject, kTextFilter, kPdfPpd})
      if (!fs::exists(tool)) return std::string("missing ") + tool;
    for (const char* tool : {"lp", "lpstat", "pdftops", "pdfinfo"})
      if (run_capture(std::string("command -v ") + tool).empty()) return std::string("missing ") + tool;

    const std::string d = dir_.string();
    std::ofstream(dir_ / "etc/cupsd.conf") << "Listen " << socket() << "\n"
                                           << "LogLevel info\nBrowsing No\nBrowseLocalProtocols none\n"
                                              "WebInterface No\nDefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                              "  </Limit>\n</Policy>\n";
    std::ofstream(dir_ / "etc/cups-files.conf")
        << "ServerRoot " << d << "/etc\nRequestRoot " << d << "/spool\nTempDir " << d << "/spool/tmp\n"
        << "CacheDir " << d << "/cache\nStateDir " << d << "/state\nErrorLog " << d << "/log/error_log\n"
        << "AccessLog " << d << "/log/access_log\nPageLog " << d << "/log/page_log\nFileDevice Yes\n";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir_ / "log/cupsd.out").string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string conf = (dir_ / "etc/cupsd.conf").string(), files = (dir_ / "etc/cups-files.conf").string();
    std::vector<std::string> words = {kCupsd, "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&pid_, kCupsd, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      pid_ = -1;
      return "cupsd does not start";
    }
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (run("lpstat -r").find("scheduler is running") == std::string::npos) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return "cupsd ended at once: " + tail(read_all(out)) + error_log();
      }
      if (std::chrono::steady_clock::now() > end) return "cupsd does not answer: " + error_log();
      std::this_thread::sleep_for(100ms);
    }
    return {};
  }

  // A command against this scheduler, stdout and stderr together.
  std::string run(const std::string& command) const {
    return run_capture("CUPS_SERVER=" + shell_quote(socket()) + " CUPS_SERVERROOT=" +
                       shell_quote((dir_ / "client").string()) + " " + command + " 2>&1");
  }

  // A PDF queue whose pages land in out/<name>.pdf.
  std::string add_pdf_queue(const std::string& name, const std::string& page_size) const {
    return run(std::string(kLpadmin) + " -p " + name + " -E -v file://" + (dir_ / "out" / name).string() +
               ".pdf -P " + kPdfPpd + " -o PageSize=" + page_size);
  }

  // Waits until `queue` has finished `jobs` jobs in all, then takes the PDF
  // of the last one away (the file device writes every job to one file).
  std::optional<fs::path> take_pdf(const std::string& queue, int jobs, const std::string& as) const {
    const auto end = std::chrono::steady_clock::now() + 60s;
    for (;;) {
      const std::string done = run("lpstat -W completed -o " + queue);
      const int finished = static_cast<int>(std::count(done.begin(), done.end(), '\n'));
      if (finished >= jobs && run("lpstat -o " + queue).empty()) break;
      if (std::chrono::steady_clock::now() > end) return std::nullopt;
      std::this_thread::sleep_for(100ms);
    }
    const fs::path from = dir_ / "out" / (queue + ".pdf"), to = dir_ / "out" / as;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return std::nullopt;
    return to;
  }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
};

// One run of text as the PDF draws it: where, in which font, which glyphs.
struct TextRun {
  int page = 0;
  double x = 0, y = 0, advance = 0;
  std::string font;
  std::vector<unsigned> glyphs;
};

// A PostScript string literal from just after its "(": the bytes it holds.
std::string ps_string(const std::string& ps, std::size_t& i) {
  std::string bytes;
  int depth = 1;
  while (i < ps.size()) {
    const char c = ps[i++];
    if (c == ')' && --depth == 0) break;
    if (c == '(') ++depth;
    if (c != '\\') {
      bytes += c;
      continue;
    }
    const char e = ps[i++];
    if (e >= '0' && e <= '7') {
      int v = e - '0';
      for (int k = 0; k < 2 && ps[i] >= '0' && ps[i] <= '7'; ++k) v = v * 8 + (ps[i++] - '0');
      bytes += static_cast<char>(v);
    } else if (e == '\n') {
      // line continuation
    } else {
      const std::map<char, char> escapes = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'b', '\b'}, {'f', '\f'}};
      const auto it = escapes.find(e);
      bytes += it == escapes.end() ? e : it->second;
    }
  }
  return bytes;
}

// The text runs of a PDF, through pdftops: each run is "x y Td", a font, a
// string of two-byte glyph numbers, then the glyphs' advances.
std::vector<TextRun> text_runs(const fs::path& pdf) {
  const std::string ps = run_capture("pdftops " + shell_quote(pdf.string()) + " - 2>/dev/null");
  std::vector<TextRun> runs;
  TextRun current;
  std::size_t i = 0;
  while (i < ps.size()) {
    const std::size_t eol = std::min(ps.find('\n', i), ps.size());
    const std::string line = ps.substr(i, eol - i);
    if (line.rfind("%%Page:", 0) == 0) {
      ++current.page;
    } else if (line.size() > 3 && line.compare(line.size() - 3, 3, " Td") == 0 && line != "0 0 Td") {
      std::istringstream(line) >> current.x >> current.y;
    } else if (line.size() > 3 && line[0] == '/' && line.compare(line.size() - 3, 3, " Tf") == 0) {
      current.font = line.substr(1, line.find(' ') - 1);
    } else if (!line.empty() && line[0] == '(' && current.page > 0) {
      std::size_t at = i + 1;
      const std::string bytes = ps_string(ps, at);
      TextRun run = current;
      for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
        run.glyphs.push_back(static_cast<unsigned char>(bytes[k]) * 256u + static_cast<unsigned char>(bytes[k + 1]));
      const std::size_t open = ps.find('[', at);
      if (open != std::string::npos) std::istringstream(ps.substr(open + 1, 40)) >> run.advance;
      runs.push_back(run);
      i = ps.find('\n', at);
      if (i == std::string::npos) break;
      ++i;
      continue;
    }
    i = eol + 1;
  }
  return runs;
}

std::string pdf_info(const fs::path& pdf, const std::string& key) {
  const std::string info = std::string("\n") + run_capture("pdfinfo " + shell_quote(pdf.string()) + " 2>/dev/null");
  const auto at = info.find("\n" + key + ":");
  if (at == std::string::npos) return {};
  auto start = info.find_first_not_of(' ', at + key.size() + 2);
  return info.substr(start, info.find('\n', start) - start);
}

// Characters, not bytes, in UTF-8 text.
std::size_t text_width(const std::string& s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string rstrip(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Glyph numbers of the text font to characters. Every document embeds the
// font anew under another name; the glyph numbers stay.
using GlyphMap = std::map<unsigned, std::string>;

// A line of the sheet as read back: its place and its text.
struct SheetLine {
  int page;
  double y;
  std::string text;
};

// The lines of the sheets, top to bottom, decoded through `glyphs`; a
// glyph the calibration did not have reads as "?".
std::vector<SheetLine> read_sheets(const std::vector<TextRun>& runs, const GlyphMap& glyphs) {
  std::vector<SheetLine> lines;
  if (runs.empty()) return lines;
  double left = runs.front().x;
  for (const auto& r : runs) left = std::min(left, r.x);
  for (const auto& r : runs) {
    EXPECT_EQ(r.font, runs.front().font) << "a second font: its glyph numbers mean other characters";
    if (lines.empty() || lines.back().page != r.page || std::fabs(lines.back().y - r.y) > 0.5)
      lines.push_back({r.page, r.y, {}});
    // Runs of one line meet where the earlier one ends.
    const auto column = static_cast<std::size_t>(std::lround((r.x - left) / r.advance));
    std::string& text = lines.back().text;
    const std::size_t width = text_width(text);
    if (width < column) text.append(column - width, ' ');
    for (unsigned g : r.glyphs) {
      const auto it = glyphs.find(g);
      text += it == glyphs.end() ? "?" : it->second;
    }
  }
  for (auto& l : lines) l.text = rstrip(l.text);
  return lines;
}

// Every character of the printouts, drawn once each: which glyph stands for which.
const std::vector<std::string>& calibration_characters() {
  static const std::vector<std::string> chars = [] {
    std::vector<std::string> c;
    c.emplace_back("!");
    c.emplace_back(" ");  // within a line: a blank that starts or ends one is not drawn
    for (char ch = '"'; ch <= '~'; ++ch) c.emplace_back(1, ch);
    c.emplace_back("\xC3\xBC");  // ü
    return c;
  }();
  return chars;
}

std::string money_text(std::int64_t cents) {
  std::ostringstream s;
  s << '$' << cents / 100 << '.' << std::setw(2) << std::setfill('0') << cents % 100;
  return std::string(9 - s.str().size(), ' ') + s.str();
}

constexpr int kRifles = 30;
const char* const kMueller = "M\x81ller Arms";  // as stored: code page 437

std::int64_t rifle_cost_cents(int i) { return 40'000 + 1'000 * i; }

std::string rifle_make(int i) { return i == 1 ? std::string(kMueller) : "Maker " + std::to_string(i); }

// The category report of the rifles above, one string a line, as the
// spooler's text has them (the vertical tabs are line feeds).
std::vector<std::string> category_report_lines(const std::string& date) {
  auto lines = printout_head(date);
  lines.push_back(std::string(25, ' ') + "*********RIFLES*********");
  lines.push_back(std::string(79, ' '));
  lines.push_back(kColumnHeadings);
  lines.push_back(std::string(79, '='));
  std::int64_t total = 0;
  for (int i = 1; i <= kRifles; ++i) {
    const std::string make = i == 1 ? "M\xC3\xBCller Arms" : rifle_make(i);
    lines.push_back(printed_row(make, "700", std::string("S") + std::to_string(i), ".30-06", money_text(rifle_cost_cents(i))));
    lines.push_back("");
    total += rifle_cost_cents(i);
    if (i == 23) {
      for (const char* l : {"", "", "PAGE 1 "}) lines.push_back(l);
      for (int k = 0; k < 8; ++k) lines.push_back("");
    }
  }
  for (const std::string& l : {std::string(), std::string(), std::string(38, ' ') + " REPLACEMENT COST - " + money_text(total),
                               std::string(), std::string("PAGE  2 ")})
    lines.push_back(l);
  return lines;
}

class CupsPrintE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = spooled_parallel_port();
    if (port_.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";
    cups_.emplace();
    const std::string why = cups_->start();
    if (!why.empty()) GTEST_SKIP() << "CUPS cannot run here: " << why;
    // Only our scheduler: no client.conf, lpoptions or PRINTER of the machine or the user.
    env_.emplace(std::initializer_list<std::pair<const char*, const char*>>{
        {"CUPS_SERVER", cups_->socket().c_str()},
        {"CUPS_SERVERROOT", (cups_->dir() / "client").c_str()},
        {"HOME", (cups_->dir() / "home").c_str()},
        {"PRINTER", nullptr},
        {"LPDEST", nullptr}});
    ASSERT_EQ(cups_->add_pdf_queue("brax-letter", "Letter").find("rror"), std::string::npos);
    ASSERT_EQ(cups_->add_pdf_queue("brax-a4", "A4").find("rror"), std::string::npos);
    ASSERT_EQ(cups_->run(std::string(kLpadmin) + " -d brax-letter"), "");
    calibrate();
    if (HasFatalFailure()) return;

    data_ = cups_->dir() / "data";
    fs::create_directories(data_);
    std::ofstream(data_ / "SETUP.INF", std::ios::binary) << setup_file(port_);
    std::ofstream rifles(data_ / "RIFLE.DAT", std::ios::binary);
    for (int i = 1; i <= kRifles; ++i)
      rifles << firearm(rifle_make(i), "700", std::string("S") + std::to_string(i), ".30-06", 3'000'000,
                        rifle_cost_cents(i) * 100);
  }

  // The glyph of every character the printouts use, from a printout of them all.
  void calibrate() {
    // Short lines, whatever the queue's default pitch.
    std::string text;
    int on_line = 0;
    for (const auto& c : calibration_characters()) {
      text += c;
      if (++on_line == 32) {
        text += "\r\n";
        on_line = 0;
      }
    }
    std::ofstream(cups_->dir() / "calibration.txt") << text << "\r\n";
    cups_->run("lp -d brax-letter -o document-format=text/plain < " +
               shell_quote((cups_->dir() / "calibration.txt").string()));
    const auto pdf = cups_->take_pdf("brax-letter", 1, "calibration.pdf");
    ASSERT_TRUE(pdf) << cups_->error_log();
    std::vector<unsigned> drawn;
    const auto runs = text_runs(*pdf);
    for (const auto& run : runs) {
      EXPECT_EQ(run.font, runs.front().font) << "a second font";
      drawn.insert(drawn.end(), run.glyphs.begin(), run.glyphs.end());
    }
    const auto& chars = calibration_characters();
    ASSERT_EQ(drawn.size(), chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k) {
      // Glyph 0 is the empty box of a character the font lacks.
      EXPECT_NE(drawn[k], 0u) << chars[k];
      EXPECT_TRUE(glyphs_.emplace(drawn[k], chars[k]).second) << chars[k] << " shares its glyph";
    }
  }

  // brax31s in the data directory, past its start-up screen.
  static void start_up(TmuxSession& t) {
    ASSERT_TRUE(t.wait_for("Monochrome"));
    t.key("Enter");
    ASSERT_TRUE(t.wait_gone("Version 3.1"));
  }

  static void print_rifle_report(TmuxSession& t) {
    t.key("F3");
    ASSERT_TRUE(t.wait_for("Rifles"));
    const ScreenCell rifles = find_on_screen(t, "Rifles");
    ASSERT_GT(rifles.row, 0);
    t.click(rifles.row, rifles.col);
  }

  std::string port_;
  std::optional<PrivateCups> cups_;
  std::optional<ScopedEnv> env_;
  fs::path data_;
  GlyphMap glyphs_;
};

// The sheets hold the expected lines, in order, each whole on one line; the
// blank lines between them take their room. Returns the lines a sheet holds.
int check_sheets(const std::vector<SheetLine>& sheet, const std::vector<std::string>& expected) {
  std::vector<std::size_t> index;  // expected line of each sheet line
  std::size_t next = 0;
  for (const auto& line : sheet) {
    while (next < expected.size() && rstrip(expected[next]).empty()) ++next;
    EXPECT_LT(next, expected.size()) << "extra line: " << line.text;
    if (next >= expected.size()) return 0;
    EXPECT_EQ(line.text, rstrip(expected[next])) << "line " << next + 1;
    index.push_back(next++);
  }
  while (next < expected.size() && rstrip(expected[next]).empty()) ++next;
  EXPECT_EQ(next, expected.size()) << "missing from line " << next + 1;
  if (sheet.size() < 2) return 0;

  // Line pitch from the first sheet, and where its first line would stand.
  const double pitch = (sheet[0].y - sheet[1].y) / static_cast<double>(index[1] - index[0]);
  const double top = sheet[0].y + pitch * static_cast<double>(index[0]);
  int lines_per_sheet = 0;
  std::size_t sheet_start = 0;  // expected line at the top of the current sheet
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    const double slot = (top - sheet[k].y) / pitch;
    EXPECT_NEAR(slot, std::round(slot), 0.01) << "off the line grid: " << sheet[k].text;
    if (k > 0 && sheet[k].page != sheet[k - 1].page) {
      lines_per_sheet = static_cast<int>(index[k] - sheet_start) - static_cast<int>(std::lround(slot));
      sheet_start = index[k] - static_cast<std::size_t>(std::lround(slot));
    }
    EXPECT_EQ(std::lround(slot), static_cast<long>(index[k] - sheet_start)) << sheet[k].text;
  }
  return lines_per_sheet;
}

TEST_F(CupsPrintE2E, CategoryReportAndSingleRecordComeOutRightOnPaper) {
  {
    TmuxSession t(BRAX31S_PATH, data_.string());
    start_up(t);
    print_rifle_report(t);
    const auto report = cups_->take_pdf("brax-letter", 2, "report.pdf");
    ASSERT_TRUE(report) << cups_->error_log() << t.screen();
    EXPECT_EQ(t.screen().find("isn't responding"), std::string::npos);

    // The single record of rifle 1 through the browser.
    t.key("F2");
    ASSERT_TRUE(t.wait_for("Rifles"));
    const ScreenCell rifles = find_on_screen(t, "Rifles");
    t.click(rifles.row, rifles.col);
    ASSERT_TRUE(t.wait_for("Rec# 1 "));
    t.click(23, 43);  // < Print >
    const auto single = cups_->take_pdf("brax-letter", 3, "single.pdf");
    ASSERT_TRUE(single) << cups_->error_log() << t.screen();
    t.click(23, 70);  // < Exit >
    ASSERT_TRUE(t.wait_gone("Rec#"));
    t.key("F6");
    EXPECT_TRUE(t.wait_exit());

    // 90 lines with no form feed among them: two sheets, each a full page
    // of at least 66 lines, no blank sheet after the last.
    EXPECT_EQ(pdf_info(*report, "Pages"), "2");
    EXPECT_EQ(pdf_info(*report, "Title"), "BRAX");
    EXPECT_NE(pdf_info(*report, "Page size").find("612 x 792"), std::string::npos);
    const auto sheets = read_sheets(text_runs(*report), glyphs_);
    ASSERT_FALSE(sheets.empty());
    const std::string date = sheets[0].text;
    EXPECT_TRUE(date.size() == 10 && date[2] == '-' && date[5] == '-') << date;
    EXPECT_GE(check_sheets(sheets, category_report_lines(date)), 66);
    // Both sheets carry text, and every row's columns stand where the
    // first row's do, the accented make included.
    EXPECT_EQ(sheets.front().page, 1);
    EXPECT_EQ(sheets.back().page, 2);
    int rows = 0;
    for (const auto& line : sheets) {
      if (line.text.find(".30-06") == std::string::npos) continue;
      ++rows;
      EXPECT_EQ(text_width(line.text), 75u) << line.text;
      EXPECT_EQ(text_width(line.text.substr(0, line.text.find(".30-06"))), 49u) << line.text;
      EXPECT_EQ(text_width(line.text.substr(0, line.text.find("S"))), 34u) << line.text;
    }
    EXPECT_EQ(rows, kRifles);
    bool mueller = false;
    for (const auto& line : sheets) mueller = mueller || line.text.rfind("Müller Arms", 0) == 0;
    EXPECT_TRUE(mueller);

    EXPECT_EQ(pdf_info(*single, "Pages"), "1");
    const auto record = read_sheets(text_runs(*single), glyphs_);
    ASSERT_FALSE(record.empty());
    check_sheets(record, single_record_lines(record[0].text, 1,
                                             printed_row("Müller Arms", "700", "S1", ".30-06",
                                                         money_text(rifle_cost_cents(1)))));
  }

  // PRINTER picks another queue; the 66-line page fits on A4 too.
  {
    ScopedEnv a4({{"PRINTER", "brax-a4"}});
    TmuxSession t(BRAX31S_PATH, data_.string());
    start_up(t);
    print_rifle_report(t);
    const auto report = cups_->take_pdf("brax-a4", 1, "report-a4.pdf");
    ASSERT_TRUE(report) << cups_->error_log() << t.screen();
    t.key("F6");
    EXPECT_TRUE(t.wait_exit());
    EXPECT_EQ(pdf_info(*report, "Pages"), "2");
    EXPECT_NE(pdf_info(*report, "Page size").find("595 x 842"), std::string::npos);
    const auto sheets = read_sheets(text_runs(*report), glyphs_);
    ASSERT_FALSE(sheets.empty());
    EXPECT_GE(check_sheets(sheets, category_report_lines(sheets[0].text)), 66);
  }
}

TEST_F(CupsPrintE2E, QueueRejectingJobsIsAPrinterThatDoesNotRespond) {
  ASSERT_EQ(cups_->run(std::string(kCupsReject) + " brax-letter"), "");
  TmuxSession t(BRAX31S_PATH, data_.string());
  start_up(t);
  print_rifle_report(t);
  EXPECT_TRUE(t.wait_for("The printer isn't responding !", 15000)) << t.screen();
  // The spooler's own reason beneath.
  EXPECT_TRUE(t.wait_for("not accepting jobs")) << t.screen();
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("isn't responding"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
