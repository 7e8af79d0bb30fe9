#include "terminal/curses_terminal.h"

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
#include "terminal/key_decoder.h"

namespace brax {
namespace {

// Signal plumbing must be reachable from handlers; these are the only
// process-wide values of the program, written at start-up.
int g_signal_pipe[2] = {-1, -1};
int g_out_fd = STDOUT_FILENO;
struct termios g_saved_termios;
bool g_have_saved_termios = false;
// What gives the terminal back: mouse reporting off, keypad mode, colours,
// cursor and alternate screen as terminfo names them.
char g_restore[512];
std::size_t g_restore_len = 0;
volatile sig_atomic_t g_terminating_signal = 0;

// Asking the program to end: it unwinds, closes its files, restores the
// terminal and then dies of the same signal.
const int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,    SIGSTKFLT};
// Faults and limits: nothing can be trusted to unwind, so the handler
// restores the terminal itself before dying.
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP, SIGXCPU, SIGXFSZ};
// What Ctrl+C, Ctrl+\ and Ctrl+Z send while the terminal is not in raw
// mode: between the two programs of a hand-over and while one ends.
const int kKeyboardSignals[] = {SIGINT, SIGQUIT, SIGTSTP};

// The signals a program's handlers take that may wait for them, blocked
// and pending, through a hand-over (pending signals survive the exec).
sigset_t waiting_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEndingSignals) sigaddset(&set, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&set, sig);
  sigaddset(&set, SIGWINCH);
  sigaddset(&set, SIGCONT);
  // Blocked, an ignored signal would stay pending (Linux) and reach the
  // next program's handler after all.
  for (int sig : kKeyboardSignals) sigdelset(&set, sig);
  return set;
}

void set_disposition(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

constexpr char kMouseOn[] = "\033[?1000h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1015l\033[?1003l\033[?1002l\033[?1000l";

void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void restore_terminal_now() {
  const int saved = errno;
  write_all(g_out_fd, g_restore, g_restore_len);
  if (g_have_saved_termios) ::tcsetattr(g_out_fd, TCSANOW, &g_saved_termios);
  errno = saved;
}

void on_ending_signal(int sig) {
  const int saved = errno;
  if (g_terminating_signal == 0) g_terminating_signal = sig;
  const char byte = static_cast<char>(sig);
  if (g_signal_pipe[1] >= 0) (void)!::write(g_signal_pipe[1], &byte, 1);
  errno = saved;
}

// Resize, stop and continue: the wait acts on them.
void on_notice_signal(int sig) {
  const int saved = errno;
  const char byte = static_cast<char>(sig);
  if (g_signal_pipe[1] >= 0) (void)!::write(g_signal_pipe[1], &byte, 1);
  errno = saved;
}

void on_fatal_signal(int sig) {
  restore_terminal_now();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void append_capability(std::string& out, const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s && s != reinterpret_cast<const char*>(-1)) out += s;
}

// Checks TERM before curses takes the screen, and notes how to give the
// terminal back from a signal handler.
void check_terminal_type(int out_fd) {
  int err = 0;
  if (setupterm(nullptr, out_fd, &err) != OK) throw std::runtime_error("cannot start the terminal (is TERM set?)");
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool can_move = cup && cup != reinterpret_cast<const char*>(-1) && tigetflag(const_cast<char*>("hc")) <= 0;
  // CAN first: it ends any sequence the handler may have cut in half.
  std::string restore = std::string("\030") + kMouseOff;
  append_capability(restore, "rmkx");
  append_capability(restore, "sgr0");
  append_capability(restore, "cnorm");
  append_capability(restore, "rmcup");
  del_curterm(cur_term);
  if (!can_move) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("this terminal (TERM=") + (term ? term : "") +
                             ") cannot move the cursor");
  }
  g_restore_len = std::min(restore.size(), sizeof g_restore);
  std::memcpy(g_restore, restore.data(), g_restore_len);
}

