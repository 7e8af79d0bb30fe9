// Push buttons, check boxes, edit fields and the window event wait.
#include <algorithm>
#include <array>
#include <string_view>

#include "common/cp437.h"
#include "ui/toolbox.h"
#include "ui/toolbox_impl.h"

namespace brax {

// The four cells around the title are "< " and " >" on a push button and "[X] " on a check box.
// For "Save" that gives 8, so the button covers col1..col1+7.
int button_width(const Button& b) {
  return static_cast<int>(b.title.size()) + 4;  // "< Save >" or "[X] Save"
}

namespace {

// The letter a title character stands for as an access key ('a'..'z'), or 0.
int letter_of(char ch) {
  // Upper case folds to lower case, so 'S' and 's' claim the same access letter; digits, spaces
  // and punctuation never become access keys.
  if (ch >= 'a' && ch <= 'z') return ch;
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
  return 0;
}

// The index of the first letter of `title` not yet in `taken`, which it
// then joins; -1 when every letter of the title is taken.
int take_access_letter(std::string_view title, std::array<bool, 26>& taken) {
  // Scans the title from the left, skipping non-letters and letters an earlier title already
  // claimed. For "Save" then "Skip", "Save" takes 's' at 0, and "Skip" passes its taken 's' and
  // takes 'k' at 1.
  for (std::size_t i = 0; i < title.size(); ++i) {
    const int letter = letter_of(title[i]);
    if (letter == 0) continue;
    bool& used = taken[static_cast<std::size_t>(letter - 'a')];
    if (used) continue;
    used = true;
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::vector<int> access_letter_positions(const std::vector<std::string>& titles) {
  // A fresh set on each call, so a title's letter depends only on the titles before it in the
  // list.
  std::array<bool, 26> taken{};
  std::vector<int> out;
  out.reserve(titles.size());
  for (const auto& t : titles) out.push_back(take_access_letter(t, taken));
  return out;
}

void assign_access_letters(std::vector<Button>& buttons) {
  // A fresh set each time, so the buttons earlier in the vector win any contested letter;
  // open_button reruns this over all buttons after every change.
  std::array<bool, 26> taken{};
  for (auto& b : buttons) b.access = take_access_letter(b.title, taken);
}

Button* Layer::button_for_key(int key) {
  // Only Alt+A..Alt+Z can name a button; other keys return nullptr.
  if (key < kKeyAltA || key >= kKeyAltA + 26) return nullptr;
  const int letter = 'a' + (key - kKeyAltA);
  for (auto& b : buttons)
    if (b.access >= 0 && letter_of(b.title[static_cast<std::size_t>(b.access)]) == letter) return &b;
  return nullptr;
}

namespace {

// The access letter is underlined in every look of the button.
void underline_access_letter(Layer& l, const Button& b) {
  if (b.access < 0) return;
  // The title starts after "[X] " on a check box and after "< " on a push button. A push button at
  // col1 10 with access 0 underlines col 12.
  const int col = b.col1 + (b.type == kCheckBox ? 4 : 2) + b.access;
  if (l.inside(b.row1, col)) l.at(b.row1, col).underline = true;
}

}  // namespace

void draw_button(Layer& l, const Button& b, bool highlighted) {
  // Only row1 is drawn; row2 and col2 only widen the hit area.
  const int fg = l.params.text_fg, bg = l.params.text_bg;
  if (b.type == kCheckBox) {
    l.put(b.row1, b.col1, '[', fg, bg);
    l.put(b.row1, b.col1 + 1, b.state == kBoxTicked ? 'X' : ' ', fg, bg);
    l.put(b.row1, b.col1 + 2, ']', fg, bg);
    l.put(b.row1, b.col1 + 3, ' ', fg, bg);
    l.put_text(b.row1, b.col1 + 4, b.title, fg, bg);
    underline_access_letter(l, b);
    return;
  }
  // Pressed (or the alert's highlighted button) shows inverted; the default
  // look brightens the brackets; normal is plain.
  const bool inverted = highlighted || b.state == kButtonPressed;
  // Inverted swaps the window's text colours for the whole button.
  const int tfg = inverted ? bg : fg, tbg = inverted ? fg : bg;
  // Inverted brackets take the text colour; otherwise a default-state button gets params.highlight
  // and any other state plain fg.
  const int bracket_fg = inverted ? tfg : (b.state == kButtonDefault ? l.params.highlight : fg);
  l.put(b.row1, b.col1, '<', bracket_fg, tbg);
  l.put(b.row1, b.col1 + 1, ' ', tfg, tbg);
  l.put_text(b.row1, b.col1 + 2, b.title, tfg, tbg);
  // The column just past the title: col1 10 and "Save" put the space at 16 and '>' at 17, the last
  // cell button_width gives.
  const int end = b.col1 + 2 + static_cast<int>(b.title.size());
  l.put(b.row1, end, ' ', tfg, tbg);
  l.put(b.row1, end + 1, '>', bracket_fg, tbg);
  underline_access_letter(l, b);
}

namespace {

// Arrows need a cell each and still one for the text.
constexpr int kNarrowestWithArrows = 3;

int text_length(const EditField& f) { return static_cast<int>(f.text.size()); }

bool shows_arrows(const EditField& f) {
  // A field narrower than 3 cells scrolls a long text with no arrows; a text that fits never shows
  // arrows.
  return f.width >= kNarrowestWithArrows && text_length(f) > f.width;
}

}  // namespace

// The left arrow appears only when scroll > 0 and takes cell 0. The right arrow appears only if
// more text remains than the cells left, and it takes the last cell. Width 10 and 15 chars at
// scroll 0 give 9 text cells and a right arrow. At scroll 6 they give a left arrow and 9 cells,
// and the remaining 9 chars fit.
FieldView field_view(const EditField& f) {
  FieldView v;
  v.cells = f.width;
  if (!shows_arrows(f)) return v;
  v.more_left = f.scroll > 0;
  v.lead = v.more_left ? 1 : 0;
  v.cells = f.width - v.lead;
  if (text_length(f) - f.scroll > v.cells) {
    v.more_right = true;
    --v.cells;
  }
  return v;
}

int caret_cell(const EditField& f) {
  // Clamped because the caret after the text can fall one past the last cell. Width 10, scroll 6,
  // caret 15 gives 1+15-6 = 10, which becomes 9.
  return std::clamp(field_view(f).lead + f.caret - f.scroll, 0, f.width - 1);
}

// Every cell of the width is rewritten, so text left from a longer value is blanked. Cell i shows
// text position scroll+i-lead, and the arrows overwrite the edge cells.
void draw_field(Layer& l, const EditField& f) {
  const FieldView v = field_view(f);
  for (int i = 0; i < f.width; ++i) {
    const int pos = f.scroll + i - v.lead;
    std::uint8_t ch = pos >= 0 && pos < text_length(f) ? static_cast<std::uint8_t>(f.text[static_cast<std::size_t>(pos)]) : ' ';
    if (v.more_left && i == 0) ch = glyph::kLeft;
    if (v.more_right && i == f.width - 1) ch = glyph::kRight;
    l.put(f.row, f.col + i, ch, f.fg, f.bg);
  }
}

void Toolbox::open_button(int handle, int state, std::string_view title, int row1, int col1, int row2, int col2,
                          int type) {
  // Buttons belong to the topmost user window; with none open the call does nothing.
  Layer* l = impl_->current();
  if (!l) return;
  Button b;
  b.handle = handle;
  b.state = state;
  // Any type other than kCheckBox becomes a push button.
  b.type = type == kCheckBox ? kCheckBox : kPushButton;
  b.title = std::string(title);
  b.row1 = row1;
  b.col1 = col1;
  b.row2 = std::max(row1, row2);
  // Without a col2 right of col1 the hit area spans the drawn width: col1 10 and "Save" end at 17.
  b.col2 = col2 > col1 ? col2 : col1 + button_width(b) - 1;
  // Reopening a handle replaces the button in place, so it keeps its rank for access letters.
  if (Button* old = l->button(handle))
    *old = b;
  else
    l->buttons.push_back(b);
  // A new title can free or take a letter a later button had.
  std::vector<int> before;
  // Snapshot the letters so that only the buttons whose underline moved are redrawn, besides the
  // one just opened.
  for (const auto& other : l->buttons) before.push_back(other.access);
  assign_access_letters(l->buttons);
  for (std::size_t i = 0; i < l->buttons.size(); ++i) {
    const Button& other = l->buttons[i];
    if (other.handle == handle || other.access != before[i]) draw_button(*l, other);
  }
}

void Toolbox::set_button_state(int handle, int state) {
  Layer* l = impl_->current();
  if (!l) return;
  if (Button* b = l->button(handle)) {
    // The state is stored as given, without checking it against the button's type.
    b->state = state;
    draw_button(*l, *b);
  }
}

int Toolbox::button_state(int handle) const {
  Layer* l = impl_->current();
  // Both a missing window and an unknown handle read as 0.
  if (!l) return 0;
  const Button* b = l->button(handle);
  return b ? b->state : 0;
}

void Toolbox::toggle_button(int handle) {
  Layer* l = impl_->current();
  if (!l) return;
  if (Button* b = l->button(handle)) {
    // A check box flips ticked/clear. A push button in any state but pressed becomes pressed, and
    // pressed returns to default, not to its earlier state.
    if (b->type == kCheckBox)
      b->state = b->state == kBoxTicked ? kBoxClear : kBoxTicked;
    else
      b->state = b->state == kButtonPressed ? kButtonDefault : kButtonPressed;
    draw_button(*l, *b);
  }
}

namespace {

// Declared ahead because place_caret_on_entry needs it.
void keep_caret_visible(EditField& f);

// Where the caret goes when a field opens or is entered: after a text that
// fits, so typing adds to it; at the start of a wider one, so its start shows.
void place_caret_on_entry(EditField& f) {
  // Width 10 with "abc" puts the caret at 3; a 15-char text puts it at 0 and scroll at 0.
  f.caret = text_length(f) <= f.width ? text_length(f) : 0;
  f.scroll = 0;
  keep_caret_visible(f);
}

}  // namespace

void Toolbox::open_edit_field(int handle, std::string_view text, int row, int col, int fore, int back, int width,
                              int max_length) {
  Layer* l = impl_->current();
  if (!l) return;
  EditField f;
  f.handle = handle;
  // The limit is for typing: a longer text is shown and kept whole.
  f.max_length = std::max(1, max_length);
  f.text = std::string(text);
  f.row = row;
  f.col = col;
  f.width = std::max(1, width);
  // Both colours 0 means the window's text colours; otherwise only the low four bits of each are
  // kept.
  if (fore == 0 && back == 0) {
    f.fg = l->params.text_fg;
    f.bg = l->params.text_bg;
  } else {
    f.fg = fore & 15;
    f.bg = back & 15;
  }
  place_caret_on_entry(f);
  if (EditField* old = l->field(handle))
    *old = f;
  else
    l->fields.push_back(f);
  // Reopening the focused field drops that focus, so the next wait_window_event on it places its
  // caret afresh.
  if (l->focused_field == handle) l->focused_field = 0;
  draw_field(*l, f);
}

std::string Toolbox::read_edit_field(int handle) const {
  Layer* l = impl_->current();
  if (!l) return {};
  const EditField* f = l->field(handle);
  // An empty string both for a missing window and for an unknown handle.
  return f ? f->text : std::string{};
}

namespace {

// The scroll follows the caret. The final loop pulls it back while the text end still fits one
// step left. Width 10, 15 chars and the caret at the end settle at scroll 7: a left arrow, then
// text 7..14, then the caret in the last cell.
void keep_caret_visible(EditField& f) {
  const int len = text_length(f);
  // A text that fits shows whole; a full field keeps its caret on the last cell.
  if (len <= f.width) {
    f.scroll = 0;
    return;
  }
  // Fields too narrow for arrows use a plain window of width cells around the caret.
  if (!shows_arrows(f)) {
    if (f.caret < f.scroll) f.scroll = f.caret;
    if (f.caret >= f.scroll + f.width) f.scroll = f.caret - f.width + 1;
    f.scroll = std::max(0, f.scroll);
    return;
  }
  f.scroll = std::clamp(f.scroll, 0, len);
  if (f.caret < f.scroll) f.scroll = f.caret;
  while (f.caret >= f.scroll + field_view(f).cells) ++f.scroll;
  // No blank cells at the end while text lies hidden on the left: the
  // caret after the text takes one cell.
  const int end = f.caret == len ? len + 1 : len;
  while (f.scroll > 0 && end - (f.scroll - 1) <= f.width - (f.scroll - 1 > 0 ? 1 : 0)) --f.scroll;
}

// Applies an editing key to the field; false when the key is not one.
bool edit_key(Toolbox& tb, EditField& f, int key) {
  // The length before the edit: the limit check below compares it with max_length.
  const int len = static_cast<int>(f.text.size());
  switch (key) {
    case kKeyLeft:
      if (f.caret > 0) --f.caret;
      break;
    case kKeyRight:
      if (f.caret < len) ++f.caret;
      break;
    case kKeyHome: f.caret = 0; break;
    case kKeyEnd: f.caret = len; break;
    // Backspace at the start and Delete at the end only beep.
    case kKeyBackspace:
      if (f.caret > 0) {
        f.text.erase(static_cast<std::size_t>(f.caret - 1), 1);
        --f.caret;
      } else {
        tb.beep();
      }
      break;
    case kKeyDelete:
      if (f.caret < len)
        f.text.erase(static_cast<std::size_t>(f.caret), 1);
      else
        tb.beep();
      break;
    // Counted as handled, so an untypable key beeps instead of falling through to an event.
    case kKeyUntypable: tb.beep(); break;
    default:
      // Keys that are not text return false and are left to the caller. Left, Right, Home and End
      // were consumed above, so they become events only when no field is focused.
      if (!is_text_key(key)) return false;
      // At or past its limit (a longer stored text) a field takes no more.
      if (len >= f.max_length) {
        // A stored text longer than max_length stays whole, but every typed character beeps.
        tb.beep();
        break;
      }
      f.text.insert(static_cast<std::size_t>(f.caret), 1, static_cast<char>(key));
      ++f.caret;
      break;
  }
  keep_caret_visible(f);
  return true;
}

// Keys not listed give kEventNone, which wait_window_event ignores. Ctrl+F and Alt+V map to find
// and preview.
int event_of_key(int key) {
  switch (key) {
    case kKeyEnter: return kEventEnter;
    case kKeyTab: return kEventTab;
    case kKeyBackTab: return kEventShiftTab;
    case kKeyEsc: return kEventEsc;
    case kKeyUp: return kEventUp;
    case kKeyDown: return kEventDown;
    case kKeyLeft: return kEventLeft;
    case kKeyRight: return kEventRight;
    case ' ': return kEventSpace;
    case kKeyHome: return kEventHome;
    case kKeyEnd: return kEventEnd;
    case kKeyPgUp: return kEventPgUp;
    case kKeyPgDn: return kEventPgDn;
    case kKeyCtrlA + ('f' - 'a'): return kEventFind;
    case kKeyAltA + ('v' - 'a'): return kEventPreview;
    default: return kEventNone;
  }
}

}  // namespace

// The last_* values reset on each call and keep the outcome for last_dialog_event. Keys go first
// to the field editor, then to Alt-letter buttons, then to event_of_key.
int Toolbox::wait_window_event(int button, int edit_field) {
  Impl& s = *impl_;
  Layer* l = s.current();
  s.last_kind = kEventNone;
  s.last_button = s.last_field = 0;
  if (!l) return kEventNone;

  EditField* field = edit_field > 0 ? l->field(edit_field) : nullptr;
  // Only entering a different field resets its caret; waiting again on the same field keeps where
  // the caret was.
  if (field && l->focused_field != field->handle) {
    place_caret_on_entry(*field);
    draw_field(*l, *field);
    l->focused_field = field->handle;
  }
  if (!field) l->focused_field = 0;
  // These tell the next frame where to put the terminal cursor.
  s.focus_layer = l;
  s.focus = field ? Focus::Field : (l->button(button) ? Focus::Button : Focus::None);
  s.focus_handle = field ? field->handle : button;

  Button* pressed = nullptr;
  int pressed_state = 0;
  EditField* pressed_field = nullptr;
  for (;;) {
    // Drawing done since the last wait reaches the screen before blocking.
    flush();
    const InputEvent ev = terminal_.wait_event();
    switch (ev.type) {
      case InputEvent::Type::Terminate: throw TerminateRequested{};
      case InputEvent::Type::Key: {
        if (field && edit_key(*this, *field, ev.key)) {
          draw_field(*l, *field);
          continue;
        }
        if (Button* b = l->button_for_key(ev.key)) {
          // A push button held down by the mouse gets its state back before an Alt-letter key
          // fires another button.
          if (pressed && pressed->type == kPushButton) {
            pressed->state = pressed_state;
            draw_button(*l, *pressed);
          }
          s.last_kind = kEventButton;
          s.last_button = b->handle;
          return kEventButton;
        }
        const int kind = event_of_key(ev.key);
        if (kind == kEventNone) continue;
        s.last_kind = kind;
        return kind;
      }
      case InputEvent::Type::MouseDown:
        pressed = nullptr;
        pressed_field = nullptr;
        // Clicks landing on a layer above this window are ignored.
        if (s.topmost_at(ev.row, ev.col) != l) continue;
        if (Button* b = l->button_at(ev.row, ev.col)) {
          pressed = b;
          pressed_state = b->state;
          // A push button shows pressed until release; its earlier state is kept to restore it.
          if (b->type == kPushButton) {
            b->state = kButtonPressed;
            draw_button(*l, *b);
          }
        } else {
          pressed_field = l->field_at(ev.row, ev.col);
        }
        continue;
      case InputEvent::Type::MouseUp: {
        if (pressed) {
          Button* b = pressed;
          pressed = nullptr;
          if (b->type == kPushButton) {
            b->state = pressed_state;
            draw_button(*l, *b);
          }
          // The press fires only if released over the same button; releasing elsewhere cancels it.
          if (s.topmost_at(ev.row, ev.col) == l && l->button_at(ev.row, ev.col) == b) {
            s.last_kind = kEventButton;
            s.last_button = b->handle;
            return kEventButton;
          }
          continue;
        }
        // A field fires only when the press and the release hit the same field, including the box
        // drawn around it.
        if (pressed_field && s.topmost_at(ev.row, ev.col) == l && l->field_at(ev.row, ev.col) == pressed_field) {
          EditField* f = pressed_field;
          pressed_field = nullptr;
          // The caret goes where the click was, within the text.
          const int cell = std::clamp(ev.col - l->screen_col(f->col), 0, f->width - 1);
          const int at = f->scroll + cell - field_view(*f).lead;
          f->caret = std::clamp(at, 0, static_cast<int>(f->text.size()));
          keep_caret_visible(*f);
          draw_field(*l, *f);
          l->focused_field = f->handle;
          s.last_kind = kEventEditClicked;
          s.last_field = f->handle;
          return kEventEditClicked;
        }
        pressed_field = nullptr;
        continue;
      }
      case InputEvent::Type::WheelUp:
      // Wheel events never end the wait.
      case InputEvent::Type::WheelDown: continue;
    }
  }
}

int Toolbox::last_dialog_event(int op) const {
  // 0 is the event kind, 1 the button handle, 2 the edit field handle; any other op gives 0.
  switch (op) {
    case 0: return impl_->last_kind;
    case 1: return impl_->last_button;
    case 2: return impl_->last_field;
    default: return 0;
  }
}

}  // namespace brax
