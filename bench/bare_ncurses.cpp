// The yardstick for start-up: initialise, mouse and colour on, one line.
#include <ncursesw/curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED, nullptr);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLUE);
  attron(COLOR_PAIR(1));
  mvaddstr(0, 0, "Monochrome");
  refresh();
  getch();
  endwin();
  return 0;
}
