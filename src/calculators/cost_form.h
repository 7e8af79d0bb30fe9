#pragma once
// The form engine of both load cost calculators. A calculator is a table
// of fields (label, "$" mark, box, edit field and how its entry is taken),
// a table of buttons and check boxes, and its own event rules; the engine
// draws the form, keeps the focus, moves it with Tab, reads the entries,
// and shows the alerts both calculators share.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "calculators/cost_arithmetic.h"
#include "ui/form.h"
#include "ui/toolbox.h"

namespace brax {

// Both forms are window 1.
inline constexpr int kCostWindow = 1;

struct CostField {
  int handle;
  const char* label;  // "" for none
  FormCell label_at;
  FormCell dollar_at;  // where the "$" of a price stands; row 0: no "$"
  FormCell at;
  int width, max_length;
  FormBox box;
  EntryKind kind;
  // Opened only when the screen first writes it (the shot type presets);
  // until then its box and label are drawn and it reads as empty.
  bool opened_later = false;
  // What alerts call the field; nullptr: its label without the colon.
  const char* name = nullptr;
};

struct CostButton {
  int handle;
  const char* title;
  FormCell at;
  int type = kPushButton;  // or kCheckBox, opened clear
};

// A text printed into the top border at (0, col).
struct BorderCaption {
  const char* text;
  int col;
};

struct CostFormLayout {
  WindowParams window;
  int separator_row;
  std::array<BorderCaption, 2> captions;  // printed in this order
  std::span<const CostField> fields;
  // The handles "Calculate" reads, in its order.
  std::span<const int> entries;
  std::span<const CostButton> buttons;
  // Tab moves along these fields and from the last back to the first,
  // passing over a field not opened yet; from any other field, from none
  // and from a button (a keyboard user's way back into the fields) it goes
  // to the first.
  std::span<const int> tab_order;
};

// The reading order of a form's entries is part of its table: the kinds
// of the fields in that order are what the arithmetic takes them as.
template <std::size_t N>
constexpr bool entry_kinds_match(std::span<const CostField> fields, const std::array<int, N>& order,
                                 const std::array<EntryKind, N>& kinds) {
  for (std::size_t i = 0; i < N; ++i) {
    bool found = false;
    for (const CostField& f : fields)
      if (f.handle == order[i]) {
        if (f.kind != kinds[i]) return false;
        found = true;
      }
    if (!found) return false;
  }
  return true;
}

class CostForm {
 public:
  CostForm(Toolbox& ui, const CostFormLayout& layout) : ui_(ui), layout_(layout) {}

  // Opens window 1 afresh: border captions, separator line, labels (wrap
  // mode), "$" marks, boxes, the fields empty, the buttons in their default
  // state and the check boxes clear. Focus in field 1, no current button.
  void open();
  void close() { ui_.close_window(kCostWindow); }

  // Writes `text` into field `handle`, which is opened if it was not yet.
  void set_field(int handle, std::string_view text);
  // Prints a text in the window (mode 1) at (row, col).
  void print_at(FormCell at, std::string_view text);

  // Waits for the next event and applies what every calculator does with
  // it: a clicked field takes the focus and no button is current; a button
  // becomes current and no field has the focus; Tab moves by the layout's
  // rule. Returns the event kind for the screen's own rules.
  int next_event();
  // The current button (0: none), after kEventButton the one pressed.
  int button() const { return button_; }

  // Before a calculation: true when an entry does not read as a number of
  // its kind, after the alert that names it; the cursor is then in that
  // field, everything typed stays and no button is current.
  bool refuse_unreadable();

  // The entries of fields `handles`, in that order, as typed.
  template <std::size_t N>
  std::array<std::string, N> read(const std::array<int, N>& handles) const {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = ui_.read_edit_field(handles[i]);
    return out;
  }

 private:
  const CostField* field(int handle) const;

  bool is_open(int handle) const;

  Toolbox& ui_;
  const CostFormLayout& layout_;
  std::vector<int> opened_;  // handles of the fields opened so far
  int field_ = 1;   // focused field, 0: none
  int button_ = 0;  // current button, 0: none
};

// The push buttons both forms have, by handle.
enum : int { kCostCalculate = 6, kCostViewLoads = 7, kCostExit = 8, kCostHelp = 9 };

// What the form does after a step.
enum class CostNext {
  kForm,       // goes on as it is
  kFreshForm,  // opens afresh, everything typed lost
  kLeave,      // closes and the calculator ends
};

// The results alert of a calculation (the scratch file written first,
// whether or not it can be) over `results_area` in screen cells, or the
// divide alert. "Calculate Another" and "Start Over" give a fresh form,
// "Exit" leaves, Esc on the results goes back to the form as it is and
// Esc on the divide alert counts as "Start Over".
CostNext show_cost_outcome(App& app, const CostOutcome& outcome, FormBox results_area);

// One calculator: its form and the steps that are its own.
struct CostCalculator {
  const CostFormLayout& layout;
  // After every opening of the form (nothing to do: nullptr).
  void (*opened)(App&, CostForm&);
  // "Calculate".
  CostNext (*calculate)(App&, CostForm&);
  // "View Loads", after the form is closed; the calculator ends with it.
  void (*view_loads)(App&);
  // "Help": the help alert.
  void (*help)(Toolbox&);
  // Any other button (nullptr: there is none).
  CostNext (*own_button)(App&, CostForm&, int button);
};

// Runs a calculator's form until the user leaves it: Shift+Tab and "Exit"
// leave, "Help" comes back to the form, Enter, Esc and the other keys do
// nothing.
void run_cost_calculator(App& app, const CostCalculator& calculator);

}  // namespace brax
