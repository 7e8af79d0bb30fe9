#include "equipment/equipment_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/save_or_report.h"
#include "common/numbers.h"
#include "common/runtime_error.h"
#include "records/equipment_page.h"
#include "ui/ask_first.h"
#include "ui/find_window.h"

namespace brax {
namespace {

constexpr int kWindow = 1;
constexpr int kFile = 1;
constexpr int kSeparatorRow = 19;
constexpr int kButtonRow = 20;

WindowParams equipment_window_params() {
  WindowParams params = window_at(4, 5, 23, 75);
  params.border = 1;
  return params;
}

// A screen reads its file through a read-only opening, so a read-only file
// or folder can still be viewed; only a save opens it for writing.
RecordFile& reopen_for_reading(App& app, std::string_view name) {
  app.files.close_all_files();
  return app.files.open_for_reading(kFile, std::string(name), kEquipmentPageLength);
}

// Writes `page` at `number`; false after the alert of a failed write, the
// file then as it was. Either way the file is open for reading afterwards.
bool write_page(App& app, const EquipmentScreen& screen, int32_t number, const EquipmentPage& page) {
  const std::vector<FieldSpec> written = stored_fields(screen.fields);
  const bool saved =
      save_record_or_report(app, kFile, std::string(screen.file), kEquipmentPageLength,
                            [&](RecordFile& file) { write_equipment_page(file, number, page, written); });
  reopen_for_reading(app, screen.file);
  return saved;
}

// One opening of the equipment window on one page, with its field keys.
class EquipmentWindow {
 public:
  EquipmentWindow(App& app, const EquipmentScreen& screen)
      : ui_(app.ui), screen_(screen), form_(screen.fields) {}

  // `count`: the pages of the file, shown beside the number where it fits
  // before the caption (0: the number alone).
  void open(const EquipmentPage& page, RecordOrigin origin, int32_t number, int field, int32_t count = 0) {
    ui_.open_window(kWindow, equipment_window_params());
    ui_.draw_window_line(kSeparatorRow);
    for (const auto texts : {screen_.texts, screen_.own_texts})
      for (const WindowText& t : texts) {
        ui_.locate_in_window(t.at.row, t.at.col);
        ui_.print_in_window(kPrintCut, t.text);
      }
    form_.open(ui_, page.bytes, origin);
    for (const EquipmentButton& b : screen_.buttons)
      ui_.open_button(b.handle, kButtonDefault, b.title, kButtonRow, b.col, 0, 0, kPushButton);
    ui_.locate_in_window(0, screen_.caption_col);
    ui_.print_in_window(kPrintCut, screen_.caption);
    // "Rec#" stands on the top border above the first interior column.
    ui_.screen_print(3, 5, record_number_text(number, count, screen_.caption_col - 2), kBlack, kLightGray);
    field_ = field;
  }

  void close() { ui_.close_window(kWindow); }

  // Runs the field keys until a button is chosen or Esc.
  EquipmentAction next_action() {
    const int count = static_cast<int>(screen_.fields.size());
    for (;;) {
      switch (ui_.wait_window_event(screen_.buttons.front().handle, field_)) {
        case kEventEditClicked: field_ = clicked_field(ui_); break;
        case kEventEnter:
        case kEventTab: field_ = equipment_next_field(field_, count); break;
        case kEventShiftTab: field_ = equipment_previous_field(field_, count); break;
        case kEventEsc: return EquipmentAction::kEsc;
        case kEventFind:
          if (screen_.find) return EquipmentAction::kFind;
          break;
        case kEventButton: {
          const int handle = ui_.last_dialog_event(1);
          for (const EquipmentButton& b : screen_.buttons)
            if (b.handle == handle) {
              field_ = 0;  // a button leaves no field current unless its action says so
              return b.action;
            }
          break;
        }
        default: break;
      }
    }
  }

  void show_help() {
    const HelpAlert& h = screen_.help;
    ui_.show_alert(kPrintCenter, h.text, h.place.row1, h.place.col1, h.place.row2, h.place.col2, h.button);
    field_ = 1;
  }

  bool changed() const { return form_.changed(ui_); }
  void saved(const EquipmentPage& page) { form_.saved(ui_, page.bytes); }