// No underline at all, or none with colours (no_color_video names it, as
// on the Linux console): an underlined cell would look like any other.
bool underline_shows_here(bool colors) {
  const char* smul = tigetstr(const_cast<char*>("smul"));
  if (!smul || smul == reinterpret_cast<const char*>(-1)) return false;
  constexpr int kNoColorUnderline = 2;  // the underline bit of no_color_video
  const int ncv = tigetnum(const_cast<char*>("ncv"));
  return !(colors && ncv > 0 && (ncv & kNoColorUnderline) != 0);
}

// Palette number -> curses colour.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Lines of `text` broken at spaces to fit `width` (a longer word is cut).
std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> wrapped;
  const std::size_t w = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > w) {
      if (!line.empty()) wrapped.push_back(std::move(line)), line.clear();
      wrapped.push_back(word.substr(0, w));
      word.erase(0, w);
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= w) {
      line += ' ' + word;
    } else {
      wrapped.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) wrapped.push_back(std::move(line));
  return wrapped;
}

}  // namespace

int terminating_signal() { return g_terminating_signal; }

void die_of_signal(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);  // a signal whose default is not to kill: report it as the shell would
}

CellLook cell_look(int fg, int bg, int colors) {
  CellLook look;
  if (colors <= 0) {
    // No colours: light grounds show reversed, bright text bold.
    look.reverse = bg == kLightGray || bg >= 8;
    look.bold = fg >= 8 && fg != kDarkGray;
    look.dim = fg == kDarkGray;
    return look;
  }
  look.fg = fg;
  look.bg = bg;
  if (colors >= 16) return look;
  look.bg = bg & 7;
  look.fg = fg & 7;
  look.bold = fg >= 8;
  if (fg != bg && look.fg == look.bg) {
    // Eight colours cannot tell bright from plain, and the text would vanish
    // into its ground (white on light grey): dark text on a light ground,
    // light on a dark one; bright text stays bold, dark grey and plain text
    // dim. Never underlined: that marks access letters alone.
    const bool light_ground = look.bg == kLightGray || look.bg == kBrown || look.bg == kCyan || look.bg == kGreen;
    look.fg = light_ground ? kBlack : kLightGray;
    look.bold = fg >= 8 && fg != kDarkGray;
    look.dim = !look.bold;
  }
  return look;
}

std::vector<std::string> too_small_notice(int cols, int rows) {
  if (cols < 1 || rows < 1) return {};
  const std::string size = std::to_string(kScreenCols) + " x " + std::to_string(kScreenRows);
  const std::string texts[] = {
      "BRAX needs a terminal of " + size + "; this one is " + std::to_string(cols) + " x " + std::to_string(rows) +
          ". Enlarge it to carry on.",
      "Enlarge the terminal to " + size + ".",
      "Enlarge to " + size,
  };
  for (const auto& text : texts) {
    auto wrapped = wrap(text, cols);
    if (static_cast<int>(wrapped.size()) <= rows) return wrapped;
  }
  return {wrap(size, cols).front()};
}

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
  KeyDecoder decoder;
  std::chrono::steady_clock::time_point sequence_deadline;
  std::deque<InputEvent> pending;
  std::map<int, struct sigaction> old_actions;

  attr_t attr_for(const Cell& c, short& pair);
  void draw_cell(int row, int col, const Cell& c);
  void repaint(bool full);
  bool check_size();
  void follow_size();
  void accept(const std::vector<InputEvent>& events);
  void mouse_reporting(bool on) const {
    if (on) write_all(out_fd, kMouseOn, sizeof kMouseOn - 1);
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
  // Before curses sets its own handlers: what the terminal gives back.
  void note_original_signals() {
    each_signal([this](int sig, void (*)(int)) {
      struct sigaction old {};
      if (sigaction(sig, nullptr, &old) == 0) old_actions.emplace(sig, old);
    });
  }
  void take_signals();
  void hand_over_signals();
  void take_input(const char* bytes, std::size_t n);
  void take_typeahead();
  void take_notices();
  void give_back();
  void set_up_again();
  void stop_for_shell();
};

