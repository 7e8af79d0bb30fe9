// The firearm browser in a real terminal: page to a record, change it, save
// it and print it through the print spooler (a stand-in `lp` on PATH that
// keeps what it is given), then check RIFLE.DAT and the printout byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

// A firearm record straight from the file format; the reserved bytes are zero.
std::string firearm(const std::string& make, const std::string& model, const std::string& serial,
                    const std::string& caliber, std::int64_t price, std::int64_t cost) {
  return padded(make, 24) + padded(model, 20) + padded(serial, 20) + padded(caliber, 20) + padded("22", 4) +
         padded("1995", 10) + money_bytes(price) + padded("Scope", 23) + std::string(8, '\0') + money_bytes(cost) +
         std::string(18, '\0') + padded("Range gun", 57);
}

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// LPT1: goes to the spooler only where this machine has no first parallel
// printer; else try the second; a machine with both cannot run this test.
std::string spooled_parallel_port() {
  auto has = [](const char* a, const char* b) { return fs::exists(a) || fs::exists(b); };
  if (!has("/dev/lp0", "/dev/usb/lp0")) return "LPT1:";
  if (!has("/dev/lp1", "/dev/usb/lp1")) return "LPT2:";
  return "";
}

// tmux gives a new session the PATH of the client that starts it, whatever
// its -e says: the stand-in lp goes in front of this process's PATH while
// the session starts.
class PathPrefix {
 public:
  explicit PathPrefix(const std::string& dir) {
    const char* old = std::getenv("PATH");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("PATH", (dir + ":" + old_).c_str(), 1);
  }
  ~PathPrefix() {
    if (had_) ::setenv("PATH", old_.c_str(), 1);
    else ::unsetenv("PATH");
  }

 private:
  bool had_ = false;
  std::string old_;
};

struct TempTree {
  fs::path path;
  TempTree() {
    std::string tmpl = (fs::temp_directory_path() / "brax-e2e-browse-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~TempTree() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TEST(BrowseFirearmsE2E, BrowsesEditsAndPrintsThroughTheSpooler) {
  const std::string port = spooled_parallel_port();
  if (port.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";

  TempTree tree;
  const fs::path data = tree.path / "data", bin = tree.path / "bin", printed = tree.path / "printed";
  fs::create_directories(data);
  fs::create_directories(bin);
  {
    std::ofstream lp(bin / "lp");
    lp << "#!/bin/sh\ncat > " << shell_quote((tree.path / "spooling").string()) << " && mv "
       << shell_quote((tree.path / "spooling").string()) << " " << shell_quote(printed.string()) << "\n";
  }
  fs::permissions(bin / "lp", fs::perms::owner_all);

  std::string setup(196, '\0');
  setup.replace(0, 35, padded("Ann Oakley", 35));
  setup.replace(75, 40, padded("12 Range Road", 40));
  setup.replace(115, 15, padded("Fort Worth", 15));
  setup.replace(130, 2, "TX");
  setup.replace(132, 10, padded("76101", 10));
  setup.replace(142, 12, "817-555-0199");
  setup.replace(154, 15, padded(port, 15));
  std::ofstream(data / "SETUP.INF", std::ios::binary) << setup;
  const std::string first = firearm("Remington", "700", "A1", ".30-06", 5'000'000, 6'000'000);
  const std::string second = firearm("Savage", "110", "B2", ".270 Win", 4'000'000, 4'500'000);
  std::ofstream(data / "RIFLE.DAT", std::ios::binary) << first << second;

  std::optional<PathPrefix> prefix(std::in_place, bin.string());
  TmuxSession t(BRAX31S_PATH, data.string(), bin.string());
  prefix.reset();
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  // File > View / Edit by its shortcut, then "Rifles" in the list.
  t.key("F2");
  ASSERT_TRUE(t.wait_for("Rifles"));
  const ScreenCell rifles = find_on_screen(t, "Rifles");
  ASSERT_GT(rifles.row, 0);
  t.click(rifles.row, rifles.col);
  ASSERT_TRUE(t.wait_for("Rec# 1 "));
  EXPECT_EQ(column_of(t.row(3), "Rec# 1 "), 5);
  EXPECT_NE(t.row(5).find("Remington"), std::string::npos);
  EXPECT_NE(t.row(14).find("   $500.00"), std::string::npos);

  // Buttons on screen row 23: window column + 4, clicked inside the caption.
  t.click(23, 7);  // < Next >
  ASSERT_TRUE(t.wait_for("Rec# 2 "));
  EXPECT_NE(t.row(5).find("Savage"), std::string::npos);
  EXPECT_NE(t.row(20).find("   $450.00"), std::string::npos);

  t.key("Tab");
  t.type(" Varmint");  // the model: "110 Varmint"
  t.click(20, 48);     // Replacement Cost
  t.type("475.5");
  t.click(23, 27);  // < Save Changes >
  ASSERT_TRUE(t.wait_for("   $475.50"));
  EXPECT_EQ(column_of(t.row(3), "Rec# 2 "), 5);

  t.click(23, 43);  // < Print >
  ASSERT_TRUE(t.wait_until([&] { return fs::exists(printed); }, 10'000)) << t.screen();
  const std::string out = read_all(printed);

  t.click(23, 70);  // < Exit >
  ASSERT_TRUE(t.wait_gone("Rec#"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());

  EXPECT_EQ(read_all(data / "RIFLE.DAT"),
            first + firearm("Savage", "110 Varmint", "B2", ".270 Win", 4'000'000, 4'755'000));

  // Today's date is the machine's: check its shape, then every other byte.
  ASSERT_GT(out.size(), 14u);
  const std::string date = out.substr(2, 10);
  EXPECT_TRUE(date[2] == '-' && date[5] == '-') << date;
  const std::string rule(79, '_');
  std::string expected;
  for (const std::string& line : {
           std::string(), date, std::string(),
           "*** PERSONAL FIREARM INVENTORY OF  " + padded("Ann Oakley", 35),
           std::string(35, ' ') + padded("12 Range Road", 40),
           std::string(35, ' ') + "Fort Worth  TX  " + padded("76101", 10),
           std::string(),
           std::string("                           Phone # 817-555-0199"),
           std::string(), std::string(),
           std::string(15, ' ') + "********* ** Rifles ** *********  RECORD #  2 ",
           std::string(79, ' '),
           std::string(" MAKE             MODEL          SERIAL NO.      CALIBER      REPLACEMENT COST "),
           rule,
           padded("Savage", 17) + padded("110 Varmint", 17) + padded("B2", 15) + padded(".270 Win", 17) + "  $475.50",
           std::string(), std::string(),
           std::string("  BARREL LENGTH      DATE PURCHASED                ACCESSORIES   "),
           rule,
           "    22   .in" + std::string(12, ' ') + padded("1995", 10) + "    Scope",
           std::string(), std::string(),
           std::string("                                    NOTES  "),
           rule,
           "    " + padded("Range gun", 57),
       })
    expected += line + "\r\n";
  expected += "\f\r\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace brax::e2e
