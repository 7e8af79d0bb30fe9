#pragma once
// The columns of every kind of exported data, one table per kind: the CSV
// header, the JSON key and where the value comes from. brax-export writes
// by these tables and brax-import reads by them, so the two cannot drift.
//
// Columns follow the screens' order; identifying columns come first and
// fields no screen shows come last. CSV headers carry the field's unit where
// it has one; the JSON key is the header in snake_case (json_key).
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/record_layout.h"
#include "records/equipment_page.h"
#include "records/firearm_record.h"
#include "records/cartridge_load_record.h"
#include "records/shotshell_load_record.h"
#include "records/setup_record.h"

namespace brax {

// Where a column's value comes from.
enum class ColumnValue : std::uint8_t {
  kField,       // record field `field` as its kind reads: text, count or amount
  kIsoDate,     // the date text in `field` as YYYY-MM-DD (iso_date), empty when it is no whole date
  kGroup,       // what the file is filed under: category, caliber, gauge, kind of equipment
  kFile,        // the data file's name (HANDGUN.DAT, PL3.LOD, RELOAD.ACC, 45%20ACP.RNG)
  kRecord,      // the number the screens show as "Rec#" (loads: record number less one)
  kDeleted,     // firearms: whether the slot is a deleted record ("yes"/"no"; JSON true/false)
  kItem,        // equipment: the item's place on the page ("Press", "Die Set 3")
  kItemMake,    // equipment: the item's fields (ItemSlot)
  kItemModel,
  kItemSerialNumber,
  kItemCaliber,
  kItemCost,
  kFileKey,     // range notes: the key the file is named from
  kEntry,       // range notes: the entry on its page, 1 to 5
  kNote,        // range notes: the entry's note and date
  kNoteDate,
  kNoteDateIso,
};

struct Column {
  std::string_view csv;   // "Barrel length (in)"
  std::string_view json;  // "barrel_length_in"
  ColumnValue value;
  FieldSpec field{};      // kField, kIsoDate
};

namespace export_columns {
namespace ff = firearm_field;
namespace cf = cartridge_field;
namespace sf = shotshell_field;
namespace su = setup_fields;
using V = ColumnValue;

inline constexpr std::array<Column, 15> kFirearms{{
    {"Category", "category", V::kGroup},
    {"File", "file", V::kFile},
    {"Record", "record", V::kRecord},
    {"Make", "make", V::kField, ff::kMake},
    {"Model", "model", V::kField, ff::kModel},
    {"Serial number", "serial_number", V::kField, ff::kSerialNumber},
    {"Caliber", "caliber", V::kField, ff::kCaliber},
    {"Barrel length (in)", "barrel_length_in", V::kField, ff::kBarrelLength},
    {"Date purchased", "date_purchased", V::kField, ff::kDatePurchased},
    {"Date purchased (ISO)", "date_purchased_iso", V::kIsoDate, ff::kDatePurchased},
    {"Purchase price", "purchase_price", V::kField, ff::kPurchasePrice},
    {"Accessories", "accessories", V::kField, ff::kAccessories},
    {"Note", "note", V::kField, ff::kNote},
    {"Replacement cost", "replacement_cost", V::kField, ff::kReplacementCost},
    {"Deleted", "deleted", V::kDeleted},
}};

inline constexpr std::array<Column, 9> kEquipment{{
    {"Kind", "kind", V::kGroup},
    {"File", "file", V::kFile},
    {"Record", "record", V::kRecord},
    {"Item", "item", V::kItem},
    {"Make", "make", V::kItemMake},
    {"Model or description", "model_or_description", V::kItemModel},
    {"Serial number", "serial_number", V::kItemSerialNumber},
    {"Caliber", "caliber", V::kItemCaliber},
    {"Cost", "cost", V::kItemCost},
}};

// The main window, then the extended data window, then the copies the
// file keeps for itself.
inline constexpr std::array<Column, 30> kCartridgeLoads{{
    {"Caliber", "caliber", V::kGroup},
    {"File", "file", V::kFile},
    {"Record", "record", V::kRecord},
    {"Date loaded", "date_loaded", V::kField, cf::kDateLoaded},
    {"Date loaded (ISO)", "date_loaded_iso", V::kIsoDate, cf::kDateLoaded},
    {"Lot number", "lot_number", V::kField, cf::kMyLot},
    {"Number of cases", "number_of_cases", V::kField, cf::kNumberOfCases},
    {"Brass maker", "brass_maker", V::kField, cf::kBrassMaker},
    {"Brass lot number", "brass_lot_number", V::kField, cf::kBrassLot},
    {"Primer maker", "primer_maker", V::kField, cf::kPrimerMaker},
    {"Primer lot number", "primer_lot_number", V::kField, cf::kPrimerLot},
    {"Primer type", "primer_type", V::kField, cf::kPrimerType},
    {"Primer number", "primer_number", V::kField, cf::kPrimerNumber},
    {"Bullet maker", "bullet_maker", V::kField, cf::kBulletMaker},
    {"Bullet type", "bullet_type", V::kField, cf::kBulletType},
    {"Bullet weight (gr)", "bullet_weight_gr", V::kField, cf::kBulletWeight},
    {"Bullet lot number", "bullet_lot_number", V::kField, cf::kBulletLot},
    {"Powder maker", "powder_maker", V::kField, cf::kPowderMaker},
    {"Powder type", "powder_type", V::kField, cf::kPowderType},
    {"Powder lot number", "powder_lot_number", V::kField, cf::kPowderLot},
    {"Charge (gr)", "charge_gr", V::kField, cf::kChargeWeight},
    {"Maximum case length (in)", "maximum_case_length_in", V::kField, cf::kMaxCaseLength},
    {"Trim-to length (in)", "trim_to_length_in", V::kField, cf::kTrimToLength},
    {"Overall length (in)", "overall_length_in", V::kField, cf::kOverallLength},
    {"Velocity (fps)", "velocity_fps", V::kField, cf::kVelocity},
    {"Times fired", "times_fired", V::kField, cf::kTimesFired},
    {"Times trimmed", "times_trimmed", V::kField, cf::kTimesTrimmed},
    {"Cases culled", "cases_culled", V::kField, cf::kCasesCulled},
    {"Short trim-to length", "short_trim_to_length", V::kField, cf::kTrimShort},
    {"Caliber name", "caliber_name", V::kField, cf::kCaliberName},
}};

inline constexpr std::array<Column, 24> kShotshellLoads{{
    {"Gauge", "gauge", V::kGroup},
    {"File", "file", V::kFile},
    {"Record", "record", V::kRecord},
    {"Date loaded", "date_loaded", V::kField, sf::kDateLoaded},
    {"Date loaded (ISO)", "date_loaded_iso", V::kIsoDate, sf::kDateLoaded},
    {"Load number", "load_number", V::kField, sf::kLoadNumber},
    {"Weapon patterned", "weapon_patterned", V::kField, sf::kWeaponPatterned},
    {"Choke", "choke", V::kField, sf::kChoke},
    {"Pattern (%)", "pattern", V::kField, sf::kPattern},
    {"Primer maker", "primer_maker", V::kField, sf::kPrimerMaker},
    {"Primer number", "primer_number", V::kField, sf::kPrimerNumber},
    {"Shot maker", "shot_maker", V::kField, sf::kShotMaker},
    {"Shot size", "shot_size", V::kField, sf::kShotSize},
    {"Shot weight (oz)", "shot_weight_oz", V::kField, sf::kShotWeight},
    {"Wad", "wad", V::kField, sf::kWad},
    {"Powder maker", "powder_maker", V::kField, sf::kPowderMaker},
    {"Powder type", "powder_type", V::kField, sf::kPowderType},
    {"Charge (gr)", "charge_gr", V::kField, sf::kChargeWeight},
    {"Hull", "hull", V::kField, sf::kHull},
    {"Bushing number", "bushing_number", V::kField, sf::kBushingNumber},
    {"Dram equivalent", "dram_equivalent", V::kField, sf::kDramEquivalent},
    {"Velocity (fps)", "velocity_fps", V::kField, sf::kVelocity},
    {"Remarks", "remarks", V::kField, sf::kRemarks},
    {"Not used", "not_used", V::kField, sf::kNotUsed},
}};

inline constexpr std::array<Column, 7> kRangeNotes{{
    {"File key", "file_key", V::kFileKey},
    {"File", "file", V::kFile},
    {"Record", "record", V::kRecord},
    {"Entry", "entry", V::kEntry},
    {"Note", "note", V::kNote},
    {"Date", "date", V::kNoteDate},
    {"Date (ISO)", "date_iso", V::kNoteDateIso},
}};

inline constexpr std::array<Column, 12> kSetup{{
    {"Owner name", "owner_name", V::kField, su::kOwnerName},
    {"Address", "address", V::kField, su::kAddress},
    {"City", "city", V::kField, su::kCity},
    {"State", "state", V::kField, su::kState},
    {"Zip code", "zip_code", V::kField, su::kZip},
    {"Phone number", "phone_number", V::kField, su::kPhone},
    {"Printer device", "printer_device", V::kField, su::kPrinterDevice},
    {"Serial port", "serial_port", V::kField, su::kSerialPort},
    {"Serial baud rate", "serial_baud_rate", V::kField, su::kSerialBaud},
    {"Serial parity", "serial_parity", V::kField, su::kSerialParity},
    {"Serial data bits", "serial_data_bits", V::kField, su::kSerialDataBits},
    {"Serial stop bits", "serial_stop_bits", V::kField, su::kSerialStopBits},
}};

}  // namespace export_columns

// One item slot of an equipment page and the fields its row takes.
struct ItemSlot {
  std::string_view item;  // "Press", "Die Set 3"
  std::optional<FieldSpec> make, model_or_description, serial_number, caliber;
  FieldSpec cost;
};

// An equipment file: its kind (the Kind column), its name, its slots.
struct EquipmentFile {
  std::string_view kind;
  std::string_view name;
  std::vector<ItemSlot> slots;
};
// RELOAD.ACC, DIESET.ACC, OTHER.ACC in that order.
const std::vector<EquipmentFile>& equipment_files();

// The firearm files with their categories, in export order.
struct FirearmFile {
  std::string_view category;
  std::string_view name;
};
inline constexpr std::array<FirearmFile, 3> kFirearmFiles{{
    {"Handguns", kHandgunFileName},
    {"Rifles", kRifleFileName},
    {"Shotguns", kShotgunFileName},
}};

// The Rec# the load screens show for load record `number` (the caliber or
// gauge header takes the first record), and back.
constexpr std::int64_t shown_load_number(std::int32_t record) { return static_cast<std::int64_t>(record) - 1; }
constexpr std::int32_t load_record_of(std::int64_t shown) { return static_cast<std::int32_t>(shown + 1); }

}  // namespace brax