void CursesTerminal::State::take_signals() {
  each_signal([this](int sig, void (*handler)(int)) { catch_signal(sig, handler); });
  // What the program this one replaced held back for it arrives now.
  const sigset_t held = waiting_signals();
  sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

// From here until the next program has the terminal in raw mode, the keys
// that send signals do send them: both programs ignore them, and "ignore"
// is the one disposition that survives the exec. The other signals wait,
// blocked, for the next program's handlers, so that no signal finds the
// terminal half set up.
void CursesTerminal::State::hand_over_signals() {
  for (int sig : kKeyboardSignals) set_disposition(sig, SIG_IGN);
  const sigset_t held = waiting_signals();
  sigprocmask(SIG_BLOCK, &held, nullptr);
  // Asked to end before the hand-over: the next program is asked in turn.
  if (g_terminating_signal != 0 && sigismember(&held, g_terminating_signal) == 1) ::raise(g_terminating_signal);
}

void CursesTerminal::State::take_input(const char* bytes, std::size_t n) {
  std::vector<InputEvent> events;
  decoder.feed(std::string_view(bytes, n), events);
  if (decoder.waiting())
    sequence_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(KeyDecoder::kSequenceWaitMs);
  accept(events);
}

// What was typed and not read yet is ours: read now, before the shell gets
// the terminal and would read it instead.
void CursesTerminal::State::take_typeahead() {
  for (;;) {
    pollfd p{in_fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) return;
    char buf[4096];
    const ssize_t got = ::read(in_fd, buf, sizeof buf);
    if (got <= 0) return;  // the wait finds out what became of the input
    take_input(buf, static_cast<std::size_t>(got));
  }
}

// As on exit: mouse reporting, keypad mode, colours, cursor, alternate
// screen and line settings.
void CursesTerminal::State::give_back() {
  mouse_reporting(false);
  endwin();
  std::fflush(out_file);
}

// After a stop, or a continue the program did not see coming (the shell
// may have changed the line settings meanwhile): the whole set-up and the
// whole screen again.
void CursesTerminal::State::set_up_again() {
  if (!isendwin()) {
    reset_prog_mode();
    std::string alternate_screen;
    append_capability(alternate_screen, "smcup");
    write_all(out_fd, alternate_screen.data(), alternate_screen.size());
  }
  mouse_reporting(true);
  follow_size();
  if (have_frame) {
    repaint(true);
  } else {
    check_size();
    refresh();
  }
}

// Job control (SIGTSTP): give the terminal back, stop, and take it again
// when continued.
void CursesTerminal::State::stop_for_shell() {
  take_typeahead();
  give_back();
  struct sigaction dfl {}, ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);  // stopped here until continued
  sigaction(SIGTSTP, &ours, nullptr);
  set_up_again();
}

// Acts on the signals the handlers noted in the pipe.
void CursesTerminal::State::take_notices() {
  bool resized = false, stop = false, cont = false;
  auto read_notices = [&] {
    char buf[64];
    ssize_t got;
    while ((got = ::read(g_signal_pipe[0], buf, sizeof buf)) > 0)
      for (ssize_t i = 0; i < got; ++i) {
        resized = resized || buf[i] == SIGWINCH;
        stop = stop || buf[i] == SIGTSTP;
        cont = cont || buf[i] == SIGCONT;
      }
  };
  read_notices();
  if (suspended) return;  // handed over: the terminal is not ours
  while (stop) {
    stop_for_shell();
    // Continuing sent SIGCONT, and the terminal is set up again already;
    // only another stop is left to act on.
    stop = false;
    read_notices();
    resized = cont = false;
  }
  if (cont) {
    set_up_again();
  } else if (resized) {
    follow_size();
    if (have_frame) repaint(true);
    else check_size();
  }
}

