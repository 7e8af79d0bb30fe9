#include "devices/printer_ports.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "common/runtime_error.h"
#include "devices/spooler_text.h"
#include "common/cp437.h"

namespace brax {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct BaudRate {
  int baud;
  speed_t speed;
};
constexpr BaudRate kBaudRates[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},       {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200},
};

std::optional<speed_t> speed_of(int baud) {
  for (const auto& rate : kBaudRates)
    if (rate.baud == baud) return rate.speed;
  return std::nullopt;
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

// A single digit among `allowed`, else 0.
int digit_among(std::string_view s, std::string_view allowed) {
  return (s.size() == 1 && allowed.find(s[0]) != std::string_view::npos) ? s[0] - '0' : 0;
}

// The run-time error of a printer that failed with `err`.
[[noreturn]] void raise_printer_error(int err, const std::string& what) {
  switch (err) {
    case ENOSPC: throw RuntimeError(kErrOutOfPaper, what);
    case ETIMEDOUT: throw RuntimeError(kErrDeviceTimeout, what);
    // Off line, switched off, unplugged, held by someone else or not ours
    // to use: to the user all of these are a printer that does not answer.
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOENT:
    case EBUSY:
    case EPIPE:
    case EACCES:
    case EPERM: throw RuntimeError(kErrDeviceFault, what);
    default: raise_errno(err, what);
  }
}

int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Writes everything, waiting while the device is busy; a device that takes
// nothing for `timeout` ends the write with error 24.
void write_with_timeout(int fd, std::string_view bytes, milliseconds timeout, const std::string& what) {
  auto deadline = Clock::now() + timeout;
  bool ready_but_busy = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = Clock::now() + timeout;
      ready_but_busy = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) raise_printer_error(errno, what);
    const int left = remaining_ms(deadline);
    if (left == 0) throw RuntimeError(kErrDeviceTimeout, what);
    if (ready_but_busy) {
      // The parallel port driver reports itself always writable: pace the
      // retries instead of spinning on it.
      std::this_thread::sleep_for(milliseconds(std::min(left, 20)));
      ready_but_busy = false;
      continue;
    }
    pollfd p{fd, POLLOUT, 0};
    const int rc = ::poll(&p, 1, left);
    if (rc < 0 && errno != EINTR) raise_printer_error(errno, what);
    ready_but_busy = rc > 0;
  }
}

class DeviceStream : public PrinterStream {
 public:
  DeviceStream(int fd, milliseconds timeout, std::string path)
      : fd_(fd), timeout_(timeout), path_(std::move(path)) {}
  ~DeviceStream() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void write(std::string_view bytes) override {
    if (fd_ < 0) throw RuntimeError(kErrBadFileMode, path_);
    write_with_timeout(fd_, bytes, timeout_, path_);
  }
  void close() override {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) raise_printer_error(errno, path_);
  }

 private:
  int fd_;
  milliseconds timeout_;
  std::string path_;
};

// What the temporary folder's failures are to the user: where to look
// (the folder) and why. Never a printer's error: the printer is not at fault.
[[noreturn]] void raise_temporary_folder_error(int err, const std::string& folder) {
  int code = runtime_error_from_errno(err);
  if (err == ENOENT || err == ENOTDIR) code = kErrPathNotFound;
  if (code == kErrBadFileName || code == kErrDeviceFault) code = kErrDeviceIO;
  throw RuntimeError(code, folder);
}

// The spooler's last line of output is its reason, kept whole up to this.
constexpr std::size_t kSaidKept = 4096;
constexpr std::size_t kReasonWidth = 76;

