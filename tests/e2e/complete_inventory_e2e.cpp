// File > Print > "Print All" in a real terminal through the print spooler
// (a stand-in lp that keeps what it is given): the firearm sections of the
// files that hold records, the three equipment sections, the grand total,
// as the text the spooler gets, in one job.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/firearm_fixtures.h"
#include "e2e/spooler_stand_in.h"

namespace brax::e2e {
namespace {

// Page 1 of an equipment file: 704 bytes, zero where nothing was written.
std::string page_with(std::size_t offset, const std::string& bytes) {
  // A zero-filled page with `bytes` written at `offset`. This stands for an equipment record whose
  // other fields were never typed.
  std::string page(704, '\0');
  page.replace(offset, bytes.size(), bytes);
  return page;
}

// Joins the lines, ending each with CR LF, the form in which the spooler gets the report.
std::string text(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TEST(CompleteInventoryE2E, PrintAllGoesToTheSpoolerAsOneJob) {
  const std::string port = spooled_parallel_port();
  if (port.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";

  SpoolerStandIn spooler;
  // Writes a file into the data directory in binary mode, so the record bytes are kept exactly.
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(spooler.data / name, std::ios::binary) << bytes;
  };
  write("SETUP.INF", setup_file(port));
  write("HANDGUN.DAT", firearm("Colt", "Python", "K1234", ".357 Mag", 9'000'000, 12'500'000));
  write("SHOTGUN.DAT", firearm("Browning", "Citori", "S1", "12 ga", 20'000'000, 25'000'000));
  // The press only; no screen writes a serial number, so it is zero bytes.
  write("RELOAD.ACC", page_with(0, padded("RCBS", 11) + padded("Rock Chukr", 10) + std::string(11, '\0') +
                                       money_bytes(1'500'000)));
  // The accessory's description sits at offset 396 and its cost at 564. replace returns the page
  // itself, so the chained call writes into the same string: 250'000 prints as $25.00.
  write("OTHER.ACC", page_with(396, padded("Bullet puller", 42)).replace(564, 8, money_bytes(250'000)));

  TmuxSession t(BRAX31S_PATH, spooler.data.string(), spooler.bin.string());
  // Enter at the display prompt passes the start-up screen, and waiting for "Version 3.1" to go
  // confirms the main screen is up.
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  // F3 opens the print menu that offers "Print All".
  t.key("F3");
  ASSERT_TRUE(t.wait_for("Print All"));
  const ScreenCell print_all = find_on_screen(t, "Print All");
  // Row 0 would mean the caption was not found on screen.
  ASSERT_GT(print_all.row, 0);
  t.click(print_all.row, print_all.col);
  const std::optional<std::string> printed = spooler.wait_for_printout();
  ASSERT_TRUE(printed) << t.screen();
  const std::string& out = *printed;
  EXPECT_TRUE(t.wait_gone("Print All")) << t.screen();
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());

  // The date is the machine's: check its shape, then every other byte.
  ASSERT_GT(out.size(), 10u);
  // The printout starts with the machine's date. Only its shape is checked: dashes at positions 2
  // and 5.
  const std::string date = out.substr(0, 10);
  EXPECT_TRUE(date[2] == '-' && date[5] == '-') << date;

  // The owner's name line heads every section, while the address and phone lines appear only in
  // the first and last.
  const std::string name_line = "*** PERSONAL FIREARM INVENTORY OF  " + padded("Ann Oakley", 35);
  const std::vector<std::string> owner{name_line, std::string(35, ' ') + padded("12 Range Road", 40),
                                       std::string(35, ' ') + "Fort Worth  TX  " + padded("76101", 10), "",
                                       "                           Phone # 817-555-0199"};
  const std::string stars(77, '*');
  const std::string eject = "\f\r\n";
  const auto item = [](const std::string& label, const std::string& make, const std::string& model,
                       const std::string& cost) {
    // The serial number's zero bytes reach the spooler as blanks.
    return label + padded(make, 11) + " MOD# - " + padded(model, 10) + "  S/N# -" + std::string(11, ' ') + "  COST -" +
           cost;
  };
  // No die set file is written, so each of the four entries prints blank with a cost of $0.00.
  const std::string no_die_set = "DIE SET MFG -" + std::string(10, ' ') + "  MOD# - " + std::string(11, ' ') +
                                 " CAL. -" + std::string(10, ' ') + "   COST -   $0.00";
  const auto accessory = [](int k, const std::string& description, const std::string& cost) {
    return "ACC #" + std::to_string(k) + " - " + padded(description, 42) + "   COST - " + cost;
  };

  // The handgun section alone starts with the date and the full owner block.
  std::vector<std::string> handguns{date, ""};
  handguns.insert(handguns.end(), owner.begin(), owner.end());
  for (const std::string& l :
       {std::string(), std::string(25, ' ') + "********* HANDGUNS *********", std::string(79, ' '),
        std::string(" MAKE             MODEL           SERIAL NO.      CALIBER     REPLACEMENT COST "),
        std::string(79, '='), printed_row("Colt", "Python", "K1234", ".357 Mag", " $1250.00"), std::string(),
        std::string(), std::string(), std::string(38, ' ') + "HANDGUN REPLACEMENT COST -  $1250.00", std::string(),
        std::string()})
    handguns.push_back(l);
  // The shotgun section starts with a blank line, then the date, and carries only the name line.
  const std::vector<std::string> shotguns{
      "", date, "", name_line, "", "", std::string(25, ' ') + "*********  SHOTGUN(S)  *********", std::string(79, ' '),
      " MAKE           MODEL           SERIAL NO.     CALIBER       REPLACEMENT COST ", std::string(79, '='),
      printed_row("Browning", "Citori", "S1", "12 ga", " $2500.00"), "", "", "",
      std::string(38, ' ') + "SHOTGUN REPLACEMENT COST -  $2500.00", "", ""};
  // The press has a cost of $150.00. The other four items are zero bytes and print as blanks at
  // $0.00.
  const std::vector<std::string> reloading{name_line,
                                           "",
                                           "                         * RELOADING ACCESSORY RECORD #  1 ",
                                           stars,
                                           "",
                                           item("PRESS MFG -   ", "RCBS", "Rock Chukr", " $150.00"),
                                           "",
                                           item("SCALE MFG -   ", "", "", "   $0.00"),
                                           "",
                                           item("CASE TRIMER - ", "", "", "   $0.00"),
                                           "",
                                           item("POWDER MEA. - ", "", "", "   $0.00"),
                                           "",
                                           item("CASE TUMBLR - ", "", "", "   $0.00"),
                                           "",
                                           stars,
                                           "",
                                           "RELOADING ACCESSORIES TOTAL COST -  $150.00",
                                           ""};
  const std::vector<std::string> die_sets{name_line, "", "                         * DIE SETS RECORD #  1 ", stars,
                                          no_die_set, "", no_die_set, "", no_die_set, "", no_die_set, stars};
  const std::vector<std::string> others{name_line, "", "                        * OTHER ACCESSORIES * ", "",
                                        accessory(1, "Bullet puller", "  $25.00"), "", accessory(2, "", "   $0.00"), "",
                                        accessory(3, "", "   $0.00"), "", accessory(4, "", "   $0.00"), "",
                                        accessory(5, "", "   $0.00"), "", stars, "",
                                        "OTHER ACCESSORIES TOTAL COST -   $25.00", ""};
  // The grand total is 1250 + 2500 + 150 + 25 = $3925.00, the sum of both gun sections and both
  // accessory totals.
  std::vector<std::string> summary{"", "", date, ""};
  summary.insert(summary.end(), owner.begin(), owner.end());
  for (const char* l : {"", "", "             TOTAL INVENTORY REPLACEMENT COST -  $3925.00", "", "", "",
                        "                         *  END OF REPORT  *"})
    summary.push_back(l);

  // One job; no line end after the last form feed (it would start an empty sheet).
  EXPECT_EQ(out, text(handguns) + eject + text(shotguns) + eject + text(reloading) + eject + text(die_sets) + eject +
                     text(others) + eject + text(summary) + "\f");
  // All six sections arrive as one spooler job, not one job per section.
  EXPECT_EQ(spooler.jobs(), 1);
  // Neither file was written by the test. Both exist after the run, so printing all creates the
  // category files that are missing.
  for (const char* created : {"RIFLE.DAT", "DIESET.ACC"})
    EXPECT_TRUE(std::filesystem::exists(spooler.data / created)) << created;
}

}  // namespace
}  // namespace brax::e2e
