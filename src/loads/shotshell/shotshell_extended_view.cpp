// The extended data window of the shotshell load browser: dram equivalent,
// velocity and remarks, Save Changes, the load sheet and the range notes.
#include <string>

#include "common/fixed_text.h"
#include "loads/shotshell/browse_shotshell_loads.h"
#include "loads/kit/load_browser.h"
#include "loads/kit/load_window.h"
#include "loads/load_sheets/print_load_sheet.h"
#include "records/range_note_record.h"
#include "loads/shotshell/shotshell_load_window.h"
#include "loads/range_notes/show_range_notes.h"

namespace brax {
namespace {

// Enter beeps; Shift+Tab does nothing.
constexpr BrowseKeys kKeys{.enter_moves = false, .shift_tab_moves = false};

constexpr const char* kHelpText =
    "   View/Edit Help||"
    "Changes must be saved with Save Changes before|"
    "going back, or they are lost.|"
    "Save Changes also saves the changes made|"
    "in the main window.||"
    "Print Load prints only the load shown.||"
    "Range Notes holds notes for this Load# only.||"
    "The active window is the one with a shadow.";

// The load as Save Changes writes it: the fields as typed, where an
// untouched field and the unused tail keep their stored bytes.
ShotshellLoadRecord load_to_save(const ShotshellEntryValues& entry, const ShotshellBrowseLoad& load) {
  ShotshellLoadRecord saved = load.origin == RecordOrigin::kStored ? load.shown : ShotshellLoadRecord{};
  store_edited_texts(kShotshellMainFields, entry.main, load.shown.bytes, load.origin, saved.bytes);
  store_edited_texts(kShotshellExtendedFields, entry.extended, load.shown.bytes, load.origin, saved.bytes);
  return saved;
}

// The notes of the load number in the entry values. An untouched field
// stands for its stored text with its trailing blanks, so that a load
// number of blanks has notes under the gauge's key alone, as before.
RangeNoteKey range_note_key(const App& app, const ShotshellBrowseLoad& load) {
  const RecordField& field = kShotshellMainFields[kShotFieldLoadNumber - 1];
  const std::string& typed = app.shotshell_entry.main[kShotFieldLoadNumber - 1];
  std::string tested = typed;
  if (load.origin == RecordOrigin::kStored && typed == shown_text(field, load.shown.bytes))
    tested = std::string(text_before_zero(load.shown.raw_text(field.stored)));
  return {.tested = tested,
          .key = shotshell_range_note_key(app.gauge_title, tested),
          .shown = typed,
          .further_text = app.gauge_title};
}

}  // namespace

void shotshell_extended_view(App& app, ShotshellBrowseLoad& load) {
  Toolbox& ui = app.ui;
  ShotshellEntryValues& entry = app.shotshell_entry;
  LoadWindowLayout layout = shotshell_extended_layout(kExtendedViewButtons);
  layout.number_in_window_colours = true;
  open_load_window(ui, layout, kShotshellExtendedTitle, app.shotshell_record_number - 1);
  open_load_fields(ui, layout, entry.extended);
  int field = 1;
  for (;;) {
    switch (wait_extended_step(ui, kShotshellExtendedFieldCount, kKeys, field)) {
      case ExtendedStep::kEsc: return;
      case ExtendedStep::kBack: read_load_fields(ui, layout, entry.extended); return;
      case ExtendedStep::kExit:
        close_shotshell_windows(ui);
        app.shotshell_end = true;
        return;
      case ExtendedStep::kHelp:
        ui.show_alert(kPrintCenter, kHelpText, 5, 6, 19, 73, "Ok");
        field = 1;
        break;
      case ExtendedStep::kSaveChanges: {
        if (const auto refused = read_fields_for_save(ui, layout, entry.extended)) {
          field = *refused;
          break;
        }
        const ShotshellLoadRecord saved = load_to_save(entry, load);
        // A failed write says why; the window keeps what was typed.
        const auto write = [&](RecordFile& file) { write_shotshell_record(file, app.shotshell_record_number, saved); };
        if (save_browsed_load(app, kShotshellLoadRecordLength, write)) {
          load.shown = saved;
          load.origin = RecordOrigin::kStored;
        }
        break;
      }
      case ExtendedStep::kPreviewLoad:
        app.preview_next_printout = true;
        print_load_sheet(app, kShotshellLoadSheet, app.shotshell_record_number);
        app.preview_next_printout = false;
        break;
      case ExtendedStep::kPrintLoad:
        // From the stored record: changes not saved are not printed.
        print_load_sheet(app, kShotshellLoadSheet, app.shotshell_record_number);
        break;
      case ExtendedStep::kRangeNotes:
        show_range_notes(app, kShotshellRangeNotes, range_note_key(app, load));
        field = 1;
        break;
    }
  }
}

}  // namespace brax
