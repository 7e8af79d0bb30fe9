#pragma once
// The two windows of a cartridge load, as the entry screen and the browser
// draw them: the seventeen fields of the main window, the five of the
// extended window and the two preset lengths it shows.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/app.h"
#include "records/cartridge_load_record.h"
#include "loads/kit/load_window.h"
#include "ui/form.h"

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
// No field takes more than its record field keeps.
inline constexpr std::array<RecordField, 17> kCartridgeMainFields{{
    {.form = {.label = "Date Loaded", .label_at = {1, 3}, .box = {1, 2, 3, 14},
              .at = {2, 3}, .width = 11, .max_length = 8},
     .stored = cartridge_field::kDateLoaded, .conversion = FieldConversion::kText},
    {.form = {.label = "My Lot#", .label_at = {1, 18}, .box = {1, 16, 3, 26},
              .at = {2, 17}, .width = 9, .max_length = 8},
     .stored = cartridge_field::kMyLot, .conversion = FieldConversion::kText},
    {.form = {.label = "# Cases", .label_at = {1, 31}, .box = {1, 28, 3, 40},
              .at = {2, 31}, .width = 6, .max_length = 4},
     .stored = cartridge_field::kNumberOfCases, .conversion = FieldConversion::kText},
    {.form = {.label = "Brass Mfg", .label_at = {1, 44}, .box = {1, 42, 3, 54},
              .at = {2, 43}, .width = 11, .max_length = 10},
     .stored = cartridge_field::kBrassMaker, .conversion = FieldConversion::kText},
    {.form = {.label = "Brass Lot#", .label_at = {1, 58}, .box = {1, 56, 3, 70},
              .at = {2, 57}, .width = 13, .max_length = 12},
     .stored = cartridge_field::kBrassLot, .conversion = FieldConversion::kText},
    {.form = {.label = "Primer Mfg", .label_at = {4, 3}, .box = {4, 2, 6, 14},
              .at = {5, 3}, .width = 11, .max_length = 10},
     .stored = cartridge_field::kPrimerMaker, .conversion = FieldConversion::kText},
    {.form = {.label = "Primer Lot#", .label_at = {4, 17}, .box = {4, 16, 6, 28},
              .at = {5, 17}, .width = 10, .max_length = 9},
     .stored = cartridge_field::kPrimerLot, .conversion = FieldConversion::kText},
    {.form = {.label = "Primer Type", .label_at = {4, 31}, .box = {4, 30, 6, 44},
              .at = {5, 31}, .width = 10, .max_length = 9},
     .stored = cartridge_field::kPrimerType, .conversion = FieldConversion::kText},
    {.form = {.label = "Primer#", .label_at = {4, 48}, .box = {4, 46, 6, 56},
              .at = {5, 47}, .width = 9, .max_length = 8},
     .stored = cartridge_field::kPrimerNumber, .conversion = FieldConversion::kText},
    {.form = {.label = "Bullet Mfg", .label_at = {4, 59}, .box = {4, 58, 6, 70},
              .at = {5, 59}, .width = 11, .max_length = 10},
     .stored = cartridge_field::kBulletMaker, .conversion = FieldConversion::kText},
    {.form = {.label = "Bullet Type", .label_at = {7, 3}, .box = {7, 2, 9, 14},
              .at = {8, 3}, .width = 11, .max_length = 6},
     .stored = cartridge_field::kBulletType, .conversion = FieldConversion::kText},
    {.form = {.label = "Bullet Weight", .label_at = {7, 17}, .box = {7, 16, 9, 30},
              .at = {8, 17}, .width = 7, .max_length = 5},
     .stored = cartridge_field::kBulletWeight, .conversion = FieldConversion::kText},
    {.form = {.label = "Bullet Lot#", .label_at = {7, 33}, .box = {7, 32, 9, 44},
              .at = {8, 33}, .width = 10, .max_length = 9},
     .stored = cartridge_field::kBulletLot, .conversion = FieldConversion::kText},
    {.form = {.label = "Powder Mfg", .label_at = {7, 47}, .box = {7, 46, 9, 57},
              .at = {8, 47}, .width = 10, .max_length = 9},
     .stored = cartridge_field::kPowderMaker, .conversion = FieldConversion::kText},
    {.form = {.label = "Powder Typ", .label_at = {7, 60}, .box = {7, 59, 9, 70},
              .at = {8, 60}, .width = 10, .max_length = 9},
     .stored = cartridge_field::kPowderType, .conversion = FieldConversion::kText},
    {.form = {.label = "Powder Lot#", .label_at = {10, 4}, .box = {10, 2, 12, 16},
              .at = {11, 3}, .width = 13, .max_length = 12},
     .stored = cartridge_field::kPowderLot, .conversion = FieldConversion::kText},
    {.form = {.label = "Charge Weight", .label_at = {10, 19}, .box = {10, 18, 12, 32},
              .at = {11, 19}, .width = 7, .max_length = 5},
     .stored = cartridge_field::kChargeWeight, .conversion = FieldConversion::kText},
}};
static_assert(typing_fits_record(kCartridgeMainFields));
inline constexpr std::array<LoadText, 2> kCartridgeMainTexts{{
    {"grains", {8, 24}},
    {"grains", {11, 26}},
}};

