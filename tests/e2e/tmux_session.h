#pragma once
// The real programs in a real terminal: a private tmux server at 80 x 25,
// driven by keys and xterm mouse clicks, read back with capture-pane.
// After every key, click or resize the session waits until the program has
// taken the input and the screen has stopped changing, not a fixed time;
// tests then wait for the screen they expect with wait_for and friends.
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brax::e2e {

// The programs ask for colours unless NO_COLOR says monochrome: the tests
// start from the question whatever the caller's environment says (a test
// of NO_COLOR sets it for its own sessions).
inline const bool kNoColorCleared = (::unsetenv("NO_COLOR"), true);

inline std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

inline std::string run_capture(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) throw std::runtime_error("popen failed: " + command);
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

class TmuxSession {
 public:
  // Starts `program` in a fresh temporary directory (or in `workdir`).
  // `path_prefix` goes in front of PATH (for stand-in commands).
  explicit TmuxSession(const std::string& program, const std::string& workdir = {},
                       const std::string& path_prefix = {}) {
    static int counter = 0;
    name_ = "brax-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (workdir.empty()) {
      std::string tmpl = (std::filesystem::temp_directory_path() / "brax-e2e-XXXXXX").string();
      if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
      dir_ = tmpl;
      own_dir_ = true;
    } else {
      dir_ = workdir;
    }
    conf_ = dir_ + "/.tmux-" + name_ + ".conf";
    std::ofstream(conf_) << "set -g remain-on-exit on\nset -g default-terminal screen-256color\n"
                            "set -g status off\nset -g escape-time 0\n";
    std::string path = path_prefix.empty() ? std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")
                                           : path_prefix + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    // A new session takes the PATH of the tmux command that starts it.
    const std::string cmd = "PATH=" + shell_quote(path) + " " + tmux() + " -f " + shell_quote(conf_) + " new-session -d -s " + name_ + " -x 80 -y 25 -c " +
                            shell_quote(dir_) + " -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e PATH=" + shell_quote(path) +
                            " " + shell_quote(program) + " 2>&1";
    const std::string out = run_capture(cmd);
    if (!out.empty()) throw std::runtime_error("tmux: " + out);
  }

  ~TmuxSession() {
    run_capture(tmux() + " kill-server 2>/dev/null");
    std::error_code ec;
    std::filesystem::remove(conf_, ec);
    if (own_dir_) std::filesystem::remove_all(dir_, ec);
  }

  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& dir() const { return dir_; }

  // tmux key names: "Tab", "Enter", "Escape", "F6", "M-h", "BTab", "Down".
  void keys(const std::vector<std::string>& names) {
    keys_now(names);
    settle();
  }
  void key(const std::string& name) { keys({name}); }
  // Keys or literal text sent without waiting for the program to take them:
  // for what must arrive while the program is busy (a hand-over, a stop).
  void keys_now(const std::vector<std::string>& names) {
    std::string cmd = tmux() + " send-keys -t " + name_;
    for (const auto& k : names) cmd += ' ' + shell_quote(k);
    run_capture(cmd);
  }
  void type_now(const std::string& text) { run_capture(tmux() + " send-keys -t " + name_ + " -l " + shell_quote(text)); }
  // Literal text.
  void type(const std::string& text) {
    type_now(text);
    settle();
  }
  // A left click at a screen cell (1-based), as xterm X10 press and release.
  void click(int row, int col) {
    auto seq = [&](char button) {
      std::string s = "\x1b[M";
      s += button;
      s += static_cast<char>(32 + col);
      s += static_cast<char>(32 + row);
      return s;
    };
    run_capture(tmux() + " send-keys -t " + name_ + " -l " + shell_quote(seq(' ')));
    run_capture(tmux() + " send-keys -t " + name_ + " -l " + shell_quote(seq('#')));
    settle();
  }

  void resize(int cols, int rows) {
    run_capture(tmux() + " resize-window -t " + name_ + " -x " + std::to_string(cols) + " -y " + std::to_string(rows));
    settle();
  }

  // The terminal resized and literal text sent in one tmux command, with no
  // gap between them.
  void resize_and_type(int cols, int rows, const std::string& text) {
    run_capture(tmux() + " resize-window -t " + name_ + " -x " + std::to_string(cols) + " -y " +
                std::to_string(rows) + " \\; send-keys -t " + name_ + " -l " + shell_quote(text));
    settle();
  }

  std::vector<std::string> lines() {
    std::vector<std::string> out;
    const std::string text = run_capture(tmux() + " capture-pane -p -t " + name_);
    std::size_t start = 0;
    while (start < text.size()) {
      const auto nl = text.find('\n', start);
      out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    return out;
  }
  std::string screen() {
    std::string all;
    for (const auto& l : lines()) all += l + "\n";
    return all;
  }
  // The screen with its colours, as the escape sequences tmux would send.
  std::string screen_with_colors() { return run_capture(tmux() + " capture-pane -p -e -t " + name_); }
  // The screen's row (1-based), as UTF-8 text.
  std::string row(int r) {
    const auto ls = lines();
    return r >= 1 && r <= static_cast<int>(ls.size()) ? ls[static_cast<std::size_t>(r - 1)] : std::string{};
  }

  bool wait_for(const std::string& text, int timeout_ms = 5000) {
    return poll([&] { return screen().find(text) != std::string::npos; }, timeout_ms);
  }
  // Waits until screen row `r` (1-based) holds `text`.
  bool wait_for_row(int r, const std::string& text, int timeout_ms = 5000) {
    return poll([&] { return row(r).find(text) != std::string::npos; }, timeout_ms);
  }
  // Waits until the screen with its colours holds `text` (an escape sequence).
  bool wait_for_colors(const std::string& text, int timeout_ms = 5000) {
    return poll([&] { return screen_with_colors().find(text) != std::string::npos; }, timeout_ms);
  }
  // Waits until `condition` holds.
  bool wait_until(const std::function<bool()>& condition, int timeout_ms = 5000) {
    return poll(condition, timeout_ms);
  }
  bool wait_gone(const std::string& text, int timeout_ms = 5000) {
    return poll([&] { return screen().find(text) == std::string::npos; }, timeout_ms);
  }
  bool wait_exit(int timeout_ms = 5000) { return poll([&] { return dead(); }, timeout_ms); }

  bool dead() { return run_capture(tmux() + " display -p -t " + name_ + " '#{pane_dead}'").rfind("1", 0) == 0; }
  int exit_status() {
    const std::string status = run_capture(tmux() + " display -p -t " + name_ + " '#{pane_dead_status}'");
    return std::atoi(status.c_str());
  }
  // A tmux format for the pane, e.g. "#{alternate_on}" (without the newline).
  std::string display(const std::string& format) {
    std::string out = run_capture(tmux() + " display -p -t " + name_ + " " + shell_quote(format));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // Whether the pane shows the alternate screen and reports the mouse: a
  // program that ends must leave both off, on every way out.
  bool alternate_screen_on() { return display("#{alternate_on}") == "1"; }
  bool mouse_reporting_on() { return display("#{mouse_any_flag}") == "1"; }
  // The command the pane runs now (changes when the program execs another).
  std::string pane_pid() { return run_capture(tmux() + " display -p -t " + name_ + " '#{pane_pid}'"); }
  // The program's process: the pane's own, or its first child when the
  // pane runs a shell (a command line with more after the program). 0 when
  // the shell has no child.
  pid_t program_pid() {
    const std::string pane = display("#{pane_pid}");
    std::ifstream comm_file("/proc/" + pane + "/comm");
    std::string comm;
    std::getline(comm_file, comm);
    if (comm != "sh" && comm != "bash" && comm != "dash") return static_cast<pid_t>(std::atol(pane.c_str()));
    std::ifstream children("/proc/" + pane + "/task/" + pane + "/children");
    pid_t child = 0;
    children >> child;
    return child;
  }

  std::string read_file(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string tmux() const { return "tmux -L " + name_; }

  // The program is done with what it was sent when the pane's terminal has
  // no input left to read, no process on it is running and its output has
  // been taken by tmux; the screen is then final once two captures agree.
  // Bounded, so a program that never settles (a busy loop) fails its test
  // on the screen it shows rather than hanging it.
  void settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string last;
    int agreeing = 0;
    while (agreeing < 2 && std::chrono::steady_clock::now() < end) {
      if (terminal_quiet()) {
        std::string now = screen();
        agreeing = now == last ? agreeing + 1 : 0;
        last = std::move(now);
      } else {
        agreeing = 0;
      }
      if (agreeing < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  bool terminal_quiet() {
    if (tty_.empty()) tty_ = display("#{pane_tty}");
    // Opened for each look: a terminal held open here would keep tmux from
    // seeing the program's end.
    const int fd = ::open(tty_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;  // the pane is gone: nothing more will change
    int unread = 0, unsent = 0;
    struct stat st {};
    const bool ok = ::ioctl(fd, FIONREAD, &unread) == 0 && ::ioctl(fd, TIOCOUTQ, &unsent) == 0 && ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok) return true;
    return unread == 0 && unsent == 0 && !process_running_on(st.st_rdev);
  }

  // Whether a process whose controlling terminal is `tty` is running or
  // waiting for a processor (state R in /proc/PID/stat).
  static bool process_running_on(dev_t tty) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    bool running = false;
    while (const dirent* e = ::readdir(proc)) {
      if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;
      // Read with read(2): a process that ends meanwhile makes the read fail
      // (ESRCH), which a stream would throw for.
      const int fd = ::open((std::string("/proc/") + e->d_name + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      char buf[512];
      const ssize_t n = ::read(fd, buf, sizeof buf - 1);
      ::close(fd);
      if (n <= 0) continue;
      const std::string stat(buf, static_cast<std::size_t>(n));
      const auto close_paren = stat.rfind(')');
      if (close_paren == std::string::npos) continue;
      // After the name: state, ppid, pgrp, session, tty_nr.
      char state = 0;
      long ppid = 0, pgrp = 0, session = 0, tty_nr = 0;
      if (std::sscanf(stat.c_str() + close_paren + 1, " %c %ld %ld %ld %ld", &state, &ppid, &pgrp, &session,
                      &tty_nr) != 5)
        continue;
      if (static_cast<dev_t>(tty_nr) == tty && state == 'R') {
        running = true;
        break;
      }
    }
    ::closedir(proc);
    return running;
  }

  template <class F>
  static bool poll(F f, int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      if (f()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string name_, dir_, conf_, tty_;
  bool own_dir_ = false;
};

}  // namespace brax::e2e
