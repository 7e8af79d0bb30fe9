#pragma once
// The real programs in a real terminal: a private tmux server at 80 x 25,
// driven by keys and xterm mouse clicks, read back with capture-pane.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brax::e2e {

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
    std::string cmd = tmux() + " send-keys -t " + name_;
    for (const auto& k : names) cmd += " " + shell_quote(k);
    run_capture(cmd);
    settle();
  }
  void key(const std::string& name) { keys({name}); }
  // Literal text.
  void type(const std::string& text) {
    run_capture(tmux() + " send-keys -t " + name_ + " -l " + shell_quote(text));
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
  bool wait_gone(const std::string& text, int timeout_ms = 5000) {
    return poll([&] { return screen().find(text) == std::string::npos; }, timeout_ms);
  }
  bool wait_exit(int timeout_ms = 5000) { return poll([&] { return dead(); }, timeout_ms); }

  bool dead() { return run_capture(tmux() + " display -p -t " + name_ + " '#{pane_dead}'").rfind("1", 0) == 0; }
  int exit_status() {
    return std::stoi("0" + run_capture(tmux() + " display -p -t " + name_ + " '#{pane_dead_status}'"));
  }
  // A tmux format for the pane, e.g. "#{alternate_on}" (without the newline).
  std::string display(const std::string& format) {
    std::string out = run_capture(tmux() + " display -p -t " + name_ + " " + shell_quote(format));
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // The command the pane runs now (changes when the program execs another).
  std::string pane_pid() { return run_capture(tmux() + " display -p -t " + name_ + " '#{pane_pid}'"); }

  std::string read_file(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string tmux() const { return "tmux -L " + name_; }
  static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }
  template <class F>
  static bool poll(F f, int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      if (f()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::string name_, dir_, conf_;
  bool own_dir_ = false;
};

}  // namespace brax::e2e
