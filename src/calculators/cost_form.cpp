/*
 * Draws a cost calculator's window, fields and buttons from a CostFormLayout and keeps track of
 * the focus. The focus is held in field_ or button_, and after a click, button or Tab the other
 * one is zero. opened_ records which edit fields exist, so Tab skips fields opened later or never
 * opened. run_cost_calculator loops over next_event: open() gives a fresh form, refuse_unreadable
 * guards Calculate, and show_cost_outcome decides whether the form is kept, reopened or left.
 */
#include "calculators/cost_form.h"

#include <algorithm>

#include "calculators/scratch_file.h"

namespace brax {

void CostForm::open() {
  ui_.open_window(kCostWindow, layout_.window);
  ui_.draw_window_line(layout_.separator_row);
  for (const BorderCaption& c : layout_.captions) {
    ui_.locate_in_window(0, c.col);
    ui_.print_in_window(kPrintCut, c.text);
  }
  // Labels first: a label's trailing blank may reach the box beside it,
  // which is drawn over it.
  for (const CostField& f : layout_.fields) {
    // A field with an empty label gets no text, only its box.
    if (*f.label == '\0') continue;
    ui_.locate_in_window(f.label_at.row, f.label_at.col);
    ui_.print_in_window(kPrintWrap, f.label);
  }
  for (const CostField& f : layout_.fields) {
    // Row 0 is the border that carries the captions, so a dollar_at row of 0 means the field has
    // no "$".
    if (f.dollar_at.row != 0) print_at(f.dollar_at, "$");
    ui_.draw_window_box(f.box.row1, f.box.col1, f.box.row2, f.box.col2);
  }
  // Fields marked opened_later stay closed until something calls set_field for them, and until
  // then Tab passes them by.
  opened_.clear();
  for (const CostField& f : layout_.fields)
    if (!f.opened_later) set_field(f.handle, "");
  for (const CostButton& b : layout_.buttons)
    ui_.open_button(b.handle, b.type == kCheckBox ? int{kBoxClear} : int{kButtonDefault}, b.title, b.at.row, b.at.col, 0, 0,
                    b.type);
  // Focus starts on field 1 with no button selected.
  field_ = 1;
  button_ = 0;
}

const CostField* CostForm::field(int handle) const {
  for (const CostField& f : layout_.fields)
    if (f.handle == handle) return &f;
  return nullptr;
}

void CostForm::set_field(int handle, std::string_view text) {
  const CostField* f = field(handle);
  if (!f) return;
  ui_.open_edit_field(f->handle, text, f->at.row, f->at.col, 0, 0, f->width, f->max_length);
  // Calling set_field again on an open field reopens it with the new text, without listing its
  // handle twice.
  if (!is_open(handle)) opened_.push_back(handle);
}

bool CostForm::is_open(int handle) const { return std::find(opened_.begin(), opened_.end(), handle) != opened_.end(); }

void CostForm::print_at(FormCell at, std::string_view text) {
  ui_.locate_in_window(at.row, at.col);
  ui_.print_in_window(kPrintCut, text);
}

int CostForm::next_event() {
  const int kind = ui_.wait_window_event(button_, field_);
  switch (kind) {
    case kEventEditClicked:
      // A click on an edit field moves the focus there and drops any button focus.
      field_ = clicked_field(ui_);
      button_ = 0;
      break;
    case kEventButton:
      button_ = ui_.last_dialog_event(1);
      field_ = 0;
      break;
    case kEventTab: {
      const auto& order = layout_.tab_order;
      // From a button, or from a field not in the tab order, Tab goes to the first handle.
      // Otherwise it moves to the next open handle. With the 1..8 order, Tab from field 8 runs off
      // the end and goes back to field 1.
      auto at = button_ != 0 ? order.end() : std::find(order.begin(), order.end(), field_);
      if (at != order.end())
        do ++at;
        while (at != order.end() && !is_open(*at));
      field_ = at != order.end() ? *at : order.front();
      button_ = 0;
      break;
    }
    default: break;
  }
  return kind;
}

bool CostForm::refuse_unreadable() {
  // Entries are checked in reading order. The first one that the typed-number reader refuses is
  // reported, gets the focus, and stops the calculation.
  for (const int handle : layout_.entries) {
    const CostField* f = field(handle);
    if (!f) continue;
    const std::string text = ui_.read_edit_field(handle);
    if (read_typed_number(text, f->kind.typed).reading != TypedNumber::Reading::kRefused) continue;
    show_refused_number(ui_, field_name(FormField{.label = f->label, .name = f->name}), text, f->kind.typed,
                        Storable::kNotANumber);
    field_ = handle;
    button_ = 0;
    return true;
  }
  return false;
}

CostNext show_cost_outcome(App& app, const CostOutcome& outcome, FormBox results_area) {
  Toolbox& ui = app.ui;
  // Any outcome other than results beeps and offers Start Over or Exit. Only Exit (answer 2)
  // leaves; any other answer gives a fresh form.
  if (outcome.kind != CostOutcome::Kind::kResults) {
    ui.beep();
    const int answer = ui.show_alert(kPrintCenter, kDivideAlertText, 6, 20, 9, 60, "Start Over", "Exit");
    return answer == 2 ? CostNext::kLeave : CostNext::kFreshForm;
  }
  // The results go to the scratch file before the alert is shown.
  write_scratch_file(app.files.io(), formatted_result_lines(outcome.lines));
  switch (ui.show_alert(kPrintCenter, outcome.text, results_area.row1, results_area.col1, results_area.row2,
                        results_area.col2, "Calculate Another", "Exit")) {
    case 1: return CostNext::kFreshForm;
    case 2: return CostNext::kLeave;
    // Esc or any other answer keeps the form with its entries as they were.
    default: return CostNext::kForm;
  }
}

void run_cost_calculator(App& app, const CostCalculator& calculator) {
  CostForm form(app.ui, calculator.layout);
  // Starting with kFreshForm makes the first pass open the form.
  CostNext next = CostNext::kFreshForm;
  for (;;) {
    switch (next) {
      case CostNext::kLeave: form.close(); return;
      case CostNext::kFreshForm:
        form.open();
        if (calculator.opened) calculator.opened(app, form);
        break;
      case CostNext::kForm: break;
    }
    // Reset before each event, so an event that chooses nothing keeps the form without reopening
    // it.
    next = CostNext::kForm;
    switch (form.next_event()) {
      case kEventShiftTab: next = CostNext::kLeave; break;
      case kEventButton:
        switch (form.button()) {
          case kCostCalculate:
            if (!form.refuse_unreadable()) next = calculator.calculate(app, form);
            break;
          case kCostViewLoads:
            // View Loads closes the form and ends the calculator; the loads view is not followed
            // by a return to the form.
            form.close();
            calculator.view_loads(app);
            return;
          case kCostExit: next = CostNext::kLeave; break;
          case kCostHelp: calculator.help(app.ui); break;
          default:
            if (calculator.own_button) next = calculator.own_button(app, form, form.button());
            break;
        }
        break;
      default: break;
    }
  }
}

}  // namespace brax
