#include "common/folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/printable_name.h"

namespace brax {
namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A small file of /proc read whole; nothing when it cannot be read (the
// process ended, or it is not ours to see).
std::optional<std::string> read_proc(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  if (n < 0) return std::nullopt;
  return text;
}

// The descriptors of this process that are open on `folder`, but `except`.
std::vector<int> descriptors_on(const struct stat& folder, int except) {
  std::vector<int> fds;
  auto consider = [&](int fd) {
    struct stat st {};
    if (fd != except && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && same_file(st, folder)) fds.push_back(fd);
  };
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    const int own = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
      char* end = nullptr;
      const long fd = std::strtol(e->d_name, &end, 10);
      if (end != e->d_name && *end == '\0' && fd != own && fd <= INT_MAX) consider(static_cast<int>(fd));
    }
    ::closedir(dir);
  } else {
    for (int fd = 0; fd < 1024; ++fd) consider(fd);  // no /proc: the usual range
  }
  return fds;
}

// Whether process `pid` has `folder` open (readable for our own processes).
bool has_open(pid_t pid, const struct stat& folder) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = ::opendir(fds.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* e = ::readdir(dir)) {
    struct stat st {};
    if (e->d_name[0] != '.' && ::stat((fds + "/" + e->d_name).c_str(), &st) == 0 && same_file(st, folder)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The character device `dev` under /dev/pts or /dev.
std::optional<std::string> device_name(dev_t dev) {
  for (const std::string dir_name : {"/dev/pts", "/dev"}) {
    DIR* dir = ::opendir(dir_name.c_str());
    if (!dir) continue;
    std::optional<std::string> name;
    while (const dirent* e = ::readdir(dir)) {
      const std::string path = dir_name + "/" + e->d_name;
      struct stat st {};
      if (e->d_name[0] != '.' && ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == dev) {
        name = path;
        break;
      }
    }
    ::closedir(dir);
    if (name) return name;
  }
  return std::nullopt;
}

// The controlling terminal of `pid`: its device name, "" for none.
std::optional<std::string> terminal_of(pid_t pid) {
  const auto stat = read_proc("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return std::nullopt;
  const auto close_paren = stat->rfind(')');
  if (close_paren == std::string::npos) return std::nullopt;
  // After the name: state, ppid, pgrp, session, tty_nr.
  char state = 0;
  long ppid = 0, pgrp = 0, session = 0;
  unsigned long tty = 0;
  if (std::sscanf(stat->c_str() + close_paren + 1, " %c %ld %ld %ld %lu", &state, &ppid, &pgrp, &session, &tty) != 5)
    return std::nullopt;
  if (tty == 0) return std::string{};
  // The kernel's encoding: minor's low byte, major, then minor's high bits.
  const unsigned major_number = (tty >> 8) & 0xfff;
  const unsigned minor_number = (tty & 0xff) | ((tty >> 12) & 0xfff00);
  return device_name(makedev(major_number, minor_number));
}

LockHolder find_holder(const struct stat& folder) {
  LockHolder holder;
  const auto locks = read_proc("/proc/locks");
  if (!locks) return holder;
  const auto entries = flock_entries(*locks);
  for (const auto& e : entries)
    if (e.pid > 0 && e.ino == folder.st_ino && e.dev_major == major(folder.st_dev) &&
        e.dev_minor == minor(folder.st_dev)) {
      holder.pid = e.pid;
      break;
    }
  // Some file systems (btrfs subvolumes, overlays) list another device
  // number than stat gives: a process with the folder open is then the one.
  if (holder.pid == 0)
    for (const auto& e : entries)
      if (e.pid > 0 && e.ino == folder.st_ino && has_open(e.pid, folder)) {
        holder.pid = e.pid;
        break;
      }
  if (holder.pid == 0) return holder;
  if (auto comm = read_proc("/proc/" + std::to_string(holder.pid) + "/comm")) {
    holder.program = comm->substr(0, comm->find('\n'));
  }
  holder.terminal = terminal_of(holder.pid);
  return holder;
}

// flock without waiting; false with errno set when not taken.
bool lock_now(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

std::vector<FlockEntry> flock_entries(std::string_view proc_locks) {
  std::vector<FlockEntry> entries;
  std::istringstream in{std::string(proc_locks)};
  std::string line;
  while (std::getline(in, line)) {
    // "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; waiters have "->" after the number.
    std::istringstream words(line);
    std::string number, type, kind, mode, pid, file;
    if (!(words >> number >> type) || type != "FLOCK") continue;
    if (!(words >> kind >> mode >> pid >> file)) continue;
    FlockEntry e;
    char* end = nullptr;
    const long p = std::strtol(pid.c_str(), &end, 10);
    if (*end != '\0') continue;
    e.pid = p > 0 ? static_cast<pid_t>(p) : 0;  // 0 or -1: outside our view
    char tail = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu%c", &e.dev_major, &e.dev_minor, &e.ino, &tail) != 3) continue;
    entries.push_back(e);
  }
  return entries;
}

FolderLock FolderLock::take(const std::string& folder) {
  FolderLock lock;
  if (char* real = ::realpath(folder.c_str(), nullptr)) {
    lock.folder_ = real;
    std::free(real);
  } else {
    lock.folder_ = folder;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    lock.reason_ = std::strerror(errno);
    return lock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    lock.reason_ = std::strerror(errno);
    ::close(fd);
    return lock;
  }
  for (int attempt = 0;; ++attempt) {
    if (lock_now(fd)) {
      lock.state_ = State::kHeld;
      lock.fd_ = fd;
      return lock;
    }
    if (errno != EWOULDBLOCK) {
      lock.reason_ = std::strerror(errno);
      ::close(fd);
      return lock;
    }
    // Held already: perhaps by this very process, which came back from the
    // manual viewer with the lock's descriptor. Only that descriptor can
    // take a lock that is held.
    for (const int inherited : descriptors_on(st, fd)) {
      if (!lock_now(inherited)) continue;
      ::close(fd);
      ::fcntl(inherited, F_SETFD, FD_CLOEXEC);  // no spooler child keeps it
      lock.state_ = State::kHeld;
      lock.fd_ = inherited;
      return lock;
    }
    lock.holder_ = find_holder(st);
    if (lock.holder_.pid != 0 || attempt > 0) break;
    // Its holder could not be named: perhaps it has just ended. Once more.
  }
  ::close(fd);
  lock.state_ = State::kInUse;
  return lock;
}

FolderLock FolderLock::probe(const std::string& folder) {
  FolderLock lock;
  lock.folder_ = folder;
  if (char* real = ::realpath(folder.c_str(), nullptr)) {
    lock.folder_ = real;
    std::free(real);
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    lock.reason_ = std::strerror(errno);
    return lock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    lock.reason_ = std::strerror(errno);
    ::close(fd);
    return lock;
  }
  if (lock_now(fd)) {
    ::flock(fd, LOCK_UN);  // free: let it go at once
    lock.state_ = State::kHeld;
  } else if (errno != EWOULDBLOCK) {
    lock.reason_ = std::strerror(errno);
  } else {
    // Held: by this process (a descriptor it inherited takes it again
    // without waiting), or by another.
    lock.state_ = State::kInUse;
    for (const int inherited : descriptors_on(st, fd))
      if (lock_now(inherited)) lock.state_ = State::kHeld;
    if (lock.state_ == State::kInUse) lock.holder_ = find_holder(st);
  }
  ::close(fd);
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : state_(other.state_),
      fd_(other.fd_),
      folder_(std::move(other.folder_)),
      reason_(std::move(other.reason_)),
      holder_(std::move(other.holder_)) {
  other.fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::vector<int> FolderLock::handed_on() const {
  if (fd_ < 0) return {};
  return {fd_};
}

std::string FolderLock::notice(const std::string& program) const {
  const std::string text = notice_text();
  return text.empty() ? text : program + ": " + text;
}

std::string FolderLock::notice_text() const {
  const std::string folder = "the data folder " + printable_name(folder_);
  switch (state_) {
    case State::kHeld:
      return {};
    case State::kUnsupported:
      return folder + " cannot be locked (" + reason_ + "); a second program on this folder would not be stopped";
    case State::kInUse:
      break;
  }
  std::string who;
  if (holder_.pid == 0) {
    who = "another program (which one cannot be read here)";
  } else {
    who = (holder_.program.empty() ? std::string("another program") : printable_name(holder_.program)) + " (process " +
          std::to_string(holder_.pid);
    if (!holder_.terminal) who += ", terminal unknown";
    else if (holder_.terminal->empty()) who += ", no terminal";
    else who += " on " + printable_name(*holder_.terminal);
    who += ")";
  }
  return folder + " is already open in " + who + "; carry on there, or end it first";
}

FolderLock lock_data_folder(const char* program) {
  FolderLock lock = FolderLock::take(".");
  if (lock.refused()) std::fprintf(stderr, "%s\n", lock.notice(program).c_str());
  return lock;
}

}  // namespace brax
