/*
 * Describes the two shotshell load windows that new-load entry and the browser both draw. Each
 * field table pairs an edit field's label, box and typing limits with the record field it is
 * stored in. The field enumerators are 1-based handles, so callers index the tables and the entry
 * value arrays with handle minus one. The layout functions join a table, its unit texts, a window
 * handle and position, and the caller's buttons into a LoadWindowLayout, which open_load_window,
 * open_load_fields and read_load_fields then work from. The static asserts check the tables at
 * compile time, and keep their sizes equal to the entry value arrays in ShotshellEntryValues.
 */
#pragma once
// The two windows of a shotshell load, as the entry screen and the browser
// draw them: the sixteen fields of the main window and the three of the
// extended window. Each screen brings its own buttons and keys.
#include <array>
#include <cstdint>
#include <span>

#include "app/app.h"
#include "loads/kit/load_window.h"
#include "records/shotshell_load_record.h"
#include "ui/form.h"

namespace brax {

// These are the handles passed to close_window. The entry and the browser close the main window by
// this handle alone once the extended window has set the shotshell end flag, because the extended
// window has already closed itself by then.
constexpr int kShotshellMainWindow = 1;
constexpr int kShotshellExtendedWindow = 2;

// Callers use this on Exit, on Esc and after a save. On those paths only the main window may be
// open, as with Exit from the main entry window, so the extended window is closed whether or not
// it is showing.
inline void close_shotshell_windows(Toolbox& ui) {
  ui.close_window(kShotshellMainWindow);
  ui.close_window(kShotshellExtendedWindow);
}

// Edit field handles of the main window, in Tab order.
enum ShotshellMainField : int {
  // Numbering starts at 1, so kShotFieldLoadNumber is 2 and indexes kShotshellMainFields[1] and
  // entry.main[1]. That is the load number that the new-entry Save refuses when empty and that the
  // range notes key is built from.
  kShotFieldDateLoaded = 1,
  kShotFieldLoadNumber,
  kShotFieldWeaponPatterned,
  kShotFieldChoke,
  kShotFieldPattern,
  kShotFieldPrimerMaker,
  kShotFieldPrimerNumber,
  kShotFieldShotMaker,
  kShotFieldShotSize,
  kShotFieldShotWeight,
  kShotFieldWad,
  kShotFieldPowderMaker,
  kShotFieldPowderType,
  kShotFieldChargeWeight,
  kShotFieldHull,
  kShotFieldBushingNumber,
};

// No field takes more than its record field keeps.
inline constexpr std::array<RecordField, 16> kShotshellMainFields{{
    {.form = {.label = "Date Loaded", .label_at = {1, 3}, .box = {1, 2, 3, 14},
              .at = {2, 3}, .width = 11, .max_length = 8},
     .stored = shotshell_field::kDateLoaded, .conversion = FieldConversion::kText},
    {.form = {.label = " Load#", .label_at = {1, 18}, .box = {1, 16, 3, 26},
              .at = {2, 20}, .width = 4, .max_length = 3},
     .stored = shotshell_field::kLoadNumber, .conversion = FieldConversion::kText},
    {.form = {.label = "Weapon Patterned", .label_at = {1, 34}, .box = {1, 28, 3, 54},
              .at = {2, 29}, .width = 25, .max_length = 24},
     .stored = shotshell_field::kWeaponPatterned, .conversion = FieldConversion::kText},
    {.form = {.label = "Choke", .label_at = {1, 61}, .box = {1, 56, 3, 70},
              .at = {2, 59}, .width = 10, .max_length = 9},
     .stored = shotshell_field::kChoke, .conversion = FieldConversion::kText},
    {.form = {.label = "Pattern", .label_at = {4, 4}, .box = {4, 2, 6, 12},
              .at = {5, 6}, .width = 4, .max_length = 3},
     .stored = shotshell_field::kPattern, .conversion = FieldConversion::kText},
    {.form = {.label = "Primer Mfg", .label_at = {4, 16}, .box = {4, 15, 6, 27},
              .at = {5, 16}, .width = 11, .max_length = 10},
     .stored = shotshell_field::kPrimerMaker, .conversion = FieldConversion::kText},
    {.form = {.label = "Primer#", .label_at = {4, 31}, .box = {4, 29, 6, 39},
              .at = {5, 30}, .width = 9, .max_length = 6},
     .stored = shotshell_field::kPrimerNumber, .conversion = FieldConversion::kText},
    {.form = {.label = "Shot Mfg", .label_at = {4, 43}, .box = {4, 41, 6, 53},
              .at = {5, 42}, .width = 11, .max_length = 10},
     .stored = shotshell_field::kShotMaker, .conversion = FieldConversion::kText},
    {.form = {.label = "Shot Size", .label_at = {4, 58}, .box = {4, 55, 6, 70},
              .at = {5, 58}, .width = 11, .max_length = 6},
     .stored = shotshell_field::kShotSize, .conversion = FieldConversion::kText},
    {.form = {.label = "Shot Weight", .label_at = {7, 3}, .box = {7, 2, 9, 14},
              .at = {8, 3}, .width = 6, .max_length = 5},
     .stored = shotshell_field::kShotWeight, .conversion = FieldConversion::kText},
    {.form = {.label = "Wad", .label_at = {7, 21}, .box = {7, 16, 9, 28},
              .at = {8, 17}, .width = 11, .max_length = 10},
     .stored = shotshell_field::kWad, .conversion = FieldConversion::kText},
    {.form = {.label = "Powder Mfg", .label_at = {7, 31}, .box = {7, 30, 9, 41},
              .at = {8, 31}, .width = 10, .max_length = 9},
     .stored = shotshell_field::kPowderMaker, .conversion = FieldConversion::kText},
    {.form = {.label = "Powder Typ", .label_at = {7, 44}, .box = {7, 43, 9, 54},
              .at = {8, 44}, .width = 10, .max_length = 9},
     .stored = shotshell_field::kPowderType, .conversion = FieldConversion::kText},
    {.form = {.label = "Charge Weight", .label_at = {7, 57}, .box = {7, 56, 9, 70},
              .at = {8, 57}, .width = 7, .max_length = 6},
     .stored = shotshell_field::kChargeWeight, .conversion = FieldConversion::kText},
    {.form = {.label = "Hull", .label_at = {10, 7}, .box = {10, 2, 12, 16},
              .at = {11, 3}, .width = 13, .max_length = 12},
     .stored = shotshell_field::kHull, .conversion = FieldConversion::kText},
    {.form = {.label = "Bushing #", .label_at = {10, 19}, .box = {10, 18, 12, 28},
              .at = {11, 19}, .width = 8, .max_length = 6},
     .stored = shotshell_field::kBushingNumber, .conversion = FieldConversion::kText},
}};
static_assert(typing_fits_record(kShotshellMainFields));
// Unit words go just right of their fields, at the field column plus its width. Pattern is at
// column 6 with width 4, so "%" is at 10. Shot Weight is at 3 with width 6, so its unit is at 9.
// Charge Weight is at 57 with width 7, so "grains" is at 64.
inline constexpr std::array<LoadText, 3> kShotshellMainTexts{{
    {"%", {5, 10}},
    {"onces", {8, 9}},
    {"grains", {8, 64}},
}};

// These handles also start at 1. The new-entry window starts focus on the dram equivalent, and the
// browser view starts with field 1.
enum ShotshellExtendedField : int {
  kShotFieldDramEquivalent = 1,
  kShotFieldVelocity,
  kShotFieldRemarks,
};

// The remarks label stands left of its box, not on it.
inline constexpr std::array<RecordField, 3> kShotshellExtendedFields{{
    {.form = {.label = "Dram Equivilent", .label_at = {1, 13}, .box = {1, 12, 3, 28},
              .at = {2, 14}, .width = 6, .max_length = 5},
     .stored = shotshell_field::kDramEquivalent, .conversion = FieldConversion::kText},
    {.form = {.label = "Velocity", .label_at = {1, 49}, .box = {1, 47, 3, 58},
              .at = {2, 49}, .width = 6, .max_length = 5},
     .stored = shotshell_field::kVelocity, .conversion = FieldConversion::kText},
    {.form = {.label = "Remarks:", .label_at = {5, 2}, .box = {4, 10, 6, 67},
              .at = {5, 11}, .width = 56, .max_length = 57},
     .stored = shotshell_field::kRemarks, .conversion = FieldConversion::kText},
}};
static_assert(typing_fits_record(kShotshellExtendedFields));
// Velocity's field is at column 49 with width 6, so "fps" at 55 falls inside the Velocity box,
// which ends at column 58.
inline constexpr std::array<LoadText, 1> kShotshellExtendedTexts{{
    {"fps", {2, 55}},
}};

// These counts are 16 and 3. They are the wrap limit for Tab in next_field and in the browser's
// key handling.
inline constexpr int kShotshellMainFieldCount = static_cast<int>(kShotshellMainFields.size());
inline constexpr int kShotshellExtendedFieldCount = static_cast<int>(kShotshellExtendedFields.size());
// If a field is added to a table without growing ShotshellEntryValues to match, the build fails.
// Otherwise entry.main or entry.extended would be indexed past its end.
static_assert(kShotshellMainFieldCount == ShotshellEntryValues::kMainFields);
static_assert(kShotshellExtendedFieldCount == ShotshellEntryValues::kExtendedFields);

// Both shotshell windows have a single border.
inline constexpr WindowParams shotshell_window_params(int row1, int col1, int row2, int col2) {
  // window_at sets the corners, and only the border is changed here.
  WindowParams params = window_at(row1, col1, row2, col2);
  params.border = 1;
  return params;
}

// The main window (interior rows 4-15) and the extended data window (rows
// 19-24, its buttons on the bottom border), both with a single border. The
// entry puts the gauge title at column 25 of the top border, the browser
// at column 26.
inline LoadWindowLayout shotshell_main_layout(std::span<const LoadButton> buttons, int title_col) {
  // The window spans rows 4-15 and columns 5-75. number_at {3,5} is one row above its top row. The
  // caller chooses the title column, and the buttons come from the calling screen.
  return {.handle = kShotshellMainWindow,
          .window = shotshell_window_params(4, 5, 15, 75),
          .title_col = title_col,
          .number_at = {3, 5},
          .fields = kShotshellMainFields,
          .texts = kShotshellMainTexts,
          .shown = {},
          .buttons = buttons};
}
// This window uses the same columns as the main window and sits below it, from row 19 to row 24.
// number_at {18,5} is again one row above its top row. Unlike the main window, its title column is
// fixed at 26 for both the entry and the browser.
inline LoadWindowLayout shotshell_extended_layout(std::span<const LoadButton> buttons) {
  return {.handle = kShotshellExtendedWindow,
          .window = shotshell_window_params(19, 5, 24, 75),
          .title_col = 26,
          .number_at = {18, 5},
          .fields = kShotshellExtendedFields,
          .texts = kShotshellExtendedTexts,
          .shown = {},
          .buttons = buttons};
}
// Both the new-entry extended window and the browser's extended view pass this as the window
// title.
inline constexpr const char* kShotshellExtendedTitle = "Extended Reload Data";

}  // namespace brax
