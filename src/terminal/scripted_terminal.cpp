/*
 * Builds a queue of script steps and plays them back as input. Each wait takes steps in order,
 * running checks against the last presented frame, until one of them gives an event. A text click
 * is looked up on screen only when its step is reached. It becomes a press returned at once and a
 * release held in pending_, which every later wait hands out before it reads the script again.
 */
#include "terminal/scripted_terminal.h"

#include <thread>

namespace brax {

ScriptedTerminal& ScriptedTerminal::key(int k) {
  steps_.push_back(InputEvent{InputEvent::Type::Key, k, 0, 0});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::keys(std::initializer_list<int> ks) {
  for (int k : ks) key(k);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (unsigned char c : text) key(c);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::press(int row, int col) {
  steps_.push_back(InputEvent{InputEvent::Type::MouseDown, kKeyNone, row, col});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::release(int row, int col) {
  steps_.push_back(InputEvent{InputEvent::Type::MouseUp, kKeyNone, row, col});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::click(int row, int col) { return press(row, col).release(row, col); }

ScriptedTerminal& ScriptedTerminal::click_on(std::string text, int offset) {
  steps_.push_back(ClickText{std::move(text), offset});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::wheel(bool up, int row, int col) {
  steps_.push_back(InputEvent{up ? InputEvent::Type::WheelUp : InputEvent::Type::WheelDown, kKeyNone, row, col});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::terminate() {
  steps_.push_back(InputEvent{InputEvent::Type::Terminate, kKeyNone, 0, 0});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::then(std::function<void()> check) {
  steps_.push_back(std::move(check));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::idle() {
  steps_.push_back(Idle{});
  return *this;
}

std::pair<int, int> ScriptedTerminal::find(std::string_view text) const {
  // string find matches an empty text at row 1 column 1, so an empty text counts as not found.
  if (text.empty()) return {0, 0};
  for (int r = 1; r <= kScreenRows; ++r) {
    const std::string row = screen_.row_text(r);
    const auto pos = row.find(text);
    if (pos != std::string::npos) return {r, static_cast<int>(pos) + 1};
  }
  return {0, 0};
}

void ScriptedTerminal::present(const Grid& frame, CursorPlace cursor) {
  screen_ = frame;
  cursor_ = cursor;
  // Presenting clears the mark that suspend set, so suspended() reports only a suspend that no
  // frame has followed yet.
  suspended_ = false;
  ++frames_;
}

InputEvent ScriptedTerminal::wait_event() { return *next(false); }

std::optional<InputEvent> ScriptedTerminal::wait_event_for(std::chrono::milliseconds limit) {
  std::optional<InputEvent> ev = next(true);
  timed_waits_.push_back({limit, ev.has_value()});
  // An idle step sleeps the whole limit, as a quiet real terminal would, so code that times its
  // waits sees that time pass.
  if (!ev) std::this_thread::sleep_for(limit);
  return ev;
}

std::optional<InputEvent> ScriptedTerminal::next(bool timed) {
  // Checks are run and passed over, so one wait goes on until it reaches an event, an idle step or
  // the end of the script.
  for (;;) {
    if (!pending_.empty()) {
      InputEvent ev = pending_.front();
      pending_.pop_front();
      return ev;
    }
    if (steps_.empty()) throw ScriptExhausted();
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (auto* ev = std::get_if<InputEvent>(&step)) return *ev;
    if (auto* check = std::get_if<std::function<void()>>(&step)) {
      (*check)();
      continue;
    }
    if (std::holds_alternative<Idle>(step)) {
      // On a real terminal an untimed wait with no input would block for good, so reaching idle
      // here is reported as a script error.
      if (!timed) throw std::runtime_error("idle: the screen waits for input without a time limit");
      return std::nullopt;
    }
    const auto& ct = std::get<ClickText>(step);
    const auto [row, col] = find(ct.text);
    if (row == 0) throw std::runtime_error("click_on: \"" + ct.text + "\" is not on screen");
    // With offset 2 on text found at column 10, both events land on column 12; the release comes
    // out on the very next wait.
    pending_.push_back(InputEvent{InputEvent::Type::MouseUp, kKeyNone, row, col + ct.offset});
    return InputEvent{InputEvent::Type::MouseDown, kKeyNone, row, col + ct.offset};
  }
}

}  // namespace brax