// One line fit for the screen: lp's last line that says something, its
// characters in code page 437 where it has them.
std::string spooler_reason(std::string_view said) {
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ')) said.remove_suffix(1);
  const auto line_start = said.find_last_of("\r\n");
  if (line_start != std::string_view::npos) said.remove_prefix(line_start + 1);
  std::string reason;
  for (std::size_t at = 0; at < said.size() && reason.size() < kReasonWidth;) {
    const auto byte = static_cast<std::uint8_t>(said[at]);
    char32_t ch = byte;
    std::size_t length = 1;
    if (byte >= 0xC0 && byte < 0xF0) {
      length = byte < 0xE0 ? 2 : 3;
      ch = byte & (byte < 0xE0 ? 0x1F : 0x0F);
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = at + k < said.size() ? static_cast<std::uint8_t>(said[at + k]) : 0;
        if ((next & 0xC0) != 0x80) {
          length = k;
          ch = 0xFFFD;
          break;
        }
        ch = (ch << 6) | (next & 0x3F);
      }
    }
    at += length;
    if (ch == '\t') ch = ' ';
    if (ch >= 0x20 && ch < 0x7F) {
      reason += static_cast<char>(ch);
    } else {
      const auto mapped = ch >= 0x80 ? unicode_to_cp437(ch) : std::nullopt;
      reason += mapped ? static_cast<char>(*mapped) : '?';
    }
  }
  while (!reason.empty() && reason.front() == ' ') reason.erase(0, 1);
  if (reason.empty()) return reason;
  // CUPS: "lp: Error - No default destination."
  std::string lower = reason;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("default destination") != std::string::npos)
    reason += "\nSet a default queue (lpoptions -d name) or start with PRINTER=name";
  return reason;
}

// The spooler gets the printout whole when it is finished, so a printout
// that ends in an error never reaches paper half done. It gets it as text
// (spooler_text): a spooler fed the printer's own bytes would add an empty
// sheet, lose the page break, box the accented letters and take a printout
// holding zero bytes for a binary file. Until then the text waits in an
// unnamed file, so a printout of any size takes the same memory, and one
// that is dropped leaves nothing behind.
class SpoolerStream : public PrinterStream {
 public:
  SpoolerStream(std::string lp, std::string folder, milliseconds timeout)
      : lp_(std::move(lp)), folder_(std::move(folder)), timeout_(timeout), fd_(open_unnamed_file(folder_)) {
    text_.reserve(kChunk + kChunk / 4);
  }
  ~SpoolerStream() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void write(std::string_view bytes) override {
    if (fd_ < 0) throw RuntimeError(kErrBadFileMode, lp_);
    translate_.add(bytes, text_);
    if (text_.size() >= kChunk) write_text();
  }
  void close() override {
    if (fd_ < 0) return;
    struct Closer {
      int& fd;
      ~Closer() {
        ::close(fd);
        fd = -1;
      }
    } closer{fd_};
    write_text();
    // Nothing after the last page but the line ends that would feed an
    // empty sheet: they go.
    const auto length = static_cast<off_t>(written_ - translate_.dropped_at_end());
    if (::ftruncate(fd_, length) != 0) raise_temporary_folder_error(errno, folder_);
    run_spooler(fd_);
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;

  void write_text() {
    std::string_view rest = text_;
    while (!rest.empty()) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) raise_temporary_folder_error(errno, folder_);
      if (n == 0) raise_temporary_folder_error(ENOSPC, folder_);
      rest.remove_prefix(static_cast<std::size_t>(n));
      written_ += static_cast<std::uint64_t>(n);
    }
    text_.clear();
  }
  void run_spooler(int input) const;

  std::string lp_;
  std::string folder_;
  milliseconds timeout_;
  int fd_;
  SpoolerText translate_;
  std::string text_;  // translated, not yet in the file
  std::uint64_t written_ = 0;
};

// Fixed words only: nothing of the printout or the setup file ever becomes
// an argument. The queue is the user's default, or the one PRINTER names
// (lp reads it from the environment it inherits). Twelve characters and
// seven lines to the inch inside half-inch margins: an 80-column line is
// 6.7 inches wide and never wraps, and a 66-line page is 9.4 inches tall,
// so both fit on Letter and on A4.
constexpr const char* kSpoolerArguments[] = {
    "lp",    "-t", "BRAX",    "-o", "document-format=text/plain", "-o", "cpi=12",
    "-o",    "lpi=7",         "-o", "page-left=36",               "-o", "page-right=36",
    "-o",    "page-top=36",   "-o", "page-bottom=36",
};

