#pragma once
// The real terminal, through ncursesw for output: code page 437 glyphs as
// Unicode (or the terminal's own line set outside UTF-8), 16 colours where
// the terminal has them (a visible choice where it has 8). Input is read
// raw and decoded by KeyDecoder, xterm mouse reports included; waiting
// blocks without spinning. Every terminating signal gives the terminal back.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "terminal/terminal.h"

namespace brax {

class CursesTerminal : public Terminal {
 public:
  // Takes the terminal with keys on `in_fd` and the screen on `out_fd`.
  // Throws std::runtime_error with a one-line reason when there is no
  // terminal that can show a full screen (TERM unset, unknown or dumb).
  explicit CursesTerminal(int in_fd = 0, int out_fd = 1);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Grid& frame, CursorPlace cursor) override;
  InputEvent wait_event() override;
  std::optional<InputEvent> wait_event_for(std::chrono::milliseconds limit) override;
  void beep() override;
  bool underline_shows() const override;
  void suspend() override;

  // True once the input has ended (end of file, or the terminal is gone);
  // every wait then answers Terminate.
  bool input_ended() const;

  struct State;

 private:
  std::unique_ptr<State> s_;
  // Both waits: `limit` < 0 waits for as long as it takes.
  std::optional<InputEvent> wait(std::chrono::milliseconds limit);
};

// The terminating signal the program was sent, or 0. Once set, every wait
// answers Terminate so the program unwinds.
int terminating_signal();

// Ends the process as killed by `sig` (its default action), for the shell
// to see; call it after the terminal is given back.
[[noreturn]] void die_of_signal(int sig);

// How a cell's colours (palette numbers) show on a terminal with `colors`
// colours: 16 keep them; 8 fold bright into bold and never put text in its
// background's colour; none show light grounds reversed.
struct CellLook {
  int fg = 0, bg = 0;  // palette numbers the terminal can show
  bool bold = false, dim = false, reverse = false;
  bool operator==(const CellLook&) const = default;
};
CellLook cell_look(int fg, int bg, int colors);

// The notice shown while the terminal is smaller than 80 x 25, as lines
// that fit `cols` x `rows`.
std::vector<std::string> too_small_notice(int cols, int rows);

}  // namespace brax
