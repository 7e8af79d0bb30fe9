#include "devices/program_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "common/runtime_error.h"

namespace brax {
namespace {

bool is_program(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

void close_on_exec(const std::vector<int>& fds, bool on) {
  for (const int fd : fds) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, on ? (flags | FD_CLOEXEC) : (flags & ~FD_CLOEXEC));
  }
}

std::string running_program_dir() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

}  // namespace

std::string ExecProgramStarter::locate(const std::string& program) const {
  // The name is ours, never the user's; still, refuse anything but a bare name.
  if (program.empty() || program.find('/') != std::string::npos) throw RuntimeError(kErrBadFileName, program);
  // Beside the running program first: the current directory is the data
  // folder, which may come from someone else, and a program of that name
  // planted there must not run in place of the installed one. The current
  // directory still serves a program that has no partner beside it.
  const std::string dir = running_program_dir();
  if (!dir.empty() && is_program(dir + "/" + program)) return dir + "/" + program;
  const std::string here = "./" + program;
  if (is_program(here)) return here;
  throw RuntimeError(kErrFileNotFound, program);
}

void ExecProgramStarter::replace_with(const std::string& path, const std::vector<std::string>& arguments,
                                      const std::function<void()>& before_exec) {
  if (before_exec) before_exec();
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  close_on_exec(handed_on_, false);
  ::execv(path.c_str(), argv.data());
  const int err = errno;
  close_on_exec(handed_on_, true);
  // Still here: the program could not be started; the caller takes the
  // terminal back and reports it like any other run-time error.
  raise_errno(err == ENOENT ? ENOENT : (err == EACCES ? EACCES : ENOEXEC), path);
}

std::string RecordingProgramStarter::locate(const std::string& program) const {
  if (std::find(available.begin(), available.end(), program) == available.end())
    throw RuntimeError(kErrFileNotFound, program);
  return "./" + program;
}

void RecordingProgramStarter::replace_with(const std::string& path, const std::vector<std::string>& arguments,
                                           const std::function<void()>& before_exec) {
  if (before_exec) before_exec();
  started.push_back(path);
  started_with.push_back(arguments);
  throw ProgramReplaced{path};
}

}  // namespace brax