// Runs lp without a shell, the text on its standard input and its
// messages (which would land on our screen) swallowed. It must read on and
// finish; stalling for the timeout is 24, a non-zero exit 25.
void SpoolerStream::run_spooler(int input) const {
  if (::lseek(input, 0, SEEK_SET) != 0) raise_errno(errno, "printout spool file");
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) raise_errno(errno, "spooler pipe");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> words(std::begin(kSpoolerArguments), std::end(kSpoolerArguments));
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, lp_.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    throw RuntimeError(kErrDeviceFault, lp_, "The print spooler (lp) could not be started.");
  }

  // Until lp closes its output (it has ended), keep the end of what it
  // says and watch how far it has read the printout (the file offset is
  // shared).
  auto deadline = Clock::now() + timeout_;
  off_t read_so_far = 0;
  bool ended = false;
  std::string said;
  char chunk[512];
  while (!ended) {
    const int left = remaining_ms(deadline);
    if (left == 0) break;
    pollfd p{out[0], POLLIN, 0};
    const int rc = ::poll(&p, 1, std::min(left, 100));
    if (rc < 0 && errno != EINTR) break;
    if (rc > 0) {
      const ssize_t n = ::read(out[0], chunk, sizeof chunk);
      if (n == 0) ended = true;
      if (n > 0) {
        deadline = Clock::now() + timeout_;
        said.append(chunk, static_cast<std::size_t>(n));
        if (said.size() > kSaidKept) said.erase(0, said.size() - kSaidKept);
      }
      if (n < 0 && errno != EINTR && errno != EAGAIN) ended = true;
    }
    const off_t offset = ::lseek(input, 0, SEEK_CUR);
    if (offset > read_so_far) {
      read_so_far = offset;
      deadline = Clock::now() + timeout_;
    }
  }
  ::close(out[0]);
  if (!ended) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended) throw RuntimeError(kErrDeviceTimeout, lp_);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw RuntimeError(kErrDeviceFault, lp_, spooler_reason(said));
}

int open_for_output(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool absent(int err) { return err == ENOENT || err == ENOTDIR || err == ENXIO || err == ENODEV; }

// Raw output at the string's line settings; the printer may pause us with
// XOFF. Settings the port does not take are a bad device name (64).
void set_line(int fd, const PrinterDevice& device) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) throw RuntimeError(kErrBadFileName, "not a serial port");
  const speed_t speed = *speed_of(device.baud);
  ::cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD | (device.data_bits == 7 ? CS7 : CS8);
  if (device.parity != 'N') t.c_cflag |= PARENB;
  if (device.parity == 'O') t.c_cflag |= PARODD;
  if (device.stop_bits == 2) t.c_cflag |= CSTOPB;
  t.c_iflag |= IXON;
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) throw RuntimeError(kErrBadFileName, "line settings refused");
  // tcsetattr succeeds when any part was taken: check the parts that matter.
  termios now{};
  constexpr tcflag_t kFrame = CSIZE | PARENB | PARODD | CSTOPB;
  if (::tcgetattr(fd, &now) != 0 || ::cfgetospeed(&now) != speed ||
      (now.c_cflag & kFrame) != (t.c_cflag & kFrame))
    throw RuntimeError(kErrBadFileName, "line settings refused");
}

}  // namespace

