#pragma once
// One main program per data folder. Two of them on one folder both take
// the first free slot and the second save overwrites the first, so the
// main program holds an exclusive flock on the folder itself: no lock file
// appears among the user's files, and the kernel drops the lock with the
// last descriptor, so a killed program or a crashed machine leaves none.
// The lock goes with the process into the manual viewer and back: the
// descriptor is inherited, and the main program that comes back finds it.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brax {

// Who holds a folder's lock, as far as the system lets us read it.
struct LockHolder {
  pid_t pid = 0;        // 0: could not be read
  std::string program;  // its name; empty when unreadable
  // Its controlling terminal ("/dev/pts/3"), "" when it has none,
  // nothing when that could not be read.
  std::optional<std::string> terminal;
};

class FolderLock {
 public:
  enum class State {
    kHeld,         // this process holds the lock
    kInUse,        // another process holds it
    kUnsupported,  // the folder cannot be locked (its file system refuses)
  };

  // Takes the lock on `folder`, or keeps the one this process inherited
  // from the program it replaced. Never waits.
  static FolderLock take(const std::string& folder);
  // Whether `folder` could be taken now, without taking it: kHeld when it
  // is free or this process holds it already, kInUse with its holder when
  // another process does. Holds nothing afterwards.
  static FolderLock probe(const std::string& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  ~FolderLock();

  State state() const { return state_; }
  bool refused() const { return state_ == State::kInUse; }
  const LockHolder& holder() const { return holder_; }
  // What a program started in this one's place inherits (the lock's
  // descriptor): empty unless held.
  std::vector<int> handed_on() const;
  // The one line for standard error when the lock is not held, naming the
  // folder and why; empty when it is held.
  std::string notice(const std::string& program) const;
  // The same without the program's name in front, for an alert.
  std::string notice_text() const;

 private:
  FolderLock() = default;
  State state_ = State::kUnsupported;
  int fd_ = -1;
  std::string folder_;
  std::string reason_;  // why it cannot be locked
  LockHolder holder_;
};

// The main program's start-up: locks the current directory and writes on
// standard error that it is in use, if it is. That it cannot be locked at
// all is left to the program to show (notice_text) once it has the screen.
FolderLock lock_data_folder(const char* program);

// The flock entries of /proc/locks (the text of the file): pid and the
// locked file's device numbers and inode. Waiters ("->") are left out.
struct FlockEntry {
  pid_t pid = 0;
  unsigned dev_major = 0, dev_minor = 0;
  unsigned long long ino = 0;
  bool operator==(const FlockEntry&) const = default;
};
std::vector<FlockEntry> flock_entries(std::string_view proc_locks);

}  // namespace brax
