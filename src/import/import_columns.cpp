#include "import/import_columns.h"

#include <cctype>

#include "records/cartridge_load_record.h"
#include "records/firearm_record.h"
#include "records/shotshell_load_record.h"

namespace brax {

namespace {

namespace ff = firearm_field;
namespace cf = cartridge_field;
namespace sf = shotshell_field;
using U = ColumnUse;

constexpr std::array<ImportColumn, 15> kFirearms{{
    {"Category", U::kGroup},
    {"File", U::kFile},
    {"Record", U::kRecord},
    {"Make", U::kField, ff::kMake},
    {"Model", U::kField, ff::kModel},
    {"Serial number", U::kField, ff::kSerialNumber},
    {"Caliber", U::kField, ff::kCaliber},
    {"Barrel length (in)", U::kField, ff::kBarrelLength},
    {"Date purchased", U::kField, ff::kDatePurchased},
    {"Date purchased (ISO)", U::kDerived},
    {"Purchase price", U::kField, ff::kPurchasePrice},
    {"Accessories", U::kField, ff::kAccessories},
    {"Note", U::kField, ff::kNote},
    {"Replacement cost", U::kField, ff::kReplacementCost},
    {"Deleted", U::kDeleted},
}};

constexpr std::array<ImportColumn, 9> kEquipment{{
    {"Kind", U::kGroup},
    {"File", U::kFile},
    {"Record", U::kRecord, {}, "Page"},
    {"Item", U::kItem},
    {"Make", U::kItemMake},
    {"Model or description", U::kItemModel, {}, "Description"},
    {"Serial number", U::kItemSerialNumber},
    {"Caliber", U::kItemCaliber},
    {"Cost", U::kItemCost},
}};

constexpr std::array<ImportColumn, 30> kCartridgeLoads{{
    {"Caliber", U::kGroup},
    {"File", U::kFile},
    {"Record", U::kRecord},
    {"Date loaded", U::kField, cf::kDateLoaded},
    {"Date loaded (ISO)", U::kDerived},
    {"Lot number", U::kField, cf::kMyLot},
    {"Number of cases", U::kField, cf::kNumberOfCases},
    {"Brass maker", U::kField, cf::kBrassMaker},
    {"Brass lot number", U::kField, cf::kBrassLot},
    {"Primer maker", U::kField, cf::kPrimerMaker},
    {"Primer lot number", U::kField, cf::kPrimerLot},
    {"Primer type", U::kField, cf::kPrimerType},
    {"Primer number", U::kField, cf::kPrimerNumber},
    {"Bullet maker", U::kField, cf::kBulletMaker},
    {"Bullet type", U::kField, cf::kBulletType},
    {"Bullet weight (gr)", U::kField, cf::kBulletWeight},
    {"Bullet lot number", U::kField, cf::kBulletLot},
    {"Powder maker", U::kField, cf::kPowderMaker},
    {"Powder type", U::kField, cf::kPowderType},
    {"Powder lot number", U::kField, cf::kPowderLot},
    {"Charge (gr)", U::kField, cf::kChargeWeight, "Charge weight"},
    {"Maximum case length (in)", U::kField, cf::kMaxCaseLength},
    {"Trim-to length (in)", U::kField, cf::kTrimToLength},
    {"Overall length (in)", U::kField, cf::kOverallLength},
    {"Velocity (fps)", U::kField, cf::kVelocity},
    {"Times fired", U::kField, cf::kTimesFired},
    {"Times trimmed", U::kField, cf::kTimesTrimmed},
    {"Cases culled", U::kField, cf::kCasesCulled},
    {"Short trim-to length", U::kField, cf::kTrimShort},
    {"Caliber name", U::kField, cf::kCaliberName},
}};

constexpr std::array<ImportColumn, 24> kShotshellLoads{{
    {"Gauge", U::kGroup},
    {"File", U::kFile},
    {"Record", U::kRecord},
    {"Date loaded", U::kField, sf::kDateLoaded},
    {"Date loaded (ISO)", U::kDerived},
    {"Load number", U::kField, sf::kLoadNumber},
    {"Weapon patterned", U::kField, sf::kWeaponPatterned},
    {"Choke", U::kField, sf::kChoke},
    {"Pattern (%)", U::kField, sf::kPattern},
    {"Primer maker", U::kField, sf::kPrimerMaker},
    {"Primer number", U::kField, sf::kPrimerNumber},
    {"Shot maker", U::kField, sf::kShotMaker},
    {"Shot size", U::kField, sf::kShotSize},
    {"Shot weight (oz)", U::kField, sf::kShotWeight},
    {"Wad", U::kField, sf::kWad},
    {"Powder maker", U::kField, sf::kPowderMaker},
    {"Powder type", U::kField, sf::kPowderType},
    {"Charge (gr)", U::kField, sf::kChargeWeight, "Charge weight"},
    {"Hull", U::kField, sf::kHull},
    {"Bushing number", U::kField, sf::kBushingNumber},
    {"Dram equivalent", U::kField, sf::kDramEquivalent},
    {"Velocity (fps)", U::kField, sf::kVelocity},
    {"Remarks", U::kField, sf::kRemarks},
    {"Not used", U::kField, sf::kNotUsed},
}};

constexpr std::array<ImportColumn, 7> kRangeNotes{{
    {"File key", U::kFileKey, {}, "Key"},
    {"File", U::kDerived},
    {"Record", U::kRecord, {}, "Page"},
    {"Entry", U::kEntry},
    {"Note", U::kNote},
    {"Date", U::kNoteDate},
    {"Date (ISO)", U::kDerived},
}};

constexpr std::array<std::string_view, 5> kKindNames{"firearms", "equipment", "cartridge_loads", "shotshell_loads",
                                                     "range_notes"};

// The title without a unit in brackets at its end: "Barrel length".
std::string_view without_unit(std::string_view title) {
  const std::size_t open = title.rfind(" (");
  if (open == std::string_view::npos || title.back() != ')') return title;
  return title.substr(0, open);
}

}  // namespace

std::string_view kind_name(ImportKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<ImportKind> kind_named(std::string_view name) {
  const std::string key = header_key(name);
  for (const ImportKind kind : kImportKinds)
    if (header_key(kind_name(kind)) == key) return kind;
  return std::nullopt;
}

std::span<const ImportColumn> import_columns(ImportKind kind) {
  switch (kind) {
    case ImportKind::kFirearms: return kFirearms;
    case ImportKind::kEquipment: return kEquipment;
    case ImportKind::kCartridgeLoads: return kCartridgeLoads;
    case ImportKind::kShotshellLoads: return kShotshellLoads;
    case ImportKind::kRangeNotes: return kRangeNotes;
  }
  return {};
}

std::string header_key(std::string_view name) {
  std::string key;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) key += static_cast<char>(std::tolower(c));
  }
  return key;
}

std::optional<std::size_t> find_column(ImportKind kind, std::string_view header) {
  const std::string key = header_key(header);
  if (key.empty()) return std::nullopt;
  const auto columns = import_columns(kind);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ImportColumn& c = columns[i];
    if (key == header_key(c.title) || key == header_key(without_unit(c.title)) ||
        (!c.alias.empty() && key == header_key(c.alias)))
      return i;
  }
  return std::nullopt;
}

}  // namespace brax
