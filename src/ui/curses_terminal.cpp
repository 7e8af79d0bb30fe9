/*
 * Drives a real terminal through ncursesw: each frame from present() is kept and drawn only where
 * it differs from what the screen shows, and curses input is turned into InputEvents by
 * translate(). Termination signals only write a byte into a non-blocking pipe, which wait_event()
 * polls next to stdin and reports as a Terminate event; fatal signals restore the terminal and
 * re-raise. The constructor must run first, since it saves the tty modes, installs the handlers
 * and starts curses. suspend() hands the screen back, and the next present() repaints it in full.
 */
#include "ui/curses_terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <clocale>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "ui/cp437.h"

namespace brax {
namespace {

// Signal plumbing must be reachable from handlers; these are the only
// process-wide values of the program and are written once at start-up.
int g_signal_pipe[2] = {-1, -1};
// The tty modes from before curses changed them, saved in the constructor; the flag stays false
// when stdin has none, and then nothing is restored.
struct termios g_saved_termios;
bool g_have_saved_termios = false;

// One write to the pipe is all it does, with errno kept so the interrupted code sees no change;
// wait_event drains the pipe and returns Terminate.
void on_terminate_signal(int) {
  const int saved = errno;
  const char byte = 1;
  if (g_signal_pipe[1] >= 0) (void)!::write(g_signal_pipe[1], &byte, 1);
  errno = saved;
}

// Puts the terminal back, then lets the signal end the process with its default action, so the
// exit status is the usual one for that signal.
void on_fatal_signal(int sig) {
  restore_terminal_on_crash();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Palette number -> curses colour.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

// Raw escape sequences turn off the xterm mouse modes, reset attributes, show the cursor and leave
// the alternate screen; only write and tcsetattr are used, which a signal handler may call where
// curses may not.
void restore_terminal_on_crash() {
  static const char reset[] = "\033[?1000l\033[?1002l\033[?1006l\033[0m\033[?25h\033[?1049l\r\n";
  (void)!::write(STDOUT_FILENO, reset, sizeof reset - 1);
  if (g_have_saved_termios) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
}

struct CursesTerminal::State {
  SCREEN* screen = nullptr;
  bool utf8 = false;
  bool colors = false;
  bool bright = false;  // 16 colours available
  // Colour pairs keyed by cf * 16 + cb, so each foreground and background combination gets one
  // pair, made on first use.
  std::map<int, short> pairs;
  short next_pair = 1;
  Grid shown;           // what the terminal shows now
  bool shown_valid = false;
  Grid last_frame;
  CursorPlace last_cursor;
  bool have_frame = false;
  bool suspended = false;
  bool too_small = false;
  std::deque<InputEvent> pending;
  mmask_t pressed_buttons = 0;

  attr_t attr_for(const Cell& c, short& pair);
  void draw_cell(int row, int col, const Cell& c);
  void repaint(bool full);
  bool check_size();
  bool translate(int rc, wint_t ch, InputEvent& out);
};

// Returns the attributes and sets pair, 0 when no pair is used. Palette numbers 0 to 7 go through
// kCursesColor and 8 to 15 are their bright forms: with 16 colours the curses number is raised by
// 8, otherwise bright text is bold. Once all pairs are in use, a new combination shows reversed in
// the default pair.
attr_t CursesTerminal::State::attr_for(const Cell& c, short& pair) {
  const int fg = c.fg & 15, bg = c.bg & 15;
  attr_t attr = A_NORMAL;
  pair = 0;
  if (!colors) {
    // No colours: light backgrounds show reversed, bright text bold.
    if (bg == kLightGray || bg >= 8) attr |= A_REVERSE;
    if (fg >= 8 && fg != kDarkGray) attr |= A_BOLD;
    if (fg == kDarkGray) attr |= A_DIM;
    return attr;
  }
  short cf = kCursesColor[fg & 7], cb = kCursesColor[bg & 7];
  if (bright) {
    if (fg >= 8) cf = static_cast<short>(cf + 8);
    if (bg >= 8) cb = static_cast<short>(cb + 8);
  } else if (fg >= 8) {
    attr |= A_BOLD;
  }
  const int key = cf * 16 + cb;
  auto it = pairs.find(key);
  if (it == pairs.end()) {
    if (next_pair < COLOR_PAIRS) {
      init_pair(next_pair, cf, cb);
      it = pairs.emplace(key, next_pair++).first;
    } else {
      return attr | A_REVERSE;
    }
  }
  pair = it->second;
  return attr;
}

// Rows and columns are 1-based here and 0-based in curses. Under UTF-8 each code page 437 byte is
// drawn as its Unicode glyph and byte 0 as a blank; otherwise line glyphs use the terminal's line
// set, printable ASCII stays, and any other byte shows as ?.
void CursesTerminal::State::draw_cell(int row, int col, const Cell& c) {
  short pair = 0;
  const attr_t attr = attr_for(c, pair) | (c.underline ? A_UNDERLINE : A_NORMAL);
  const std::uint8_t byte = c.ch;
  if (utf8) {
    wchar_t wc[2] = {static_cast<wchar_t>(byte == 0 ? U' ' : cp437_to_unicode(byte)), 0};
    if (byte < 32 && byte != 0) wc[0] = static_cast<wchar_t>(cp437_to_unicode(byte));
    cchar_t cc;
    setcchar(&cc, wc, attr, pair, nullptr);
    mvadd_wch(row - 1, col - 1, &cc);
    return;
  }
  chtype ch;
  switch (byte) {
    case glyph::kH1: case glyph::kH2: ch = ACS_HLINE; break;
    case glyph::kV1: case glyph::kV2: ch = ACS_VLINE; break;
    case glyph::kTL1: case glyph::kTL2: ch = ACS_ULCORNER; break;
    case glyph::kTR1: case glyph::kTR2: ch = ACS_URCORNER; break;
    case glyph::kBL1: case glyph::kBL2: ch = ACS_LLCORNER; break;
    case glyph::kBR1: case glyph::kBR2: ch = ACS_LRCORNER; break;
    case glyph::kTeeLeft1: case glyph::kTeeLeft21: ch = ACS_LTEE; break;
    case glyph::kTeeRight1: case glyph::kTeeRight21: ch = ACS_RTEE; break;
    case glyph::kUp: ch = ACS_UARROW; break;
    case glyph::kDown: ch = ACS_DARROW; break;
    case glyph::kCheck: ch = 'v'; break;
    default: ch = (byte >= 32 && byte < 127) ? byte : (byte == 0 ? ' ' : '?'); break;
  }
  mvaddch(row - 1, col - 1, ch | attr | static_cast<chtype>(COLOR_PAIR(pair)));
}

bool CursesTerminal::State::check_size() {
  too_small = LINES < kScreenRows || COLS < kScreenCols;
  return !too_small;
}

// A full repaint, or one while shown is not valid, clears the screen and makes curses resend all
// of it; otherwise only cells that differ from shown are drawn. Without a cursor, it is hidden and
// parked in the last cell.
void CursesTerminal::State::repaint(bool full) {
  // A terminal below the screen size gets only a message; shown_valid goes false, so the first
  // repaint that fits again is full.
  if (!check_size()) {
    erase();
    const std::string msg = "BRAX needs a terminal of 80 x 25; this one is " + std::to_string(COLS) + " x " +
                            std::to_string(LINES) + ".";
    mvaddnstr(0, 0, msg.c_str(), COLS);
    curs_set(0);
    refresh();
    shown_valid = false;
    return;
  }
  if (full || !shown_valid) {
    erase();
    clearok(curscr, TRUE);
  }
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      const Cell& cell = last_frame.at(r, c);
      if (!full && shown_valid && shown.at(r, c) == cell) continue;
      draw_cell(r, c, cell);
    }
  shown = last_frame;
  shown_valid = true;
  if (last_cursor.row > 0) {
    curs_set(1);
    move(last_cursor.row - 1, last_cursor.col - 1);
  } else {
    curs_set(0);
    move(kScreenRows - 1, kScreenCols - 1);
  }
  refresh();
}

// Returns false for input to drop. Codes 9, 10 and 13, 8 and 127 become Tab, Enter and Backspace;
// other codes 1 to 26 become Ctrl+letters, so 3 gives kKeyCtrlA + 2; characters from 32 up become
// their code page 437 byte, or kKeyUntypable when there is none.
bool CursesTerminal::State::translate(int rc, wint_t ch, InputEvent& out) {
  out = InputEvent{};
  if (rc == KEY_CODE_YES) {
    switch (ch) {
      case KEY_UP: out.key = kKeyUp; return true;
      case KEY_DOWN: out.key = kKeyDown; return true;
      case KEY_LEFT: out.key = kKeyLeft; return true;
      case KEY_RIGHT: out.key = kKeyRight; return true;
      case KEY_HOME: out.key = kKeyHome; return true;
      case KEY_END: out.key = kKeyEnd; return true;
      case KEY_PPAGE: out.key = kKeyPgUp; return true;
      case KEY_NPAGE: out.key = kKeyPgDn; return true;
      case KEY_BTAB: out.key = kKeyBackTab; return true;
      case KEY_BACKSPACE: out.key = kKeyBackspace; return true;
      case KEY_DC: out.key = kKeyDelete; return true;
      case KEY_IC: out.key = kKeyInsert; return true;
      case KEY_ENTER: out.key = kKeyEnter; return true;
      case KEY_MOUSE: {
        MEVENT me;
        if (getmouse(&me) != OK) return false;
        out.row = me.y + 1;
        out.col = me.x + 1;
        if (me.bstate & BUTTON1_PRESSED) {
          out.type = InputEvent::Type::MouseDown;
          return true;
        }
        if (me.bstate & (BUTTON1_RELEASED | BUTTON1_CLICKED)) {
          out.type = InputEvent::Type::MouseUp;
          // The release is queued and the press returned, so wait_event hands out press, then
          // release.
          if (me.bstate & BUTTON1_CLICKED) {
            // Some terminals report a click only: deliver it as press + release.
            pending.push_back(out);
            out.type = InputEvent::Type::MouseDown;
          }
          return true;
        }
        if (me.bstate & BUTTON4_PRESSED) {
          out.type = InputEvent::Type::WheelUp;
          return true;
        }
#ifdef BUTTON5_PRESSED
        if (me.bstate & BUTTON5_PRESSED) {
          out.type = InputEvent::Type::WheelDown;
          return true;
        }
#endif
        return false;
      }
      default:
        if (ch >= KEY_F(1) && ch <= KEY_F(12)) {
          out.key = key_f(static_cast<int>(ch - KEY_F(1)) + 1);
          return true;
        }
        return false;  // unknown keys are ignored
    }
  }
  switch (ch) {
    case 9: out.key = kKeyTab; return true;
    case 13:
    case 10: out.key = kKeyEnter; return true;
    case 8:
    case 127: out.key = kKeyBackspace; return true;
    default: break;
  }
  if (ch < 32) {
    if (ch >= 1 && ch <= 26) {
      out.key = kKeyCtrlA + static_cast<int>(ch) - 1;
      return true;
    }
    return false;
  }
  const auto byte = unicode_to_cp437(static_cast<char32_t>(ch));
  out.key = byte ? static_cast<int>(*byte) : static_cast<int>(kKeyUntypable);
  return true;
}

CursesTerminal::CursesTerminal() : s_(std::make_unique<State>()) {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  s_->utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);

