#pragma once
// The engine the six equipment screens share: the equipment window with
// its caption, "Rec#" and page number, texts, boxes, "$" cells and edit
// fields bound to page offsets; the field keys; the entry save flow and
// the browser page flow. A screen is its tables and a few rules.
#include <cstdint>
#include <span>
#include <string_view>

#include "app/app.h"
#include "common/record_layout.h"
#include "equipment/equipment_find.h"
#include "ui/form.h"

namespace brax {

// A text printed in the window: a label, a "$" cell, a hint.
struct WindowText {
  const char* text;
  FormCell at;
};

// kEsc is the Esc key, which leaves like Exit.
enum class EquipmentAction : std::uint8_t { kSave, kSaveChanges, kNext, kPrevious, kHelp, kExit, kFind, kEsc };

struct EquipmentButton {
  int handle;
  const char* title;
  int col;  // on the button row
  EquipmentAction action;
};

// An alert box's text, place (screen rows and columns) and its one button.
struct HelpAlert {
  const char* text;
  FormBox place;
  const char* button;
};

// What one screen shows and does.
struct EquipmentScreen {
  std::string_view file;
  const char* caption;
  int caption_col;
  // Drawn before the boxes, so that a box border wins over a label that
  // touches it: the texts of the kind of page, then the screen's own.
  std::span<const WindowText> texts;
  std::span<const WindowText> own_texts;
  std::span<const RecordField> fields;  // edit fields 1..N in Tab order
  std::span<const EquipmentButton> buttons;
  HelpAlert help;  // shown by the kHelp button
  // A browser's lines in the find window (Ctrl+F); entry screens have none.
  const EquipmentFind* find = nullptr;
};

// How an entry screen finds its page and start field.
struct EntryRules {
  // False: every entry starts a new page after the last. True: the last
  // page is filled while any of items 2 to last has no cost.
  bool fills_last_page = false;
  std::span<const FieldSpec> item_costs;  // item 1 first
  int fields_per_item = 1;
};

struct BrowserRules {
  // An empty file (length 0) is refused with the "No data in this file !" alerts.
  bool refuses_empty_file = false;
  // After "Save Changes" the browser starts over on page 1 instead of staying.
  bool starts_over_after_save = false;
};

// File > New / Add for a kind of equipment: runs until the user leaves.
void run_equipment_entry(App& app, const EquipmentScreen& screen, const EntryRules& rules);
// File > View / Edit for a kind of equipment: runs until the user leaves.
// It opens on page `first` (the search of all files chooses it).
void run_equipment_browser(App& app, const EquipmentScreen& screen, const BrowserRules& rules,
                           std::int32_t first = 1);

// The field keys of the equipment screens; 0 is "no current field" (after
// a button). Tab and Enter move on from a field and do nothing without
// one; Shift+Tab goes back, never below field 1, and to field 1 from none.
constexpr int equipment_next_field(int current, int count) { return current == 0 ? 0 : next_field(current, count); }
constexpr int equipment_previous_field(int current, int count) {
  return current == 0 ? 1 : previous_field(current, count);
}

}  // namespace brax
