#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>

#include "backup/backup_fixture.h"
#include "backup/backup_sets.h"

namespace brax {
namespace {

using namespace brax::testing;

// Set names and the clock in UTC for the test's life.
struct UtcClock : ::testing::Test {
  std::string old_tz = std::getenv("TZ") ? std::getenv("TZ") : "";
  bool had_tz = std::getenv("TZ") != nullptr;
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  void TearDown() override {
    if (had_tz) ::setenv("TZ", old_tz.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  static std::time_t at(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return ::timegm(&t);
  }
};

TEST_F(UtcClock, TheNewestKeptAndTheNewestOfEachOfTwelveMonths) {
  struct Case {
    const char* what;
    std::vector<std::string> sets;
    int keep;
    std::vector<std::string> dropped;
  };
  const std::time_t now = at(2027, 6, 15);
  const Case cases[] = {
      {"fewer than kept", {"2027-06-01_100000", "2027-06-02_100000"}, 10, {}},
      {"the oldest of one month go",
       {"2027-06-01_100000", "2027-06-02_100000", "2027-06-03_100000", "2027-06-03_100000-2"},
       2,
       {"2027-06-02_100000", "2027-06-01_100000"}},
      {"the newest of an older month stays, the rest of it goes",
       {"2027-06-10_100000", "2027-05-30_100000", "2027-05-02_100000", "2027-04-01_090000"},
       1,
       {"2027-05-02_100000"}},
      {"twelve months back counts this month, July of last year is out",
       {"2027-06-14_100000", "2026-07-31_100000", "2026-06-30_100000"},
       1,
       {"2026-06-30_100000"}},
      {"0 keeps every set",
       {"2027-06-01_100000", "2020-01-01_100000"},
       0,
       {}},
      {"names that are not sets are never dropped", {"2027-06-01_100000", "mine", "2027-06-01_10000"}, 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(sets_to_drop(c.sets, now, c.keep), c.dropped) << c.what;
}

// Two years of sets made every five days, the clock moving on with them:
// what stays is the newest ten and one set for each earlier month of the
// last twelve.
TEST_F(UtcClock, ARunOfSimulatedDatesKeepsTenAndOnePerMonth) {
  ScratchDir dir{"brax-backup-keep"};
  put(dir.path() / "RIFLE.DAT", firearm_bytes("Ruger", "10/22", "A1"));
  std::time_t now = at(2025, 1, 1);
  std::time_t last = now;
  for (int i = 0; i < 146; ++i, now += 5 * 86400) {
    BackupOptions options;
    options.now = now;
    ASSERT_TRUE(make_backup_set(dir.path().string(), "simulated", options).made);
    last = now;
  }
  std::vector<std::string> kept;
  for (const BackupSet& s : list_backup_sets(dir.path().string())) kept.push_back(s.name);
  std::tm end{};
  ::gmtime_r(&last, &end);
  ASSERT_GE(kept.size(), 10u);
  // The ten newest, five days apart.
  for (int i = 0; i < 10; ++i) {
    const std::time_t t = last - static_cast<std::time_t>(i) * 5 * 86400;
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d_%H%M%S", &tm);
    EXPECT_EQ(kept[static_cast<std::size_t>(i)], name);
  }
  // Then one per month, each the last of its month, back to twelve months.
  const int this_month = (end.tm_year + 1900) * 12 + end.tm_mon;
  std::vector<int> months;
  for (std::size_t i = 10; i < kept.size(); ++i) {
    const int month = std::stoi(kept[i].substr(0, 4)) * 12 + std::stoi(kept[i].substr(5, 2)) - 1;
    EXPECT_LT(this_month - month, 12) << kept[i];
    EXPECT_TRUE(months.empty() || months.back() > month) << "two sets of one month: " << kept[i];
    // Nothing newer of that month was made: the next set is in a later month.
    const std::time_t t = at(std::stoi(kept[i].substr(0, 4)), std::stoi(kept[i].substr(5, 2)),
                             std::stoi(kept[i].substr(8, 2))) + 5 * 86400;
    std::tm next{};
    ::gmtime_r(&t, &next);
    EXPECT_NE((next.tm_year + 1900) * 12 + next.tm_mon, month) << kept[i] << " is not the newest of its month";
    months.push_back(month);
  }
  // Every month of the twelve that the ten newest do not reach has its set.
  const int oldest_of_ten = std::stoi(kept[9].substr(0, 4)) * 12 + std::stoi(kept[9].substr(5, 2)) - 1;
  EXPECT_EQ(months.size(), static_cast<std::size_t>(oldest_of_ten - (this_month - 11)));
}

}  // namespace
}  // namespace brax
