#pragma once
// A terminal that plays a script of keys and clicks and keeps every frame,
// so a test can drive a screen and read its cells, beeps and cursor.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "terminal/terminal.h"

namespace brax {

// Thrown when a screen waits for input after the script has run out. Not a
// std::exception, so no screen's error handling can swallow it.
struct ScriptExhausted {};

class ScriptedTerminal : public Terminal {
 public:
  // Script building; each returns *this for chaining.
  ScriptedTerminal& key(int k);
  ScriptedTerminal& keys(std::initializer_list<int> ks);
  ScriptedTerminal& type(std::string_view text);  // bytes, each a typed character
  ScriptedTerminal& press(int row, int col);
  ScriptedTerminal& release(int row, int col);
  ScriptedTerminal& click(int row, int col);
  // Clicks the first place `text` shows on screen when the step is reached
  // (its first character, or `offset` cells further).
  ScriptedTerminal& click_on(std::string text, int offset = 0);
  ScriptedTerminal& wheel(bool up, int row, int col);
  ScriptedTerminal& terminate();
  // Runs `check` when the step is reached, on the screen as it is then.
  ScriptedTerminal& then(std::function<void()> check);
  // No input comes: the timed wait that reaches this step runs out, after
  // sleeping its whole length. An untimed wait reaching it is a script error.
  ScriptedTerminal& idle();

  // Every timed wait so far: the length asked for and whether input ended it.
  struct TimedWait {
    std::chrono::milliseconds limit;
    bool ended_by_input;
  };
  const std::vector<TimedWait>& timed_waits() const { return timed_waits_; }

  // Inspection.
  const Grid& screen() const { return screen_; }
  CursorPlace cursor() const { return cursor_; }
  int beeps() const { return beeps_; }
  int frames() const { return frames_; }
  bool suspended() const { return suspended_; }
  bool script_done() const { return steps_.empty() && pending_.empty(); }
  // Steps of the script not yet reached (a click counts as its two events).
  std::size_t steps_left() const { return steps_.size() + pending_.size(); }
  std::string text(int row, int col, int len) const { return screen_.text(row, col, len); }
  std::string row_text(int row) const { return screen_.row_text(row); }
  // The underlined characters (access letters) of a cell range, in order.
  std::string underlined(int row, int col, int len) const { return screen_.underlined(row, col, len); }
  // (row, col) of the first occurrence of `text`, or (0, 0).
  std::pair<int, int> find(std::string_view text) const;
  bool shows(std::string_view text) const { return find(text).first != 0; }

  void present(const Grid& frame, CursorPlace cursor) override;
  InputEvent wait_event() override;
  std::optional<InputEvent> wait_event_for(std::chrono::milliseconds limit) override;
  void beep() override { ++beeps_; }
  bool underline_shows() const override { return underline_shows_; }
  // Plays a terminal that cannot underline coloured text.
  void set_underline_shows(bool shows) { underline_shows_ = shows; }
  void suspend() override { suspended_ = true; }

 private:
  struct ClickText {
    std::string text;
    int offset;
  };
  struct Idle {};
  using Step = std::variant<InputEvent, std::function<void()>, ClickText, Idle>;
  // The next input event, or nothing at an idle step when `timed`.
  std::optional<InputEvent> next(bool timed);
  std::deque<Step> steps_;
  std::deque<InputEvent> pending_;
  Grid screen_;
  CursorPlace cursor_;
  std::vector<TimedWait> timed_waits_;
  int beeps_ = 0;
  int frames_ = 0;
  bool suspended_ = false;
  bool underline_shows_ = true;
};

}  // namespace brax