std::optional<PrinterDevice> parse_printer_device(std::string_view device) {
  while (!device.empty() && (device.back() == ' ' || device.back() == '\0')) device.remove_suffix(1);
  PrinterDevice result;
  if (same_letters(device, "LPT1:") || same_letters(device, "LPT2:")) {
    result.port = device[3] - '0';
    return result;
  }
  if (device.size() < 5 || !same_letters(device.substr(0, 3), "COM") || device[3] < '1' ||
      device[3] > '4' || device[4] != ':')
    return std::nullopt;
  result.kind = PrinterDevice::Kind::kSerial;
  result.port = device[3] - '0';

  std::string_view values[4];
  std::string_view rest = device.substr(5);
  for (int i = 0; i < 4; ++i) {
    const auto comma = rest.find(',');
    if ((i < 3) == (comma == std::string_view::npos)) return std::nullopt;
    values[i] = trim_blanks(rest.substr(0, comma));
    rest = i < 3 ? rest.substr(comma + 1) : std::string_view{};
  }
  const auto baud = values[0];
  if (baud.empty() || baud.size() > 6 || !std::all_of(baud.begin(), baud.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  result.baud = std::atoi(std::string(baud).c_str());
  if (!speed_of(result.baud)) return std::nullopt;
  if (values[1].size() != 1) return std::nullopt;
  result.parity = upper(values[1][0]);
  if (result.parity != 'N' && result.parity != 'E' && result.parity != 'O') return std::nullopt;
  result.data_bits = digit_among(values[2], "78");
  result.stop_bits = digit_among(values[3], "12");
  if (result.data_bits == 0 || result.stop_bits == 0) return std::nullopt;
  return result;
}

int open_unnamed_file(const std::string& folder, bool unnamed_first) {
  if (unnamed_first) {
    int fd;
    do {
      fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return fd;
    // A file system without unnamed files says so in one of these ways;
    // anything else is the folder's own failure.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) raise_temporary_folder_error(errno, folder);
  }
  std::string name = folder;
  if (name.empty() || name.back() != '/') name += '/';
  name += "brax-printout-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) raise_temporary_folder_error(errno, folder);
  if (::unlink(name.c_str()) != 0) {
    const int err = errno;
    ::close(fd);
    raise_temporary_folder_error(err, folder);
  }
  return fd;
}

std::string find_spooler(std::string_view search_path) {
  while (!search_path.empty()) {
    const auto colon = search_path.find(':');
    const std::string_view dir = search_path.substr(0, colon);
    search_path = colon == std::string_view::npos ? std::string_view{} : search_path.substr(colon + 1);
    // Only absolute directories: an empty or relative entry would run
    // whatever "lp" lies in the data directory.
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate(dir);
    candidate += "/lp";
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::unique_ptr<PrinterStream> SystemPrinterPorts::open(std::string_view device_field) {
  const auto device = parse_printer_device(device_field);
  if (!device) throw RuntimeError(kErrBadFileName, "printer device \"" + std::string(device_field) + "\"");

  if (device->kind == PrinterDevice::Kind::kSerial) {
    const std::string& path = config_.serial[static_cast<std::size_t>(device->port - 1)];
    const int fd = open_for_output(path);
    if (fd < 0) {
      // A port this machine does not have: the user has to choose another.
      if (absent(errno) || errno == EIO) throw RuntimeError(kErrBadFileName, path);
      raise_printer_error(errno, path);
    }
    try {
      set_line(fd, *device);
    } catch (...) {
      ::close(fd);
      throw;
    }
    return std::make_unique<DeviceStream>(fd, config_.timeout, path);
  }

  for (const auto& path : config_.parallel[static_cast<std::size_t>(device->port - 1)]) {
    const int fd = open_for_output(path);
    if (fd >= 0) return std::make_unique<DeviceStream>(fd, config_.timeout, path);
    // Absent, or a port we may not use directly: try the next, then the spooler.
    if (!absent(errno) && errno != EACCES && errno != EPERM) raise_printer_error(errno, path);
  }
  const char* env_path = std::getenv("PATH");
  const std::string lp =
      find_spooler(config_.search_path ? *config_.search_path : std::string(env_path ? env_path : ""));
  if (lp.empty())
    throw RuntimeError(kErrDeviceFault, "no printer port and no lp",
                       "No parallel printer here, and no print spooler (lp) to send to.");
  const char* env_tmpdir = std::getenv("TMPDIR");
  std::string folder = config_.temporary_folder ? *config_.temporary_folder : std::string(env_tmpdir ? env_tmpdir : "");
  if (folder.empty()) folder = "/tmp";
  return std::make_unique<SpoolerStream>(lp, std::move(folder), config_.timeout);
}

std::unique_ptr<PrinterPorts> make_system_printer_ports() { return std::make_unique<SystemPrinterPorts>(); }

}  // namespace brax
