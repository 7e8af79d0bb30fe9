#pragma once
// What the printout tests share: lines as they go on paper, Ann Oakley's
// SETUP.INF and her owner block spelled out, and firearm records built
// from their printed fields.
#include <cstdint>
#include <string>
#include <vector>

#include "records/firearm_record.h"
#include "screens/firearm_fixtures.h"
#include "setup/setup_file.h"

namespace brax::testing {

// Lines ended with CR LF.
inline std::string lines(const std::vector<std::string>& ls) {
  std::string out;
  for (const auto& l : ls) out += l + "\r\n";
  return out;
}

inline const std::string kOwnerNameLine = "*** PERSONAL FIREARM INVENTORY OF  " + padded("Ann Oakley", 35);
// The owner block of the SETUP.INF write_owner_setup writes.
inline const std::string kOwnerBlock = lines({
    kOwnerNameLine,
    std::string(35, ' ') + padded("12 Range Road", 40),
    std::string(35, ' ') + "Fort Worth  TX  " + padded("76101", 10),
    "",
    "                           Phone # 817-555-0199",
});

// SETUP.INF of Ann Oakley in Fort Worth, printing to `device`.
inline void write_owner_setup(App& app, const std::string& device) {
  using namespace setup_fields;
  SetupRecord s;
  s.set_text(kOwnerName, "Ann Oakley");
  s.set_text(kAddress, "12 Range Road");
  s.set_text(kCity, "Fort Worth");
  s.set_text(kState, "TX");
  s.set_text(kZip, "76101");
  s.set_text(kPhone, "817-555-0199");
  s.set_text(kPrinterDevice, device);
  write_setup_record(app.files, kSetupFileNumber, s, setup_fields::kAll);
}

// A firearm with the fields the reports print; the others blank.
inline FirearmRecord firearm(const std::string& make, const std::string& model, const std::string& serial,
                             const std::string& caliber, std::int64_t cost) {
  FirearmRecord r;
  r.set_make(make);
  r.set_model(model);
  r.set_serial_number(serial);
  r.set_caliber(caliber);
  r.set_barrel_length("");
  r.set_date_purchased("");
  r.set_accessories("");
  r.set_note("");
  r.set_replacement_cost(Money{cost});
  return r;
}

}  // namespace brax::testing
