// The extended data window of the cartridge load browser: the measured and
// running data, Save Changes, the load sheet and the range notes.
#include <algorithm>
#include <string>

#include "loads/cartridge/browse_cartridge_loads.h"
#include "loads/kit/bullet_abbreviations.h"
#include "loads/cartridge/cartridge_load_window.h"
#include "loads/kit/load_browser.h"
#include "loads/kit/load_window.h"
#include "loads/load_sheets/print_load_sheet.h"
#include "records/range_note_record.h"
#include "loads/range_notes/show_range_notes.h"

namespace brax {
namespace {

constexpr int kFieldCount = static_cast<int>(kCartridgeExtendedFields.size());

// Enter moves on like Tab; Shift+Tab moves back.
constexpr BrowseKeys kKeys{.enter_moves = true, .shift_tab_moves = true};

constexpr const char* kHelpText =
    "   View/Edit Help||"
    "Changes must be saved with Save Changes before|"
    "going back, or they are lost.|"
    "Save Changes also saves the changes made|"
    "in the main window.||"
    "Print Load prints only the load shown.||"
    "Range Notes holds notes for this Lot# only.";

void copy_field(const FieldSpec& field, const CartridgeLoadRecord& from, CartridgeLoadRecord& to) {
  const auto bytes = from.field(field);
  std::copy(bytes.begin(), bytes.end(), to.field(field).begin());
}

// The load as Save Changes writes it: the fields as typed (an untouched
// field keeps its stored bytes), the caliber's name and preset lengths from
// the header, no short trim-to copy.
CartridgeLoadRecord load_to_save(const CartridgeEntryValues& entry, const CartridgeBrowseLoad& load) {
  CartridgeLoadRecord saved = load.origin == RecordOrigin::kStored ? load.shown : CartridgeLoadRecord{};
  store_edited_texts(kCartridgeMainFields, entry.main, load.shown.bytes, load.origin, saved.bytes);
  store_edited_texts(kCartridgeExtendedFields, entry.extended, load.shown.bytes, load.origin, saved.bytes);
  copy_field(cartridge_field::kCaliberName, load.header, saved);
  copy_field(cartridge_field::kMaxCaseLength, load.header, saved);
  copy_field(cartridge_field::kTrimToLength, load.header, saved);
  const FieldSpec& short_copy = cartridge_field::kTrimShort;
  std::ranges::fill(saved.field(short_copy), std::uint8_t{0});
  return saved;
}

}  // namespace

void cartridge_extended_view(App& app, CartridgeBrowseLoad& load) {
  Toolbox& ui = app.ui;
  CartridgeEntryValues& entry = app.cartridge_entry;
  const LoadWindowLayout layout = cartridge_extended_layout(kExtendedViewButtons, 2);
  open_cartridge_extended(ui, layout, entry, app.cartridge_record_number - 1);
  int field = 1;
  for (;;) {
    switch (wait_extended_step(ui, kFieldCount, kKeys, field)) {
      case ExtendedStep::kEsc: return;
      case ExtendedStep::kBack: read_load_fields(ui, layout, entry.extended); return;
      case ExtendedStep::kExit:
        close_cartridge_windows(ui);
        app.cartridge_browse_end = true;
        return;
      case ExtendedStep::kHelp:
        show_help_with_abbreviations(ui, kHelpText, 5, 7, 19, 72);
        field = 1;
        break;
      case ExtendedStep::kSaveChanges: {
        if (const auto refused = read_fields_for_save(ui, layout, entry.extended)) {
          field = *refused;
          break;
        }
        const CartridgeLoadRecord saved = load_to_save(entry, load);
        // A failed write says why; the window keeps what was typed.
        const auto write = [&](RecordFile& file) { write_cartridge_record(file, app.cartridge_record_number, saved); };
        if (save_browsed_load(app, kCartridgeLoadRecordLength, write)) {
          load.shown = saved;
          load.origin = RecordOrigin::kStored;
        }
        break;
      }
      case ExtendedStep::kPreviewLoad:
        app.preview_next_printout = true;
        print_load_sheet(app, kCartridgeLoadSheet, app.cartridge_record_number);
        app.preview_next_printout = false;
        break;
      case ExtendedStep::kPrintLoad:
        // From the stored record: changes not saved are not printed.
        print_load_sheet(app, kCartridgeLoadSheet, app.cartridge_record_number);
        break;
      case ExtendedStep::kRangeNotes: {
        // The lot number as it stands, unsaved edits included.
        const std::string& lot = entry.main[kFieldMyLot - 1];
        show_range_notes(app, kCartridgeRangeNotes,
                         {.tested = lot, .key = cartridge_range_note_key(lot), .shown = lot, .further_text = {}});
        field = 1;
        break;
      }
    }
  }
}

}  // namespace brax
