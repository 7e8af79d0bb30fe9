// A set that cannot be made (a full disk, a folder the program may not
// write in): it says why, leaves nothing half made, and the write that
// asked for it still goes on. Each case runs in a child process of its
// own: a tmpfs in a private mount namespace, or a user without rights.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "backup/backup_fixture.h"
#include "backup/backup_sets.h"
#include "backup/data_files.h"
#include "common/record_file.h"
#include "common/runtime_error.h"

namespace brax {
namespace {

using namespace brax::testing;

constexpr int kUnavailable = 77;

// Runs `body` in a child; its text comes back through a pipe. Returns the
// text, or nothing when the child could not set itself up (`kUnavailable`).
std::optional<std::string> in_child(const std::function<std::string()>& body) {
  std::array<int, 2> pipe_fds{};
  if (::pipe(pipe_fds.data()) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    std::string out;
    try {
      out = body();
    } catch (const std::exception& e) {
      out = std::string("exception: ") + e.what();
    }
    if (out == "unavailable") ::_exit(kUnavailable);
    (void)::write(pipe_fds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kUnavailable) return std::nullopt;
  return text;
}

// The first changing write through the record layer asks for a set, as the
// main program's does; the result and the file afterwards, as text.
std::string write_with_backup(const std::string& folder, const std::string& record) {
  std::string error = "(no set asked for)";
  const BeforeChange hook = [&](const std::string&) { error = make_backup_set(folder, "test").error; };
  FileTable files;
  files.call_before_change(&hook);
  RecordFile& rifle = files.open(1, path_in(folder, "RIFLE.DAT"), 220);
  std::string written = "written";
  try {
    rifle.write(1, std::span(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
  } catch (const RuntimeError& e) {
    written = e.what();
  }
  files.close_all_files();
  std::string left;
  for (const std::string& name : names_in(folder)) left += name + " ";
  return error + "|" + written + "|" + left + "|" + slurp(path_in(folder, "RIFLE.DAT"));
}

std::string expected(const std::string& error, const std::string& left, const std::string& rifle) {
  return error + "|written|" + left + "|" + rifle;
}

TEST(FailedBackup, AFullDiskSaysSoLeavesNoHalfSetAndTheRecordIsStillWritten) {
  ScratchDir dir{"brax-backup-full"};
  const std::string disk = (dir.path() / "disk").string();
  fs::create_directories(disk);
  // 40 KB of records on a 48 KB disk: the record rewrites in place, a copy
  // of the file cannot fit.
  std::string rifle;
  for (int n = 0; n < 180; ++n) rifle += firearm_bytes("Gun " + std::to_string(n), "M", "S");
  const std::string changed = firearm_bytes("Changed", "M", "S");
  const auto result = in_child([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=48k") != 0)
      return "unavailable";
    put(fs::path(disk) / "RIFLE.DAT", rifle);
    return write_with_backup(disk, changed);
  });
  if (!result) GTEST_SKIP() << "mounting a tmpfs in a private mount namespace is refused here";
  EXPECT_EQ(*result, expected("backups/: disk full", "RIFLE.DAT ", changed + rifle.substr(220)));
}

TEST(FailedBackup, AFolderThatMayNotBeWrittenSaysSoAndTheRecordIsStillWritten) {
  ScratchDir dir{"brax-backup-ro"};
  const fs::path folder = dir.path() / "guns";
  fs::create_directories(folder);
  const std::string rifle = firearm_bytes("Ruger", "10/22", "A1");
  const std::string changed = firearm_bytes("Colt", "AR", "B2");
  put(folder / "RIFLE.DAT", rifle);
  // A user who owns the file but may not add to the folder.
  const uid_t nobody = 65534;
  if (::chown(folder.c_str(), 0, 0) != 0 || ::chmod(folder.c_str(), 0755) != 0 ||
      ::chown((folder / "RIFLE.DAT").c_str(), nobody, nobody) != 0 || ::chmod(dir.path().c_str(), 0755) != 0)
    GTEST_SKIP() << "cannot hand the file to another user here";
  const auto result = in_child([&]() -> std::string {
    if (::getuid() != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) return "unavailable";
    return write_with_backup(folder.string(), changed);
  });
  if (!result) GTEST_SKIP() << "the tests do not run as root: no other user to become";
  EXPECT_EQ(*result, expected("backups/: permission denied", "RIFLE.DAT ", changed));
}

}  // namespace
}  // namespace brax
