#include "terminal/curses_state.h"

namespace brax {
namespace curses_internal {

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

}  // namespace curses_internal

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

void CursesTerminal::suspend() {
  if (!s_->suspended) {
    s_->hand_over_signals();
    s_->give_back();
    s_->suspended = true;
  }
}

}  // namespace brax
