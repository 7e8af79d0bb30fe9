// Every field whose typing limit was longer than its record keeps now takes
// exactly what the record keeps: one character more is refused (a beep)
// and never reaches the field.
#include <functional>
#include <string>

#include "equipment/equipment_screens.h"
#include "loads/cartridge/new_cartridge_load.h"
#include "loads/shotshell/new_shotshell_load.h"
#include "screens/load_fixtures.h"
#include "setup/setup_dialogs.h"

namespace brax {
namespace {

using testing::header_bytes;
using testing::write_bytes;

class TypingLimitTest : public testing::ScreenTest {};

TEST_F(TypingLimitTest, FieldsTakeWhatTheirRecordKeeps) {
  const struct {
    const char* field;
    std::function<void(App&)> screen;
    int handle;  // reached with Tab from field 1
    int stored;  // bytes the record keeps
    const char* load_file = "";  // the load screens' current file
  } cases[] = {
      {"reloading equipment make", add_reloading_equipment, 1, 11},
      {"reloading equipment model", add_reloading_equipment, 2, 10},
      {"die set make", add_die_sets, 1, 10},
      {"die set model number", add_die_sets, 2, 11},
      {"die set caliber", add_die_sets, 3, 10},
      {"accessory description", add_other_accessories, 1, 42},
      {"cartridge date loaded", new_cartridge_load, 1, 8, "RL48.LOD"},
      {"cartridge # cases", new_cartridge_load, 3, 4, "RL48.LOD"},
      {"cartridge bullet type", new_cartridge_load, 11, 6, "RL48.LOD"},
      {"cartridge bullet weight", new_cartridge_load, 12, 5, "RL48.LOD"},
      {"cartridge charge weight", new_cartridge_load, 17, 5, "RL48.LOD"},
      {"shotshell date loaded", new_shotshell_load, 1, 8, "SG2.LOD"},
      {"shotshell primer #", new_shotshell_load, 7, 6, "SG2.LOD"},
      {"shotshell shot size", new_shotshell_load, 9, 6, "SG2.LOD"},
      {"shotshell bushing #", new_shotshell_load, 16, 6, "SG2.LOD"},
      {"owner organization", edit_owner_information, 1, 35},
      {"owner city", edit_owner_information, 3, 15},
      {"serial port", edit_serial_settings, 1, 5},
      {"serial baud", edit_serial_settings, 2, 4},
  };
  write_bytes("RL48.LOD", header_bytes("308 Winchester", "2.015", "2.005"));
  write_bytes("SG2.LOD", "12 Gauge Shotgun Load   ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    app.load_file = c.load_file;
    const int beeps = term.beeps();
    for (int i = 1; i < c.handle; ++i) term.key(kKeyTab);
    term.type(std::string(static_cast<std::size_t>(c.stored) + 1, 'x'));
    term.then([&] {
      EXPECT_EQ(ui.read_edit_field(c.handle), std::string(static_cast<std::size_t>(c.stored), 'x'));
      EXPECT_EQ(term.beeps(), beeps + 1);
    });
    term.key(kKeyEsc).key(key_alt('y'));  // "Leave without saving ?"
    ASSERT_TRUE(run(c.screen));
  }
}

}  // namespace
}  // namespace brax
