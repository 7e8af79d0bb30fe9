// The extended data window of the shotshell load browser: dram equivalent,
// velocity and remarks, Save Changes, the load sheet and the range notes.
#include <array>
#include <string>

#include "app/save_or_report.h"
#include "common/fixed_text.h"
#include "loads/browse_shotshell_loads.h"
#include "loads/cartridge_load_record.h"  // kLoadFileNumber
#include "loads/load_window.h"
#include "loads/print_load_sheet.h"
#include "loads/range_note_record.h"
#include "loads/shotshell_load_window.h"
#include "loads/show_range_notes.h"

namespace brax {
namespace {

enum : int { kPrintLoad = 7, kRangeNotes = 8, kBack = 9, kHelp = 10, kExit = 11, kSaveChanges = 12 };
// On the bottom border line.
constexpr std::array<LoadButton, 6> kButtons{{
    {kSaveChanges, "Save Changes", {7, 1}},
    {kPrintLoad, "Print Load", {7, 17}},
    {kRangeNotes, "Range Notes", {7, 31}},
    {kBack, "^Back^", {7, 46}},
    {kHelp, "Help", {7, 56}},
    {kExit, "Exit", {7, 64}},
}};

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
  const LoadWindowLayout layout = shotshell_extended_layout(kButtons);
  open_load_window(ui, layout, kShotshellExtendedTitle, app.shotshell_record - 1);
  open_load_fields(ui, layout, entry.extended);
  int field = 1;
  for (;;) {
    switch (ui.wait_window_event(kSaveChanges, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventTab: field = next_field(field, kShotshellExtendedFieldCount); break;
      case kEventEnter: ui.beep(); break;
      case kEventEsc: return;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kBack: read_load_fields(ui, layout, entry.extended); return;
          case kExit:
            close_shotshell_windows(ui);
            app.shotshell_end = true;
            return;
          case kHelp:
            ui.show_alert(kPrintCenter, kHelpText, 5, 6, 19, 73, "Ok");
            field = 1;
            break;
          case kSaveChanges: {
            read_load_fields(ui, layout, entry.extended);
            const ShotshellLoadRecord saved = load_to_save(entry, load);
            // A failed write leaves the file as it was and says why; the
            // window keeps what was typed.
            const bool ok = save_or_report(app, [&] {
              app.files.close_all_files();
              RecordFile& file = app.files.open(kLoadFileNumber, app.load_file, kShotshellLoadRecordLength);
              write_shotshell_record(file, app.shotshell_record, saved);
            });
            if (ok) {
              load.shown = saved;
              load.origin = RecordOrigin::kStored;
            }
            break;
          }
          case kPrintLoad:
            // From the stored record: changes not saved are not printed.
            print_load_sheet(app, kShotshellLoadSheet, app.shotshell_record);
            break;
          case kRangeNotes:
            show_range_notes(app, kShotshellRangeNotes, range_note_key(app, load));
            field = 1;
            break;
          default: break;
        }
        break;
      default: break;  // Shift+Tab and the other keys
    }
  }
}

}  // namespace brax