  enum class Store { kStored, kKeepWindow, kLeave };
  // Reads every field into `page`. A cost that does not read as an amount
  // is refused and the window stays, the cursor in that field. With field
  // 1 empty the window closes after the refusal and the screen ends.
  // Nothing may be written unless kStored comes back.
  Store store_or_refuse(EquipmentPage& page) {
    if (const auto refused = form_.refuse_unstorable(ui_)) {
      field_ = *refused;
      return Store::kKeepWindow;
    }
    form_.store(ui_, page.bytes);
    if (!ui_.read_edit_field(1).empty()) return Store::kStored;
    close();
    ui_.show_alert(kPrintCenter, "No Data, can not save !", 10, 25, 12, 55, "OK");
    return Store::kLeave;
  }

 private:
  Toolbox& ui_;
  const EquipmentScreen& screen_;
  RecordForm form_;
  int field_ = 1;  // 0: no current field
};

// The edit field current when an entry screen opens: the first field of
// the item after the filled ones, counting (not searching) the items
// before the last that have a cost.
int start_field(const EquipmentPage& page, const EntryRules& rules) {
  if (rules.item_costs.empty()) return 1;
  const auto before_last = rules.item_costs.first(rules.item_costs.size() - 1);
  const auto filled = std::count_if(before_last.begin(), before_last.end(),
                                    [&page](const FieldSpec& cost) { return page.money(cost) != Money{}; });
  return 1 + rules.fields_per_item * static_cast<int>(filled);
}

enum class EntryOutcome { kLeave, kAddAnother };

EntryOutcome run_entry_window(App& app, const EquipmentScreen& screen, EquipmentWindow& window,
                              EquipmentPage& page, int32_t number) {
  for (;;) {
    switch (window.next_action()) {
      case EquipmentAction::kSave: {
        const auto stored = window.store_or_refuse(page);
        if (stored == EquipmentWindow::Store::kLeave) return EntryOutcome::kLeave;
        if (stored == EquipmentWindow::Store::kKeepWindow) break;
        const bool saved = write_page(app, screen, number, page);
        app.files.close_all_files();
        if (!saved) break;  // the window and the typing stay for another Save
        switch (app.ui.show_alert(kPrintCenter, "Add Another ?|", 8, 20, 10, 60, "Yes", "No")) {
          case 1: window.close(); return EntryOutcome::kAddAnother;
          case 2: window.close(); return EntryOutcome::kLeave;
          default: window.saved(page); break;  // Esc: the same page stays; Save writes it again
        }
        break;
      }
      case EquipmentAction::kHelp: window.show_help(); break;
      case EquipmentAction::kEsc:
        if (window.changed() && !ask_leave_without_saving(app.ui)) break;
        window.close();
        return EntryOutcome::kLeave;
      case EquipmentAction::kExit: window.close(); return EntryOutcome::kLeave;
      default: break;
    }
  }
}

void show_no_data(App& app) {
  if (app.ui.show_alert(kPrintCenter, "No data in this file !|", 8, 20, 10, 60, "Ok", "Help") != 2) return;
  app.ui.show_alert(kPrintCenter,
                    "No data in this file !|"
                    "  You must first select [New] from the main Menu|"
                    "and enter data to be stored in this file.        ",
                    8, 15, 11, 65, "Ok");
}

}  // namespace

void run_equipment_entry(App& app, const EquipmentScreen& screen, const EntryRules& rules) {
  CloseOnExit closer(app.files);  // however the screen ends
  for (;;) {
    const RecordFile& file = reopen_for_reading(app, screen.file);
    const int32_t count = equipment_page_count(file);
    int32_t number = 0;
    if (rules.fills_last_page) {
      number = find_page_to_fill(file, rules.item_costs);
    } else {
      if (count == INT32_MAX) throw RuntimeError(kErrBadRecordNumber, file.name());
      number = count + 1;
    }
    // A new page after the last reads as zero bytes, except for a trailing
    // part of a page, whose bytes outside the screen's fields are kept.
    EquipmentPage page;
    read_equipment_page(file, number, page);
    // Reloading equipment always starts from empty fields.
    const EquipmentPage shown = rules.fills_last_page ? page : EquipmentPage{};
    EquipmentWindow window(app, screen);
    window.open(shown, number <= count ? RecordOrigin::kStored : RecordOrigin::kNew, number,
                start_field(shown, rules));
    if (run_entry_window(app, screen, window, page, number) == EntryOutcome::kLeave) return;
  }
}

void run_equipment_browser(App& app, const EquipmentScreen& screen, const BrowserRules& rules, std::int32_t first) {
  CloseOnExit closer(app.files);  // however the screen ends
  Toolbox& ui = app.ui;
  for (;;) {  // once more after each save that starts over
    const RecordFile& file = reopen_for_reading(app, screen.file);
    if (rules.refuses_empty_file && file.length_in_bytes() == 0) {
      show_no_data(app);
      return;
    }
    const int32_t count = equipment_page_count(file);
    std::int64_t number = first;
    first = 1;  // a save that starts over starts on page 1
    EquipmentWindow window(app, screen);
    EquipmentPage page;
    bool start_over = false;
    auto show = [&] {
      if (number == 0) {
        number = 1;
        ui.beep();
      } else if (number > count) {
        --number;
        ui.beep();
        if (number == 0) number = 1;
      }
      read_equipment_page(app.files.get(kFile), static_cast<int32_t>(number), page);
      window.open(page, number <= count ? RecordOrigin::kStored : RecordOrigin::kNew,
                  static_cast<int32_t>(number), 1, static_cast<int32_t>(count));
    };
    enum class Saved { kYes, kKept, kEnded };
    auto save = [&] {
      const auto stored = window.store_or_refuse(page);
      if (stored == EquipmentWindow::Store::kLeave) return Saved::kEnded;
      if (stored == EquipmentWindow::Store::kKeepWindow) return Saved::kKept;
      if (!write_page(app, screen, static_cast<int32_t>(number), page)) return Saved::kKept;
      window.saved(page);
      return Saved::kYes;
    };
    // Before the page in view is left: at once when nothing differs from
    // what is stored, else after the question (and a save if so answered).
    enum class Leave { kGo, kGoSaved, kStay, kEnded };
    auto leave = [&] {
      if (!window.changed()) return Leave::kGo;
      switch (ask_save_changes(ui, number)) {
        case ChangedRecordAnswer::kDiscard: return Leave::kGo;
        case ChangedRecordAnswer::kCancel: return Leave::kStay;
        case ChangedRecordAnswer::kSave: break;
      }
      switch (save()) {
        case Saved::kYes: return Leave::kGoSaved;
        case Saved::kKept: return Leave::kStay;
        case Saved::kEnded: return Leave::kEnded;
      }
      return Leave::kStay;
    };
    show();
    while (!start_over) {
      const EquipmentAction action = window.next_action();
      std::optional<std::int64_t> found;
      switch (action) {
        case EquipmentAction::kNext:
        case EquipmentAction::kPrevious:
        case EquipmentAction::kExit:
        case EquipmentAction::kEsc:
          break;
        case EquipmentAction::kFind:
          // The page chosen shows as paging to it would; Esc keeps the page in view.
          found = find_in_file(ui, equipment_find_file(*screen.find), equipment_find_heading(*screen.find));
          if (!found) continue;
          break;
        case EquipmentAction::kSaveChanges:
          switch (save()) {
            case Saved::kYes:
              if (rules.starts_over_after_save) {
                window.close();
                start_over = true;
              }
              break;
            case Saved::kKept: break;
            case Saved::kEnded: return;
          }
          continue;
        case EquipmentAction::kHelp: window.show_help(); continue;
        default: continue;
      }
      const Leave left = leave();
      if (left == Leave::kStay) continue;
      if (left == Leave::kEnded) return;
      switch (action) {
        case EquipmentAction::kNext: ++number; break;
        case EquipmentAction::kPrevious: --number; break;
        case EquipmentAction::kFind: number = *found; break;
        default: window.close(); return;
      }
      if (left == Leave::kGoSaved && rules.starts_over_after_save) {
        // As after Save Changes the file is read afresh, then the browse
        // goes on where the user was going.
        window.close();
        first = static_cast<std::int32_t>(number);
        start_over = true;
        continue;
      }
      show();
    }
  }
}

}  // namespace brax
