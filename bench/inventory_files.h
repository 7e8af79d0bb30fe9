/*
 * Writes binary record files for the benchmarks into the current directory. write_records opens a
 * file and, for each record numbered from 1, resets a Record, lets a callback fill it and writes
 * its bytes in order. write_setup, write_firearms and write_inventory build the owner record, the
 * firearm files and the equipment files on top of it. Any failure to open or close a file exits
 * with status 2.
 */
#pragma once
// The data files of the printing benchmarks, written into the current
// directory: every field filled, amounts of a few dollars.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "records/equipment_page.h"
#include "records/firearm_record.h"
#include "records/setup_record.h"

namespace brax::bench {

template <typename Record>
void write_records(const std::string& name, int count, const std::function<void(int, Record&)>& fill) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) std::exit(2);
  Record r;
  for (int n = 1; n <= count; ++n) {
    // The reset keeps fields the callback leaves unset from carrying over from the previous
    // record.
    r = Record{};
    fill(n, r);
    std::fwrite(r.bytes.data(), 1, r.bytes.size(), f);
  }
  // Buffered writes are flushed here, so a failed flush also ends with status 2.
  if (std::fclose(f) != 0) std::exit(2);
}

// SETUP.INF of Ann Oakley, printing to LPT1:.
inline void write_setup() {
  SetupRecord setup;
  setup.set_text(setup_fields::kOwnerName, "Ann Oakley");
  setup.set_text(setup_fields::kAddress, "12 Range Road");
  setup.set_text(setup_fields::kCity, "Fort Worth");
  setup.set_text(setup_fields::kState, "TX");
  setup.set_text(setup_fields::kZip, "76101");
  setup.set_text(setup_fields::kPhone, "817-555-0199");
  setup.set_text(setup_fields::kPrinterDevice, "LPT1:");
  // The one record is a copy of the setup already built above.
  write_records<SetupRecord>("SETUP.INF", 1, [&](int, SetupRecord& r) { r = setup; });
}

inline void write_firearms(const std::string& name, int count) {
  write_records<FirearmRecord>(name, count, [](int n, FirearmRecord& r) {
    r.set_make("Make " + std::to_string(n));
    r.set_model("Model " + std::to_string(n % 97));
    r.set_serial_number("SN" + std::to_string(n * 7));
    r.set_caliber(".30-06 Springfield");
    // The cost repeats every 5000 records: n = 5001 gives the same Money{11234} as n = 1.
    r.set_replacement_cost(Money{(n % 5000) * 10'000 + 1234});
  });
}

// SETUP.INF, `firearms` firearms over the three firearm files and `pages`
// pages in each equipment file.
inline void write_inventory(int firearms, int pages) {
  namespace ef = equipment_field;
  write_setup();
  write_firearms("HANDGUN.DAT", firearms / 3);
  write_firearms("RIFLE.DAT", firearms / 3);
  // The third file takes the remainder, so every firearm is written: 100 gives 33, 33 and 34.
  write_firearms("SHOTGUN.DAT", firearms - 2 * (firearms / 3));

  // n = 5, k = 2 gives Money{52222}; k is raised before each call, so a page's first cost adds
  // 1111.
  const auto cost = [](int n, int k) { return Money{(n % 900) * 10'000 + k * 1111}; };
  write_records<EquipmentPage>("RELOAD.ACC", pages, [&](int n, EquipmentPage& p) {
    int k = 0;
    for (const auto& item : ef::kReloadingItems) {
      p.set_text(item.make, "Maker" + std::to_string(k));
      p.set_text(item.model, "M-" + std::to_string(n));
      p.set_money(item.cost, cost(n, ++k));
    }
  });
  write_records<EquipmentPage>("DIESET.ACC", pages, [&](int n, EquipmentPage& p) {
    int k = 0;
    for (const auto& row : ef::kDieSets) {
      p.set_text(row.make, "RCBS");
      p.set_text(row.model_number, std::to_string(n * 10 + k));
      p.set_text(row.caliber, ".308 Win");
      p.set_money(row.cost, cost(n, ++k));
    }
  });
  write_records<EquipmentPage>("OTHER.ACC", pages, [&](int n, EquipmentPage& p) {
    int k = 0;
    for (const auto& a : ef::kOtherAccessories) {
      p.set_text(a.description, "Accessory number " + std::to_string(n));
      p.set_money(a.cost, cost(n, ++k));
    }
  });
}

}  // namespace brax::bench
