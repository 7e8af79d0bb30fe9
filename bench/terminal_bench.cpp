// Start-up time to the sign-on, CPU used while idle, and bytes sent to the
// terminal per keystroke, measured through a pseudo-terminal.
//   terminal_bench BRAX31S BARE_NCURSES
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int fd = -1;
};

Child spawn(const std::string& program) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  Child c;
  c.pid = forkpty(&c.fd, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return c;
}

// Reads until `marker` has appeared; returns the bytes read.
std::string read_until(int fd, const std::string& marker, int timeout_ms = 5000) {
  std::string out;
  const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (out.find(marker) == std::string::npos && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      char buf[4096];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  return out;
}

// Reads whatever arrives within `quiet_ms` of silence.
std::size_t drain(int fd, int quiet_ms = 200) {
  std::size_t total = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, quiet_ms) <= 0) return total;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return total;
    total += static_cast<std::size_t>(n);
  }
}

void stop(Child& c) {
  kill(c.pid, SIGTERM);
  drain(c.fd, 50);
  waitpid(c.pid, nullptr, 0);
  close(c.fd);
}

double start_up_ms(const std::string& program) {
  const auto t0 = Clock::now();
  Child c = spawn(program);
  // "M" is underlined as the button's access letter: the rest of the word marks the sign-on.
  read_until(c.fd, "onochrome");
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  stop(c);
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

long cpu_ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(in)), {});
  const auto close_paren = s.rfind(')');
  std::istringstream rest(s.substr(close_paren + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s BRAX31S BARE_NCURSES\n", argv[0]);
    return 2;
  }
  const std::string brax = argv[1], bare = argv[2];
  constexpr int kRuns = 15;
  std::vector<double> b, n;
  for (int i = 0; i < kRuns; ++i) {
    b.push_back(start_up_ms(brax));
    n.push_back(start_up_ms(bare));
  }
  const double mb = median(b), mn = median(n);
  std::printf("start-up to sign-on: brax31s %.2f ms, bare ncurses %.2f ms, ratio %.2f (goal <= 2)\n", mb, mn, mb / mn);

  Child c = spawn(brax);
  // "M" is underlined as the button's access letter: the rest of the word marks the sign-on.
  read_until(c.fd, "onochrome");
  drain(c.fd);
  const long before = cpu_ticks(c.pid);
  sleep(2);
  const long after = cpu_ticks(c.pid);
  std::printf("idle for 2 s: %ld clock ticks of CPU (goal 0)\n", after - before);

  (void)!write(c.fd, "\t", 1);  // moves the sign-on highlight: a few cells
  std::printf("Tab on the sign-on alert: %zu bytes sent\n", drain(c.fd));
  (void)!write(c.fd, "\033", 1);  // Esc: monochrome
  drain(c.fd, 300);
  (void)!write(c.fd, "\033OP", 3);  // F1: New / Add list
  drain(c.fd, 300);
  (void)!write(c.fd, "\r", 1);  // HandGuns: the entry screen, cursor in Make
  const std::size_t screen_bytes = drain(c.fd, 300);
  (void)!write(c.fd, "a", 1);
  std::printf("entry screen drawn with %zu bytes; typing one character sent %zu bytes\n", screen_bytes,
              drain(c.fd));
  stop(c);
  return 0;
}
