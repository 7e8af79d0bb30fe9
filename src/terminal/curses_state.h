#pragma once
// Inside the ncurses back end: what its three files share (signals and
// suspend, drawing, input and set-up). Only they include this header.
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "common/cp437.h"
#include "terminal/curses_terminal.h"
#include "terminal/key_decoder.h"

namespace brax {
namespace curses_internal {

// Signal plumbing must be reachable from handlers; these are the only
// process-wide values of the program, written at start-up.
extern int g_signal_pipe[2];
extern int g_out_fd;
extern struct termios g_saved_termios;
extern bool g_have_saved_termios;
// What gives the terminal back: mouse reporting off, keypad mode, colours,
// cursor and alternate screen as terminfo names them.
extern char g_restore[512];
extern std::size_t g_restore_len;
extern volatile sig_atomic_t g_terminating_signal;

// Asking the program to end: it unwinds, closes its files, restores the
// terminal and then dies of the same signal.
inline constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,    SIGSTKFLT};
// Faults and limits: nothing can be trusted to unwind, so the handler
// restores the terminal itself before dying.
inline constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP, SIGXCPU, SIGXFSZ};
// What Ctrl+C, Ctrl+\ and Ctrl+Z send while the terminal is not in raw
// mode: between the two programs of a hand-over and while one ends.
inline constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT, SIGTSTP};

inline constexpr char kMouseOn[] = "\033[?1000h\033[?1006h";
inline constexpr char kMouseOff[] = "\033[?1006l\033[?1015l\033[?1003l\033[?1002l\033[?1000l";

// Signals and suspend (curses_signals.cpp).
sigset_t waiting_signals();
void set_disposition(int sig, void (*handler)(int));
void write_all(int fd, const char* p, std::size_t n);
void restore_terminal_now();
void on_ending_signal(int sig);
void on_notice_signal(int sig);
void on_fatal_signal(int sig);

// Drawing (curses_drawing.cpp).
bool underline_shows_here(bool colors);
// Palette number -> curses colour.
inline constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Input and set-up (curses_input.cpp).
void append_capability(std::string& out, const char* name);
std::string terminal_type_problem();
bool can_move_cursor();
void note_how_to_restore();
// Whether GNU screen stands between the program and the user: the nearest
// terminal multiplexer among the program's ancestors, else screen's STY.
bool behind_gnu_screen();

}  // namespace curses_internal

using namespace curses_internal;

struct CursesTerminal::State {
  int in_fd = STDIN_FILENO, out_fd = STDOUT_FILENO;
  FILE* in_file = nullptr;
  FILE* out_file = nullptr;
  bool own_files = false;
  SCREEN* screen = nullptr;
  bool utf8 = false;
  bool colors = false;
  bool bright = false;  // 16 colours available
  bool underline_shows = true;
  std::map<int, short> pairs;
  short next_pair = 1;
  Grid shown;           // what the terminal shows now
  bool shown_valid = false;
  Grid last_frame;
  CursorPlace last_cursor;
  bool have_frame = false;
  bool suspended = false;
  bool too_small = false;
  bool input_ended = false;
  // Mouse reporting is asked for. Not behind GNU screen: while an
  // application has the mouse on, screen holds a lone Esc back until the
  // next key arrives, and the two then read as Alt+that key.
  bool mouse = true;
  KeyDecoder decoder;
  std::chrono::steady_clock::time_point sequence_deadline;
  std::deque<InputEvent> pending;
  // Input that came while the terminal was too small. A terminal that grows
  // can tell the program a while after the keys typed with it have come
  // (tmux holds a pane's new size back up to a quarter of a second after the
  // one before), so what came in that while before it fits goes on; older
  // input is dropped.
  std::deque<InputEvent> held_while_small;
  std::chrono::steady_clock::time_point held_since;
  static constexpr std::chrono::milliseconds kHeldAsItGrows{400};
  std::map<int, struct sigaction> old_actions;

  attr_t attr_for(const Cell& c, short& pair);
  void draw_cell(int row, int col, const Cell& c);
  void repaint(bool full);
  bool check_size();
  void follow_size();
  void accept(const std::vector<InputEvent>& events);
  void mouse_reporting(bool on) const {
    if (on && mouse) write_all(out_fd, kMouseOn, sizeof kMouseOn - 1);
    else write_all(out_fd, kMouseOff, sizeof kMouseOff - 1);
  }
  void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction sa {}, old {};
    sa.sa_handler = handler;
    sa.sa_flags = SA_RESTART;  // file and printer I/O carry on; the wait's poll still wakes
    sigemptyset(&sa.sa_mask);
    if (sigaction(sig, &sa, &old) == 0) old_actions.emplace(sig, old);  // the first one is the original
  }
  // Every signal the terminal takes, with its handler.
  template <class F>
  static void each_signal(F take) {
    for (int sig : kEndingSignals) take(sig, on_ending_signal);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig, on_ending_signal);
    for (int sig : kFatalSignals) take(sig, on_fatal_signal);
    take(SIGWINCH, on_notice_signal);
    take(SIGTSTP, on_notice_signal);
    take(SIGCONT, on_notice_signal);
    // A printer or pipe that goes away is an error to report, not a death.
    take(SIGPIPE, SIG_IGN);
  }
  static bool is_keyboard_signal(int sig) {
    return std::find(std::begin(kKeyboardSignals), std::end(kKeyboardSignals), sig) != std::end(kKeyboardSignals);
  }
  void take_signals_before_curses();
  void take_signals();
  void hand_over_signals();
  void take_input(const char* bytes, std::size_t n);
  void take_typeahead();
  void take_notices();
  void give_back();
  void set_up_again();
  void stop_for_shell();
};

}  // namespace brax
