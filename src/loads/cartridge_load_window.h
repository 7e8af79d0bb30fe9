#pragma once
// The two windows of a cartridge load, as the entry screen and the browser
// draw them: the seventeen fields of the main window, the five of the
// extended window and the two preset lengths it shows.
#include <array>

#include "loads/cartridge_load_record.h"
#include "loads/load_window.h"

namespace brax {

constexpr int kCartridgeMainWindow = 1;
constexpr int kCartridgeExtendedWindow = 2;

inline void close_cartridge_windows(Toolbox& ui) {
  ui.close_window(kCartridgeMainWindow);
  ui.close_window(kCartridgeExtendedWindow);
}

// Edit field handles of the main window, in Tab order.
enum CartridgeMainField : int {
  kFieldDateLoaded = 1,
  kFieldMyLot,
  kFieldNumberOfCases,
  kFieldBrassMaker,
  kFieldBrassLot,
  kFieldPrimerMaker,
  kFieldPrimerLot,
  kFieldPrimerType,
  kFieldPrimerNumber,
  kFieldBulletMaker,
  kFieldBulletType,
  kFieldBulletWeight,
  kFieldBulletLot,
  kFieldPowderMaker,
  kFieldPowderType,
  kFieldPowderLot,
  kFieldChargeWeight,
};

// Label, box and field in window coordinates, then what the field fills.
// Where a field takes more than its record field holds (date, cases,
// bullet type and weight, charge), the saved record keeps what fits.
inline constexpr std::array<LoadField, 17> kCartridgeMainFields{{
    {{"Date Loaded", 1, 3, 1, 2, 3, 14, 2, 3, 11, 10}, nullptr, 0, 0, cartridge_field::kDateLoaded, LoadValue::kText},
    {{"My Lot#", 1, 18, 1, 16, 3, 26, 2, 17, 9, 8}, nullptr, 0, 0, cartridge_field::kMyLot, LoadValue::kText},
    {{"# Cases", 1, 31, 1, 28, 3, 40, 2, 31, 6, 5}, nullptr, 0, 0, cartridge_field::kNumberOfCases, LoadValue::kText},
    {{"Brass Mfg", 1, 44, 1, 42, 3, 54, 2, 43, 11, 10}, nullptr, 0, 0, cartridge_field::kBrassMaker, LoadValue::kText},
    {{"Brass Lot#", 1, 58, 1, 56, 3, 70, 2, 57, 13, 12}, nullptr, 0, 0, cartridge_field::kBrassLot, LoadValue::kText},
    {{"Primer Mfg", 4, 3, 4, 2, 6, 14, 5, 3, 11, 10}, nullptr, 0, 0, cartridge_field::kPrimerMaker, LoadValue::kText},
    {{"Primer Lot#", 4, 17, 4, 16, 6, 28, 5, 17, 10, 9}, nullptr, 0, 0, cartridge_field::kPrimerLot, LoadValue::kText},
    {{"Primer Type", 4, 31, 4, 30, 6, 44, 5, 31, 10, 9}, nullptr, 0, 0, cartridge_field::kPrimerType, LoadValue::kText},
    {{"Primer#", 4, 48, 4, 46, 6, 56, 5, 47, 9, 8}, nullptr, 0, 0, cartridge_field::kPrimerNumber, LoadValue::kText},
    {{"Bullet Mfg", 4, 59, 4, 58, 6, 70, 5, 59, 11, 10}, nullptr, 0, 0, cartridge_field::kBulletMaker, LoadValue::kText},
    {{"Bullet Type", 7, 3, 7, 2, 9, 14, 8, 3, 11, 10}, nullptr, 0, 0, cartridge_field::kBulletType, LoadValue::kText},
    {{"Bullet Weight", 7, 17, 7, 16, 9, 30, 8, 17, 7, 6}, "grains", 8, 24, cartridge_field::kBulletWeight,
     LoadValue::kText},
    {{"Bullet Lot#", 7, 33, 7, 32, 9, 44, 8, 33, 10, 9}, nullptr, 0, 0, cartridge_field::kBulletLot, LoadValue::kText},
    {{"Powder Mfg", 7, 47, 7, 46, 9, 57, 8, 47, 10, 9}, nullptr, 0, 0, cartridge_field::kPowderMaker, LoadValue::kText},
    {{"Powder Typ", 7, 60, 7, 59, 9, 70, 8, 60, 10, 9}, nullptr, 0, 0, cartridge_field::kPowderType, LoadValue::kText},
    {{"Powder Lot#", 10, 4, 10, 2, 12, 16, 11, 3, 13, 12}, nullptr, 0, 0, cartridge_field::kPowderLot, LoadValue::kText},
    {{"Charge Weight", 10, 19, 10, 18, 12, 32, 11, 19, 7, 6}, "grains", 11, 26, cartridge_field::kChargeWeight,
     LoadValue::kText},
}};

// The counts take four characters: a stored 100 shows as " 100" and must
// come back whole.
inline constexpr std::array<LoadField, 5> kCartridgeExtendedFields{{
    {{"Overall Length", 1, 50, 1, 47, 3, 66, 2, 54, 6, 5}, "in.", 2, 62, cartridge_field::kOverallLength,
     LoadValue::kText},
    {{"Velocity", 4, 8, 4, 4, 6, 19, 5, 10, 5, 4}, "fps.", 5, 15, cartridge_field::kVelocity, LoadValue::kText},
    {{"Times Fired", 4, 22, 4, 21, 6, 33, 5, 26, 4, 4}, nullptr, 0, 0, cartridge_field::kTimesFired, LoadValue::kCount},
    {{"Times Trimmed", 4, 36, 4, 35, 6, 49, 5, 41, 4, 4}, nullptr, 0, 0, cartridge_field::kTimesTrimmed,
     LoadValue::kCount},
    {{"# Cases Culled", 4, 53, 4, 51, 6, 67, 5, 58, 4, 4}, nullptr, 0, 0, cartridge_field::kCasesCulled,
     LoadValue::kCount},
}};

// Maximum case length, then trim-to length: printed, never edited.
inline constexpr std::array<LoadShownValue, 2> kCartridgePresetLengths{{
    {"Max case Length", 1, 7, 1, 5, 3, 23, 2, 10, "in.", 2, 17},
    {"Trim to Length", 1, 29, 1, 25, 3, 45, 2, 33, "in.", 2, 40},
}};

}  // namespace brax
