// The range notes window: five dated notes a page, paged, saved in place.
#include "loads/range_notes/show_range_notes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/save_or_report.h"
#include "ui/find_window.h"
#include "loads/kit/load_find.h"
#include "loads/kit/load_window.h"
#include "records/range_note_record.h"
#include "loads/kit/load_browser.h"

namespace brax {

// The file number the notes are opened under, beside the load file.
constexpr int kRangeNoteFileNumber = 3;

namespace {

// The same handle is used to close the window on every way out.
constexpr int kNotesWindow = 3;
// Each note has two edit fields, the note and its date; with five notes this gives handles 1 to
// 10.
constexpr int kFieldCount = 2 * kRangeNotesPerPage;

// Note i is edit field 2i - 1, its date 2i; both boxed, in rows 3i to 3i + 2.
constexpr std::array<RecordField, kFieldCount> kNoteFields = [] {
  std::array<RecordField, kFieldCount> fields{};
  for (int i = 1; i <= kRangeNotesPerPage; ++i) {
    // Note i takes rows 3i to 3i + 2 with typing on row 3i + 1. For i = 2, r is 6: table entries 2
    // and 3 (handles 3 and 4) are boxed in rows 6 to 8.
    const int r = 3 * i;
    // The note box is 53 wide for at most 50 typed characters.
    fields[static_cast<std::size_t>(2 * i - 2)] = {
        .form = {.label = "", .label_at = {r, 3}, .box = {r, 2, r + 2, 56}, .at = {r + 1, 3}, .width = 53,
                 .max_length = 50},
        .stored = range_note_field::note(i),
        .conversion = FieldConversion::kText};
    // The date box sits to the right of the note, 9 wide for at most 8 characters.
    fields[static_cast<std::size_t>(2 * i - 1)] = {
        .form = {.label = "", .label_at = {r, 59}, .box = {r, 58, r + 2, 68}, .at = {r + 1, 59}, .width = 9,
                 .max_length = 8},
        .stored = range_note_field::date(i),
        .conversion = FieldConversion::kText};
  }
  return fields;
}();

static_assert(typing_fits_record(kNoteFields));

// The numbers 1 to 5 sit at column 70, just right of the date boxes, on each note's typing row (3i
// + 1: rows 4, 7, 10, 13, 16).
constexpr std::array<LoadText, 2 + kRangeNotesPerPage> kTexts{{
    {" Notes", {2, 23}},
    {"Date", {2, 61}},
    {"1", {4, 70}},
    {"2", {7, 70}},
    {"3", {10, 70}},
    {"4", {13, 70}},
    {"5", {16, 70}},
}};

// Button handles start at 7.
enum : int { kSave = 7, kHelp = 8, kBack = 9, kNextRecord = 10, kPreviousRecord = 11 };
constexpr std::array<LoadButton, 5> kButtons{{
    {kNextRecord, "Next Record", {20, 2}},
    {kPreviousRecord, "Previous Record", {20, 18}},
    {kHelp, "Help", {20, 41}},
    {kSave, "Save", {20, 52}},
    {kBack, "Back", {20, 63}},
}};

// The cartridge and shotshell kinds differ here only in button state.
LoadWindowLayout notes_window(const RangeNoteKind& kind) {
  WindowParams params = window_at(4, 5, 24, 75);
  params.border = 1;
  return {.handle = kNotesWindow,
          .window = params,
          .title_col = 27,
          .number_at = {3, 5},
          .fields = kNoteFields,
          .texts = kTexts,
          .shown = {},
          .buttons = kButtons,
          .button_state = kind.button_state};
}

void print_at(Toolbox& ui, int row, int col, std::string_view text) {
  ui.locate_in_window(row, col);
  ui.print_in_window(kPrintCut, text);
}

constexpr std::string_view kHelpTitle = "Range Notes Help||";
constexpr std::string_view kHelpBody =
    "Next Record and Previous Record page through|"
    "the notes, five to a page.|"
    "Move between fields with the Tab key or the mouse.|"
    "Correct typing with the arrow, Backspace and Delete keys.|"
    "Click Save to keep the notes of the page shown.||"
    "This is the only place where notes are entered:|"
    "there is no New entry for them.";

}  // namespace

const RangeNoteKind kCartridgeRangeNotes{
    .empty_key_alert = "No Lot#, So No Range Notes!|",
    .caption = "LOT # - ",
    .button_state = kButtonDefault,
    .help_last_row = 19,
    .help_intro = "",
};

const RangeNoteKind kShotshellRangeNotes{
    .empty_key_alert = "No Load#, So No Range Notes!|",
    .caption = "LOAD # - ",
    .button_state = kButtonNormal,
    .help_last_row = 20,
    .help_intro = "Notes can hold anything: what this load is best|"
                  "for, or how it performed at the range.|",
};

void show_range_notes(App& app, const RangeNoteKind& kind, const RangeNoteKey& key) {
  Toolbox& ui = app.ui;
  // Without both parts of the key there is no file to name, so an alert is shown and nothing is
  // opened.
  if (key.tested.empty() || key.key.empty()) {
    ui.show_alert(kPrintCenter, kind.empty_key_alert, 8, 20, 10, 60, "Ok");
    return;
  }
  const std::string name = range_note_file_name(key.key);
  // Closed first so the number is free for this key's file, whatever was left open on it.
  app.files.close(kRangeNoteFileNumber);
  app.files.open(kRangeNoteFileNumber, name, kRangeNoteRecordLength);

  const LoadWindowLayout layout = notes_window(kind);
  std::array<std::string, kFieldCount> texts;
  std::int32_t page = 1;
  for (;;) {
    // Previous Record on page 1 takes the page to 0; this puts it back to 1 and redraws page 1.
    if (page < 1) page = 1;
    RangeNoteRecord shown;
    const RecordFile& file = app.files.get(kRangeNoteFileNumber);
    read_range_note_page(file, page, shown);
    // A page past the file's record count is new, and the save treats it by that origin.
    const RecordOrigin origin = page <= file.count() ? RecordOrigin::kStored : RecordOrigin::kNew;
    show_record_fields(kNoteFields, shown.bytes, texts);
    // Reopening under the same handle replaces the previous page's window, so paging needs no
    // close.
    open_load_window(ui, layout, "** Range Notes **", page, {}, file.count());
    // The line at row 19 separates the notes from the buttons on row 20.
    ui.draw_window_line(19);
    print_at(ui, 1, 2, kind.caption);
    print_at(ui, 1, 11, key.shown);
    if (!key.further_text.empty()) print_at(ui, 1, 41, key.further_text);
    open_load_fields(ui, layout, texts);
    // A snapshot of the texts as loaded; leaving compares the typed texts against it.
    const std::array<std::string, kFieldCount> kept = texts;

    // A failed write leaves the page as it was; the typed notes stay.
    const auto save = [&] {
      read_load_fields(ui, layout, texts);
      RangeNoteRecord saved = shown;
      store_edited_texts(kNoteFields, texts, shown.bytes, origin, saved.bytes);
      if (!save_or_report(app, [&] { write_range_note_page(app.files.get(kRangeNoteFileNumber), page, saved); }))
        return false;
      app.ui.show_note(saved_note(app.files.get(kRangeNoteFileNumber)));
      return true;
    };
    // Another page, or out: at once when the notes are as stored.
    const auto may_leave = [&] {
      std::array<std::string, kFieldCount> typed;
      read_load_fields(ui, layout, typed);
      // Leaving goes straight through when nothing differs from the snapshot; otherwise
      // may_leave_load decides, with save as the way to keep the edits.
      return may_leave_load(ui, typed != kept, page, save);
    };

    int field = 1;
    bool again = false;
    while (!again) {
      switch (ui.wait_window_event(kSave, field)) {
        case kEventEditClicked: field = clicked_field(ui); break;
        case kEventTab: field = next_field(field, kFieldCount); break;
        // Enter moves nowhere in this window.
        case kEventEnter: ui.beep(); break;
        case kEventEsc:
          if (!may_leave()) break;
          ui.close_window(kNotesWindow);
          return;
        case kEventFind:
          // The page chosen shows as paging to it would; Esc keeps the page in view.
          if (const auto chosen = find_in_file(ui, range_note_find_file(name), find_heading(kRangeNoteFindTable, "Page"))) {
            // Only after a page is chosen is leaving the current one checked; Esc in the find
            // leaves everything as it was.
            if (!may_leave()) break;
            page = *chosen;
            again = true;
          }
          break;
        case kEventButton:
          switch (ui.last_dialog_event(1)) {
            case kBack:
              if (!may_leave()) break;
              ui.close_window(kNotesWindow);
              return;
            case kNextRecord:
              // The file format numbers no page past this one.
              if (page == kLastRangeNotePage) {
                ui.beep();
                break;
              }
              if (!may_leave()) break;
              ++page;
              again = true;
              break;
            case kPreviousRecord:
              if (!may_leave()) break;
              // This can reach 0, which the top of the loop turns back into page 1.
              --page;
              again = true;
              break;
            case kHelp: {
              std::string help(kHelpTitle);
              help += kind.help_intro;
              help += kHelpBody;
              ui.show_alert(kPrintCenter, help, 6, 9, kind.help_last_row, 69, "Ok");
              // After help the cursor goes back to the first note.
              field = 1;
              break;
            }
            case kSave:
              // A successful save redraws the page, so the snapshot then matches the stored notes.
              if (save()) again = true;
              break;
            default: break;
          }
          break;
        default: break;
      }
    }
  }
}

}  // namespace brax