  if (::tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_have_saved_termios = true;
  // The pipe is made once per process and is non-blocking, so a handler's write never blocks and
  // the drain loop stops when it is empty; if it cannot be made, these signals are caught but
  // never reported.
  if (g_signal_pipe[0] < 0 && ::pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_signal_pipe[0] = g_signal_pipe[1] = -1;
  }
  struct sigaction sa {};
  sa.sa_handler = on_terminate_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGQUIT, &sa, nullptr);
  // A printer or pipe that goes away is an error to report, not a death.
  ::signal(SIGPIPE, SIG_IGN);
  struct sigaction fatal {};
  fatal.sa_handler = on_fatal_signal;
  sigemptyset(&fatal.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &fatal, nullptr);

  set_escdelay(25);
  s_->screen = newterm(nullptr, stdout, stdin);
  if (!s_->screen) throw std::runtime_error("cannot start the terminal (is TERM set?)");
  set_term(s_->screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  curs_set(0);
  leaveok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    s_->colors = true;
    s_->bright = COLORS >= 16;
  }
  // With no click interval, curses reports press and release separately and at once, which is what
  // MouseDown and MouseUp need.
  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED
#ifdef BUTTON5_PRESSED
                | BUTTON5_PRESSED
#endif
            ,
            nullptr);
}

