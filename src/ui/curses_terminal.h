#pragma once
// The real terminal, through ncursesw: code page 437 glyphs as Unicode (or
// the terminal's own line set outside UTF-8), 16 colours where the terminal
// has them, xterm mouse, and input that blocks without spinning.
#include <memory>

#include "ui/terminal.h"

namespace brax {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Grid& frame, CursorPlace cursor) override;
  InputEvent wait_event() override;
  void beep() override;
  void suspend() override;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// Restores the terminal if the program dies on a fatal signal; installed once
// by CursesTerminal and safe to call from a signal handler.
void restore_terminal_on_crash();

}  // namespace brax