attr_t CursesTerminal::State::attr_for(const Cell& c, short& pair) {
  const CellLook look = cell_look(c.fg & 15, c.bg & 15, colors ? (bright ? 16 : 8) : 0);
  attr_t attr = A_NORMAL;
  if (look.bold) attr |= A_BOLD;
  if (look.dim) attr |= A_DIM;
  if (look.reverse) attr |= A_REVERSE;
  pair = 0;
  if (!colors) return attr;
  auto curses_color = [](int palette) {
    return static_cast<short>(kCursesColor[palette & 7] + (palette >= 8 ? 8 : 0));
  };
  const short cf = curses_color(look.fg), cb = curses_color(look.bg);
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
    case glyph::kLeft: ch = ACS_LARROW; break;
    case glyph::kRight: ch = ACS_RARROW; break;
    case glyph::kCheck: ch = 'v'; break;
    default: ch = (byte >= 32 && byte < 127) ? byte : (byte == 0 ? ' ' : '?'); break;
  }
  mvaddch(row - 1, col - 1, ch | attr | static_cast<chtype>(COLOR_PAIR(pair)));
}

bool CursesTerminal::State::check_size() {
  too_small = LINES < kScreenRows || COLS < kScreenCols;
  if (too_small) pending.clear();  // nothing visible to act on
  return !too_small;
}

// Curses learns the size from us: it never reads the input, so it never
// sees its own resize notice.
void CursesTerminal::State::follow_size() {
  struct winsize ws {};
  if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
}