CursesTerminal::~CursesTerminal() {
  if (s_->screen) {
    mousemask(0, nullptr);
    if (!isendwin()) endwin();
    delscreen(s_->screen);
  }
  if (g_have_saved_termios) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
}

void CursesTerminal::present(const Grid& frame, CursorPlace cursor) {
  // After suspend the shell's output is on the screen, so mouse reporting is turned on again and
  // the repaint is full.
  const bool resume = s_->suspended;
  s_->suspended = false;
  if (resume)
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED
#ifdef BUTTON5_PRESSED
                  | BUTTON5_PRESSED
#endif
              ,
              nullptr);
  s_->last_frame = frame;
  s_->last_cursor = cursor;
  s_->have_frame = true;
  s_->repaint(resume);
}

// Queued events come first. Otherwise it reads without waiting, and only when curses has nothing
// buffered does it sleep in poll on stdin and the signal pipe with no timeout.
InputEvent CursesTerminal::wait_event() {
  for (;;) {
    if (!s_->pending.empty()) {
      InputEvent ev = s_->pending.front();
      s_->pending.pop_front();
      return ev;
    }
    // Drain what curses has buffered before sleeping in poll().
    timeout(0);
    wint_t ch = 0;
    int rc = get_wch(&ch);
    if (rc == ERR) {
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_signal_pipe[0], POLLIN, 0}};
      const int n = ::poll(fds, g_signal_pipe[0] >= 0 ? 2 : 1, -1);
      if (n < 0 && errno != EINTR) throw std::runtime_error("poll failed");
      // A signal byte, or stdin hung up or failing with nothing to read, gives Terminate; EINTR
      // and ready input go round the loop.
      if (n > 0 && (fds[1].revents & POLLIN)) {
        char buf[16];
        while (::read(g_signal_pipe[0], buf, sizeof buf) > 0) {
        }
        return InputEvent{InputEvent::Type::Terminate, kKeyNone, 0, 0};
      }
      if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN))
        return InputEvent{InputEvent::Type::Terminate, kKeyNone, 0, 0};
      continue;  // input is ready (or a resize arrived): read it
    }
    if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
      s_->repaint(true);
      continue;
    }
    InputEvent ev;
    if (rc == OK && ch == 27) {
      // Esc alone, or Alt+key sent as Esc and the key.
      wint_t next = 0;
      // Still in timeout(0) mode, so only input already arrived is read: nothing means a lone Esc,
      // a letter means Alt+letter, and anything else is queued after the Esc.
      const int rc2 = get_wch(&next);
      if (rc2 == ERR) {
        ev.key = kKeyEsc;
      } else if (rc2 == OK && next < 128 && std::isalpha(static_cast<int>(next))) {
        ev.key = key_alt(static_cast<char>(next));
      } else {
        InputEvent after;
        if (s_->translate(rc2, next, after)) s_->pending.push_back(after);
        ev.key = kKeyEsc;
      }
    } else if (!s_->translate(rc, ch, ev)) {
      continue;
    }
    if (s_->too_small && ev.type != InputEvent::Type::Terminate) continue;  // nothing visible to act on
    return ev;
  }
}

void CursesTerminal::beep() { ::beep(); }

void CursesTerminal::suspend() {
  if (!s_->suspended) {
    mousemask(0, nullptr);
    endwin();
    s_->suspended = true;
  }
}

}  // namespace brax
