// The manual viewer.
#include <cstdio>
#include <exception>

#include "app/app.h"
#include "ui/curses_terminal.h"

int main() {
  using namespace brax;
  try {
    CursesTerminal terminal;
    Toolbox toolbox(terminal);
    toolbox.screen_color(kWhite, kBlack);
    toolbox.screen_clear();
    toolbox.flush();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kovel: %s\n", e.what());
    return 1;
  }
  return 0;
}