void CursesTerminal::State::repaint(bool full) {
  if (!check_size()) {
    erase();
    const auto wrapped = too_small_notice(COLS, LINES);
    for (std::size_t i = 0; i < wrapped.size(); ++i) mvaddnstr(static_cast<int>(i), 0, wrapped[i].c_str(), COLS);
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

void CursesTerminal::State::accept(const std::vector<InputEvent>& events) {
  constexpr int kCtrlL = kKeyCtrlA + ('l' - 'a');
  for (const auto& ev : events) {
    if (ev.type == InputEvent::Type::Key && ev.key == kCtrlL) {
      // Outside output may have spoilt the picture, or switched the mouse off.
      follow_size();
      mouse_reporting(true);
      repaint(true);
      continue;
    }
    if (too_small) continue;
    pending.push_back(ev);
  }
}

CursesTerminal::CursesTerminal(int in_fd, int out_fd) : s_(std::make_unique<State>()) {
  s_->in_fd = in_fd;
  s_->out_fd = out_fd;
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  s_->utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  s_->decoder = KeyDecoder(s_->utf8 ? KeyDecoder::Text::kUtf8 : KeyDecoder::Text::kLocale);

  check_terminal_type(out_fd);
  g_out_fd = out_fd;
  g_have_saved_termios = ::tcgetattr(out_fd, &g_saved_termios) == 0;

  if (in_fd == STDIN_FILENO && out_fd == STDOUT_FILENO) {
    s_->in_file = stdin;
    s_->out_file = stdout;
  } else {
    s_->own_files = true;
    s_->in_file = ::fdopen(::dup(in_fd), "r");
    s_->out_file = ::fdopen(::dup(out_fd), "w");
  }
  s_->note_original_signals();
  s_->screen = s_->in_file && s_->out_file ? newterm(nullptr, s_->out_file, s_->in_file) : nullptr;
  if (!s_->screen) {
    if (s_->own_files) {
      if (s_->in_file) std::fclose(s_->in_file);
      if (s_->out_file) std::fclose(s_->out_file);
    }
    throw std::runtime_error("cannot start the terminal (is TERM set?)");
  }
  set_term(s_->screen);
  raw();
  noecho();
  nonl();
  typeahead(-1);  // curses never reads the input; we do
  curs_set(0);
  leaveok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    s_->colors = true;
    s_->bright = COLORS >= 16;
  }
  s_->underline_shows = underline_shows_here(s_->colors);

  if (g_signal_pipe[0] < 0 && ::pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_signal_pipe[0] = g_signal_pipe[1] = -1;
  }
  s_->take_signals();
  s_->mouse_reporting(true);
  s_->follow_size();
}

CursesTerminal::~CursesTerminal() {
  // Ctrl+C pressed while the terminal goes back is a key like any other.
  for (int sig : kKeyboardSignals) set_disposition(sig, SIG_IGN);
  if (!s_->suspended) s_->mouse_reporting(false);
  if (!isendwin()) endwin();
  std::fflush(s_->out_file);  // the way back to the shell's screen before any message
  delscreen(s_->screen);
  if (s_->own_files) {
    std::fclose(s_->in_file);
    std::fclose(s_->out_file);
  }
  if (g_have_saved_termios) ::tcsetattr(s_->out_fd, TCSANOW, &g_saved_termios);
  for (const auto& [sig, old] : s_->old_actions) sigaction(sig, &old, nullptr);
}

bool CursesTerminal::input_ended() const { return s_->input_ended; }

void CursesTerminal::present(const Grid& frame, CursorPlace cursor) {
  s_->last_frame = frame;
  s_->last_cursor = cursor;
  s_->have_frame = true;
  if (s_->suspended) {
    // The program it was handed to did not start: ours again.
    s_->suspended = false;
    s_->take_signals();
    s_->set_up_again();
  } else {
    s_->repaint(false);
  }
}

InputEvent CursesTerminal::wait_event() { return *wait(std::chrono::milliseconds(-1)); }

std::optional<InputEvent> CursesTerminal::wait_event_for(std::chrono::milliseconds limit) {
  return wait(std::max(limit, std::chrono::milliseconds(0)));
}

std::optional<InputEvent> CursesTerminal::wait(std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const InputEvent terminate{InputEvent::Type::Terminate, kKeyNone, 0, 0};
  const bool timed = limit.count() >= 0;
  const Clock::time_point deadline = timed ? Clock::now() + limit : Clock::time_point::max();
  // Milliseconds until `when`, rounded up so the wake-up is never early.
  auto ms_until = [](Clock::time_point when) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left, 0, std::numeric_limits<int>::max()));
  };
  std::vector<InputEvent> events;
  for (;;) {
    if (g_terminating_signal != 0 || s_->input_ended) return terminate;
    if (!s_->pending.empty()) {
      const InputEvent ev = s_->pending.front();
      s_->pending.pop_front();
      return ev;
    }
    if (timed && Clock::now() >= deadline) return std::nullopt;
    int timeout_ms = timed ? ms_until(deadline) : -1;
    if (s_->decoder.waiting()) {
      const int sequence_ms = ms_until(s_->sequence_deadline);
      timeout_ms = timeout_ms < 0 ? sequence_ms : std::min(timeout_ms, sequence_ms);
    }
    pollfd fds[2] = {{s_->in_fd, POLLIN, 0}, {g_signal_pipe[0], POLLIN, 0}};
    const int n = ::poll(fds, g_signal_pipe[0] >= 0 ? 2 : 1, timeout_ms);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    events.clear();
    if (n == 0) {
      if (s_->decoder.waiting() && Clock::now() >= s_->sequence_deadline) {
        s_->decoder.expire(events);  // the rest of a sequence did not come: a lone Esc is Esc
        s_->accept(events);
      }
      continue;
    }
    if (g_signal_pipe[0] >= 0 && (fds[1].revents & POLLIN)) {
      s_->take_notices();
      continue;
    }
    if (fds[0].revents != 0) {
      char buf[4096];
      const ssize_t got = ::read(s_->in_fd, buf, sizeof buf);
      if (got > 0) {
        s_->take_input(buf, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file, or the terminal is gone (EIO): as a hang-up.
        s_->input_ended = true;
      }
    }
  }
}

void CursesTerminal::beep() { ::beep(); }

bool CursesTerminal::underline_shows() const { return s_->underline_shows; }

void CursesTerminal::suspend() {
  if (!s_->suspended) {
    s_->hand_over_signals();
    s_->give_back();
    s_->suspended = true;
  }
}

}  // namespace brax