// The counts take four characters: a stored 100 shows as " 100" and must
// come back whole.
inline constexpr std::array<RecordField, 5> kCartridgeExtendedFields{{
    {.form = {.label = "Overall Length", .label_at = {1, 50}, .box = {1, 47, 3, 66},
              .at = {2, 54}, .width = 6, .max_length = 5},
     .stored = cartridge_field::kOverallLength, .conversion = FieldConversion::kText},
    {.form = {.label = "Velocity", .label_at = {4, 8}, .box = {4, 4, 6, 19},
              .at = {5, 10}, .width = 5, .max_length = 4},
     .stored = cartridge_field::kVelocity, .conversion = FieldConversion::kText},
    {.form = {.label = "Times Fired", .label_at = {4, 22}, .box = {4, 21, 6, 33},
              .at = {5, 26}, .width = 4, .max_length = 4},
     .stored = cartridge_field::kTimesFired, .conversion = FieldConversion::kCount},
    {.form = {.label = "Times Trimmed", .label_at = {4, 36}, .box = {4, 35, 6, 49},
              .at = {5, 41}, .width = 4, .max_length = 4},
     .stored = cartridge_field::kTimesTrimmed, .conversion = FieldConversion::kCount},
    {.form = {.label = "# Cases Culled", .label_at = {4, 53}, .box = {4, 51, 6, 67},
              .at = {5, 58}, .width = 4, .max_length = 4},
     .stored = cartridge_field::kCasesCulled, .conversion = FieldConversion::kCount},
}};
static_assert(typing_fits_record(kCartridgeExtendedFields));
inline constexpr std::array<LoadText, 2> kCartridgeExtendedTexts{{
    {"in.", {2, 62}},
    {"fps.", {5, 15}},
}};

// Maximum case length, then trim-to length: printed, never edited.
inline constexpr std::array<LoadShownValue, 2> kCartridgePresetLengths{{
    {"Max case Length", {1, 7}, {1, 5, 3, 23}, {2, 10}, "in.", {2, 17}},
    {"Trim to Length", {1, 29}, {1, 25, 3, 45}, {2, 33}, "in.", {2, 40}},
}};

// The main window (interior rows 4-15) and the extended data window (rows
// 19-24, its buttons on the bottom border), as every cartridge load screen
// opens them; each screen brings its own buttons. The entry's extended
// window has a single border, the browser's a double one.
inline LoadWindowLayout cartridge_main_layout(std::span<const LoadButton> buttons) {
  return {.handle = kCartridgeMainWindow,
          .window = window_at(4, 5, 15, 75),
          .title_col = 26,
          .number_at = {3, 5},
          .fields = kCartridgeMainFields,
          .texts = kCartridgeMainTexts,
          .shown = {},
          .buttons = buttons};
}
inline LoadWindowLayout cartridge_extended_layout(std::span<const LoadButton> buttons, int border) {
  WindowParams params = window_at(19, 5, 24, 75);
  params.border = border;
  return {.handle = kCartridgeExtendedWindow,
          .window = params,
          .title_col = 26,
          .number_at = {18, 5},
          .fields = kCartridgeExtendedFields,
          .texts = kCartridgeExtendedTexts,
          .shown = kCartridgePresetLengths,
          .buttons = buttons};
}
inline constexpr const char* kCartridgeExtendedTitle = "Extended Reload Data";

// The extended window over the main one, filled from the entry values:
// the same for the entry and the browser, whose buttons and keys differ.
inline void open_cartridge_extended(Toolbox& ui, const LoadWindowLayout& layout, const CartridgeEntryValues& entry,
                                    std::int32_t number) {
  const std::array<std::string, 2> presets{entry.max_case_length, entry.trim_to_length};
  open_load_window(ui, layout, kCartridgeExtendedTitle, number, presets);
  open_load_fields(ui, layout, entry.extended);
}

}  // namespace brax
