#include "terminal/curses_state.h"

#include <cctype>
#include <fstream>

namespace brax {
namespace curses_internal {

void append_capability(std::string& out, const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s && s != reinterpret_cast<const char*>(-1)) out += s;
}

// Why curses could not take the terminal: TERM unset, or a type the
// terminal database does not know.
std::string terminal_type_problem() {
  const char* term = std::getenv("TERM");
  if (!term || !*term) return "TERM is not set";
  return std::string("unknown terminal type ") + term;
}

// From the description curses read (read once): whether the terminal can
// move the cursor, and how to give it back from a signal handler.
bool can_move_cursor() {
  const char* cup = tigetstr(const_cast<char*>("cup"));
  return cup && cup != reinterpret_cast<const char*>(-1) && tigetflag(const_cast<char*>("hc")) <= 0;
}

void note_how_to_restore() {
  // CAN first: it ends any sequence the handler may have cut in half.
  std::string restore = std::string("\030") + kMouseOff;
  append_capability(restore, "rmkx");
  append_capability(restore, "sgr0");
  append_capability(restore, "cnorm");
  append_capability(restore, "rmcup");
  g_restore_len = std::min(restore.size(), sizeof g_restore);
  std::memcpy(g_restore, restore.data(), g_restore_len);
}

bool behind_gnu_screen() {
  pid_t pid = ::getppid();
  for (int depth = 0; pid > 1 && depth < 64; ++depth) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) break;
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) break;
    std::string name = line.substr(open + 1, close - open - 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "screen") return true;
    if (name.rfind("tmux", 0) == 0) return false;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %*c %d", &parent) != 1) break;
    pid = parent;
  }
  const char* sty = std::getenv("STY");
  return sty && *sty;
}

}  // namespace curses_internal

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

void CursesTerminal::State::accept(const std::vector<InputEvent>& events) {
  constexpr int kCtrlL = kKeyCtrlA + ('l' - 'a');
  constexpr int kCtrlZ = kKeyCtrlA + ('z' - 'a');
  for (const auto& ev : events) {
    if (ev.type == InputEvent::Type::Key && ev.key == kCtrlZ) {
      // In raw mode the key sends no signal: it does what SIGTSTP does.
      stop_for_shell();
      continue;
    }
    if (ev.type == InputEvent::Type::Key && ev.key == kCtrlL) {
      // Outside output may have spoilt the picture, or switched the mouse off.
      follow_size();
      mouse_reporting(true);
      repaint(true);
      continue;
    }
    if (too_small) {
      // Held a moment: the terminal may be growing with it.
      const auto now = std::chrono::steady_clock::now();
      if (held_while_small.empty() || now - held_since > kHeldAsItGrows) {
        held_while_small.clear();
        held_since = now;
      }
      held_while_small.push_back(ev);
      continue;
    }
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
  // Our handlers before curses starts: it then sets none of its own, and
  // the first setting of each tells what to give back.
  if (g_signal_pipe[0] < 0 && ::pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_signal_pipe[0] = g_signal_pipe[1] = -1;
  }
  s_->take_signals_before_curses();
  // The terminal's description is read here, once; an unknown type gets
  // no screen, and a terminal that cannot move the cursor (it writes
  // nothing when it starts) is given back at once.
  s_->screen = s_->in_file && s_->out_file ? newterm(nullptr, s_->out_file, s_->in_file) : nullptr;
  std::string problem;
  if (!s_->screen) {
    problem = terminal_type_problem();
  } else if (!can_move_cursor()) {
    const char* term = std::getenv("TERM");
    problem = std::string("this terminal (TERM=") + (term ? term : "") + ") cannot move the cursor";
    delscreen(s_->screen);  // nothing was drawn: nothing to end
    if (g_have_saved_termios) ::tcsetattr(out_fd, TCSANOW, &g_saved_termios);
  }
  if (!problem.empty()) {
    if (s_->own_files) {
      if (s_->in_file) std::fclose(s_->in_file);
      if (s_->out_file) std::fclose(s_->out_file);
    }
    for (const auto& [sig, old] : s_->old_actions) sigaction(sig, &old, nullptr);
    throw std::runtime_error(problem);
  }
  set_term(s_->screen);
  note_how_to_restore();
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
  s_->take_signals();
  s_->mouse = !behind_gnu_screen();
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

InputEvent CursesTerminal::wait_event() { return *wait(std::chrono::milliseconds(-1)); }

std::optional<InputEvent> CursesTerminal::wait_event_for(std::chrono::milliseconds limit) {
  return wait(std::max(limit, std::chrono::milliseconds(0)));
}

std::optional<InputEvent> CursesTerminal::wait_event_or_ready(std::span<const int> fds,
                                                              std::chrono::milliseconds limit) {
  return wait(std::max(limit, std::chrono::milliseconds(0)), fds);
}

std::optional<InputEvent> CursesTerminal::wait(std::chrono::milliseconds limit, std::span<const int> extra) {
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
    std::vector<pollfd> fds{{s_->in_fd, POLLIN, 0}, {g_signal_pipe[0], POLLIN, 0}};
    for (const int fd : extra) fds.push_back(pollfd{fd, POLLIN, 0});
    const int n = ::poll(fds.data(), fds.size(), timeout_ms);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (std::size_t i = 2; i < fds.size(); ++i)
      if (fds[i].revents != 0) return std::nullopt;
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

}  // namespace brax
