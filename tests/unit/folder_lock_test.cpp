// The data folder's lock between processes: a second taker is refused and
// told who holds it, the lock goes with its holder's end (however it ends),
// an inherited lock is kept, and of many starting at once exactly one wins.
#include "common/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace brax {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder from mkdtemp, which rewrites the XXXXXX in the string in place.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "brax-lock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // The error_code form lets a failed removal pass without throwing from TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

// Another process that takes the folder's lock (after closing `close_first`
// if given), reports the outcome and keeps whatever it took until released
// or killed.
class Taker {
 public:
  // The report pipe carries the child's outcome up and the release pipe holds it back. The child
  // closes the ends it does not use, so the parent's read sees end of file once the child has
  // written. The constructor therefore returns only after the lock was taken or refused.
  Taker(const std::string& dir, int close_first = -1) {
    if (::pipe(report_) != 0 || ::pipe(release_) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::close(report_[0]);
      ::close(release_[1]);
      // Closing an inherited descriptor before taking lets the child act as a process without this
      // one's lock.
      if (close_first >= 0) ::close(close_first);
      const FolderLock lock = FolderLock::take(dir);
      // The state goes first as its decimal number in one character, followed by the notice text.
      const std::string result = std::to_string(static_cast<int>(lock.state())) + lock.notice("brax31s");
      (void)!::write(report_[1], result.data(), result.size());
      ::close(report_[1]);
      // The child keeps its lock while it blocks on the release pipe; the parent closing its end
      // makes that read return 0, and _exit then skips the exit handlers and destructors copied
      // from the parent.
      char c;
      (void)!::read(release_[0], &c, 1);
      ::_exit(0);
    }
    ::close(report_[1]);
    ::close(release_[0]);
    char buf[512];
    ssize_t n;
    while ((n = ::read(report_[0], buf, sizeof buf)) > 0) result_.append(buf, static_cast<std::size_t>(n));
    ::close(report_[0]);
  }
  ~Taker() { end(0); }
  // Reads the state back from that first character, which holds for state values 0 to 9.
  FolderLock::State state() const { return static_cast<FolderLock::State>(result_.at(0) - '0'); }
  std::string notice() const { return result_.substr(1); }
  pid_t pid() const { return pid_; }
  // Ends the process: released (0) or killed by `sig`.
  void end(int sig) {
    // A pid of 0 marks a process already ended, so the destructor after an explicit end does
    // nothing; with no signal, closing the release pipe lets the child exit on its own, and
    // waitpid reaps it.
    if (pid_ <= 0) return;
    if (sig != 0) ::kill(pid_, sig);
    ::close(release_[1]);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  int report_[2] = {-1, -1}, release_[2] = {-1, -1};
  pid_t pid_ = 0;
  std::string result_;
};

std::string own_program_name() {
  // The kernel's short command name; forked Takers share it, so a holder shows the name of this
  // test program.
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

TEST_F(FolderLockTest, ASecondTakerIsRefusedAndToldWhoHoldsTheFolderUntilTheHolderEnds) {
  // Each round ends the holder differently: by release, SIGTERM or SIGKILL. Each time the folder
  // must then be free, with one descriptor handed on, and nothing may be left in it afterwards.
  for (const int ending : {0, SIGTERM, SIGKILL}) {
    Taker holder(dir_);
    ASSERT_EQ(holder.state(), FolderLock::State::kHeld) << holder.notice();
    EXPECT_EQ(holder.notice(), "");
    {
      const FolderLock second = FolderLock::take(dir_);
      ASSERT_EQ(second.state(), FolderLock::State::kInUse);
      EXPECT_TRUE(second.refused());
      EXPECT_EQ(second.holder().pid, holder.pid());
      EXPECT_EQ(second.holder().program, own_program_name());
      EXPECT_TRUE(second.holder().terminal.has_value()) << "a process of ours: its terminal can be read";
      EXPECT_TRUE(second.handed_on().empty());
      const std::string notice = second.notice("brax31s");
      const std::string head = "brax31s: the data folder " + dir_ + " is already open in " + own_program_name() +
                               " (process " + std::to_string(holder.pid());
      // rfind at position 0 checks that the notice starts with head.
      EXPECT_EQ(notice.rfind(head, 0), 0u) << notice;
      EXPECT_TRUE(notice.ends_with("); carry on there, or end it first")) << notice;
    }
    holder.end(ending);
    const FolderLock next = FolderLock::take(dir_);
    EXPECT_EQ(next.state(), FolderLock::State::kHeld) << "after an end by signal " << ending;
    EXPECT_EQ(next.handed_on().size(), 1u);
  }
  EXPECT_TRUE(fs::is_empty(dir_)) << "no lock file among the user's files";
}

TEST_F(FolderLockTest, AnInheritedLockIsKeptAndOnlyThatDescriptorKeepsIt) {
  const FolderLock ours = FolderLock::take(dir_);
  ASSERT_EQ(ours.state(), FolderLock::State::kHeld);
  ASSERT_EQ(ours.handed_on().size(), 1u);
  // A process with the lock's descriptor (as after the exec into the viewer
  // and back) takes the lock it holds already.
  {
    Taker heir(dir_);
    EXPECT_EQ(heir.state(), FolderLock::State::kHeld) << heir.notice();
  }
  // Without it, the lock is ours, not its.
  Taker stranger(dir_, ours.handed_on().front());
  EXPECT_EQ(stranger.state(), FolderLock::State::kInUse);
  // The stranger's notice names this process, which still holds the lock through the descriptor it
  // kept.
  EXPECT_NE(stranger.notice().find("(process " + std::to_string(::getpid())), std::string::npos) << stranger.notice();
}

// The manual viewer asks before it starts the main program: the answer
// takes nothing, and a lock this process holds (inherited) counts as free.
TEST_F(FolderLockTest, AProbeSaysWhoHoldsTheFolderAndTakesNothing) {
  {
    Taker holder(dir_);
    const FolderLock asked = FolderLock::probe(dir_);
    EXPECT_TRUE(asked.refused());
    EXPECT_EQ(asked.holder().pid, holder.pid());
    EXPECT_EQ(asked.notice_text().rfind("the data folder " + dir_ + " is already open in ", 0), 0u)
        << asked.notice_text();
    EXPECT_TRUE(asked.handed_on().empty());
  }
  // With no holder the probe reports kHeld yet hands nothing on, and a Taker can still hold the
  // folder afterwards.
  const FolderLock free = FolderLock::probe(dir_);
  EXPECT_EQ(free.state(), FolderLock::State::kHeld);
  EXPECT_TRUE(free.handed_on().empty());
  {
    Taker after(dir_);
    EXPECT_EQ(after.state(), FolderLock::State::kHeld) << "the probe left the folder free";
  }
  const FolderLock ours = FolderLock::take(dir_);
  ASSERT_EQ(ours.state(), FolderLock::State::kHeld);
  EXPECT_EQ(FolderLock::probe(dir_).state(), FolderLock::State::kHeld) << "held here: free to hand on";
}

TEST_F(FolderLockTest, OfManyStartingAtOnceExactlyOneHoldsTheFolder) {
  constexpr int kTakers = 6;
  for (int round = 0; round < 5; ++round) {
    int start[2], report[2], release[2];
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t pids[kTakers];
    for (pid_t& pid : pids) {
      pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(start[1]);
        ::close(report[0]);
        ::close(release[1]);
        char c;
        (void)!::read(start[0], &c, 1);  // all go when the parent closes it
        const FolderLock lock = FolderLock::take(dir_);
        const char result = lock.state() == FolderLock::State::kHeld ? 'H' : 'U';
        (void)!::write(report[1], &result, 1);
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
      }
    }
    ::close(start[0]);
    ::close(report[1]);
    ::close(release[0]);
    ::close(start[1]);
    std::string results;
    char buf[kTakers];
    ssize_t n;
    // Reading stops at six results or at end of file; the parent closed its own write end, so the
    // read cannot wait for ever once all children are gone.
    while (results.size() < kTakers && (n = ::read(report[0], buf, sizeof buf)) > 0)
      results.append(buf, static_cast<std::size_t>(n));
    ::close(report[0]);
    ::close(release[1]);
    for (const pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    ASSERT_EQ(results.size(), static_cast<std::size_t>(kTakers));
    // Each child wrote H when it held the folder and U otherwise, so each round needs exactly one
    // H.
    EXPECT_EQ(std::count(results.begin(), results.end(), 'H'), 1) << "round " << round << ": " << results;
  }
}

TEST_F(FolderLockTest, AFolderThatCannotBeLockedIsSaidSoAndHandsNothingOn) {
  const std::string gone = dir_ + "/gone";
  // A subfolder that does not exist cannot be locked: the state is kUnsupported, nothing is
  // refused, and the notice adds the system's error text.
  const FolderLock lock = FolderLock::take(gone);
  EXPECT_EQ(lock.state(), FolderLock::State::kUnsupported);
  EXPECT_FALSE(lock.refused()) << "the program starts as it always did";
  EXPECT_TRUE(lock.handed_on().empty());
  EXPECT_EQ(lock.notice("brax31s"), "brax31s: the data folder " + gone +
                                        " cannot be locked (No such file or directory); a second program on this "
                                        "folder would not be stopped");
}

TEST(FlockEntries, OnlyFlockHoldersAreListedWithTheirFile) {
  const std::string proc_locks =
      "1: POSIX  ADVISORY  WRITE 812 fd:01:2891 0 EOF\n"
      "2: FLOCK  ADVISORY  WRITE 4711 08:11:1234567 0 EOF\n"
      "2: -> FLOCK  ADVISORY  WRITE 4712 08:11:1234567 0 EOF\n"
      "3: OFDLCK ADVISORY  READ  -1 fd:01:77 0 EOF\n"
      "4: FLOCK  ADVISORY  READ  0 00:2a:9 0 EOF\n"
      "5: LEASE  ACTIVE    READ  999 fd:01:5 0 EOF\n"
      "6: FLOCK  ADVISORY  WRITE 1x2 08:11:1 0 EOF\n"
      "7: FLOCK  ADVISORY\n";
  // Only FLOCK lines for holders are kept. POSIX, OFDLCK and LEASE lines are dropped, as are a
  // blocked waiter marked ->, a pid that is not a number and a cut-off line. Each entry carries
  // the pid, the device's two numbers read as hex and the inode read as decimal.
  EXPECT_EQ(flock_entries(proc_locks), (std::vector<FlockEntry>{{4711, 0x08, 0x11, 1234567}, {0, 0, 0x2a, 9}}));
  EXPECT_TRUE(flock_entries("").empty());
}

}  // namespace
}  // namespace brax
