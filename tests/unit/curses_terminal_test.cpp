// The ncurses back end on a pseudo-terminal: queued mouse reports all
// arrive oldest first, split sequences wait for their rest, Ctrl+L repaints,
// the end of input ends the wait, and the too-small notice fits.
#include "terminal/curses_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace brax {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal whose master side collects everything the back end
// writes, so the back end never blocks on a full buffer.
class Pty {
 public:
  // Opens a master and then its slave by name. It gives the terminal 25 rows of 80 columns before
  // the back end starts, so the back end reads that size. The reader thread then drains the master
  // into output_ until stop_ is set or a read returns 0 or fails.
  Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pty slave");
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ::ioctl(master_, TIOCSWINSZ, &ws);
    reader_ = std::thread([this] {
      char buf[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        // The 20 ms timeout bounds how long a set stop_ can go unseen; a timeout or a failed poll
        // just loops again.
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) break;
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buf, static_cast<std::size_t>(n));
      }
    });
  }
  ~Pty() {
    // The reader is joined before the master is closed, so it never reads a closed descriptor;
    // after hang_up master_ is -1 and is not closed a second time.
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) ::close(master_);
    ::close(slave_);
  }
  int slave() const { return slave_; }
  // ASSERT_EQ in a void helper: a short write fails the test but returns only from send, so the
  // calling test carries on.
  void send(const std::string& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void hang_up() {
    // The reader stops before the master closes, so nothing drains the master afterwards; the
    // slave is left with no other side and the back end's reads on it then fail.
    stop_ = true;
    reader_.join();
    ::close(master_);
    master_ = -1;
  }
  std::string output() {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
  }
  // Whether the terminal's output holds `text` at or after `from` before
  // the time runs out: the reader thread takes it in at its own pace.
  bool wait_for_output(std::string_view text, std::size_t from = 0) {
    // Output is polled every 5 ms for up to 5 seconds; `from` is a size taken earlier from
    // output(), so only bytes written after it can match.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (output_.size() >= from && output_.find(text, from) != std::string::npos) return true;
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  int master_ = -1, slave_ = -1;
  // Set by the test thread and read by the reader thread on each pass of its loop.
  std::atomic<bool> stop_{false};
  std::thread reader_;
  // Guards output_, which the reader appends to while the test thread copies or searches it.
  std::mutex mutex_;
  std::string output_;
};

class CursesTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TERM is set to xterm for each test so the back end works from the same terminal description
    // on any runner; had_term_ tells an unset TERM from an empty one, so TearDown puts back
    // exactly what was there.
    const char* term = std::getenv("TERM");
    old_term_ = term ? term : "";
    had_term_ = term != nullptr;
    ::setenv("TERM", "xterm", 1);
  }
  void TearDown() override {
    if (had_term_) ::setenv("TERM", old_term_.c_str(), 1);
    else ::unsetenv("TERM");
  }
  std::string old_term_;
  bool had_term_ = false;
};

// Compares only the event's type, row and column, leaving its other fields aside.
bool is(const InputEvent& ev, InputEvent::Type type, int row, int col) {
  return ev.type == type && ev.row == row && ev.col == col;
}

TEST_F(CursesTerminalTest, EveryMouseReportOfOneReadArrivesOldestFirst) {
  Pty pty;
  CursesTerminal terminal(pty.slave(), pty.slave());
  // The mouse request checked at the end may appear anywhere in the output, including what this
  // first paint wrote.
  terminal.present(Grid{}, {});
  // A tap: press and release in one read, then two SGR clicks in another.
  pty.send("\x1b[M 5&\x1b[M#5&");
  EXPECT_TRUE(is(terminal.wait_event(), InputEvent::Type::MouseDown, 6, 21));
  EXPECT_TRUE(is(terminal.wait_event(), InputEvent::Type::MouseUp, 6, 21));
  // SGR reports carry button;column;row and end in M for a press and m for a release, so row 1
  // column 3 and then row 2 column 9 are expected; the key after them in the same write must come
  // out last.
  pty.send("\x1b[<0;3;1M\x1b[<0;3;1m\x1b[<0;9;2M\x1b[<0;9;2mq");
  EXPECT_TRUE(is(terminal.wait_event(), InputEvent::Type::MouseDown, 1, 3));
  EXPECT_TRUE(is(terminal.wait_event(), InputEvent::Type::MouseUp, 1, 3));
  EXPECT_TRUE(is(terminal.wait_event(), InputEvent::Type::MouseDown, 2, 9));
  EXPECT_TRUE(is(terminal.wait_event(), InputEvent::Type::MouseUp, 2, 9));
  EXPECT_EQ(terminal.wait_event().key, 'q');
  // Both requests must be written back to back, in this order.
  EXPECT_TRUE(pty.wait_for_output("\x1b[?1000h\x1b[?1006h")) << "mouse reporting is asked for";
}

TEST_F(CursesTerminalTest, ASplitSequenceWaitsForItsRestAndALoneEscActsAfterTheWait) {
  Pty pty;
  CursesTerminal terminal(pty.slave(), pty.slave());
  terminal.present(Grid{}, {});
  // The pieces of one key's sequence arrive 120 ms and then 60 ms apart; the single wait must keep
  // the early bytes and give the whole as F6, not an Esc followed by text.
  std::thread slow_link([&] {
    pty.send("\x1b");
    std::this_thread::sleep_for(120ms);
    pty.send("[1");
    std::this_thread::sleep_for(60ms);
    pty.send("7~");
  });
  EXPECT_EQ(terminal.wait_event().key, key_f(6));
  slow_link.join();

  const auto start = std::chrono::steady_clock::now();
  pty.send("\x1b");
  EXPECT_EQ(terminal.wait_event().key, kKeyEsc);
  const auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound shows a lone Esc is held back for a delay before it is given out; the upper
  // bound catches a wait that never ends.
  EXPECT_GE(waited, 250ms);
  EXPECT_LT(waited, 2s);
}

TEST_F(CursesTerminalTest, CtrlLRepaintsTheWholeScreenAndIsNoKey) {
  Pty pty;
  CursesTerminal terminal(pty.slave(), pty.slave());
  Grid frame;
  frame.at(3, 5).ch = 'Z';
  terminal.present(frame, {});
  // Waiting for the first paint before taking `before` keeps a late first Z from being counted as
  // the repaint.
  ASSERT_TRUE(pty.wait_for_output("Z")) << "the first paint";
  pty.send("x");
  EXPECT_EQ(terminal.wait_event().key, 'x');
  const std::size_t before = pty.output().size();
  // Ctrl+L and y arrive in one write; getting 'y' as the next event shows Ctrl+L gave none, and
  // the clear and a second Z after `before` show the repaint.
  pty.send("\x0cy");
  EXPECT_EQ(terminal.wait_event().key, 'y');
  EXPECT_TRUE(pty.wait_for_output("\x1b[2J", before)) << "the screen is cleared";
  EXPECT_TRUE(pty.wait_for_output("Z", before)) << "and drawn again";
}

TEST_F(CursesTerminalTest, TheEndOfInputEndsEveryWait) {
  Pty pty;
  CursesTerminal terminal(pty.slave(), pty.slave());
  terminal.present(Grid{}, {});
  pty.send("a");
  EXPECT_EQ(terminal.wait_event().key, 'a');
  EXPECT_FALSE(terminal.input_ended());
  pty.hang_up();  // the terminal is gone: reads fail with EIO
  // Once the slave's reads fail, each wait returns Terminate at once instead of blocking, and
  // input_ended stays set.
  EXPECT_EQ(terminal.wait_event().type, InputEvent::Type::Terminate);
  EXPECT_TRUE(terminal.input_ended());
  EXPECT_EQ(terminal.wait_event().type, InputEvent::Type::Terminate);
}

TEST_F(CursesTerminalTest, ATimedWaitEndsWhenItsTimeRunsOutOrAtTheFirstKey) {
  Pty pty;
  CursesTerminal terminal(pty.slave(), pty.slave());
  terminal.present(Grid{}, {});
  auto start = std::chrono::steady_clock::now();
  // With nothing sent, the timed wait gives an empty result, and no sooner than its 80 ms.
  EXPECT_FALSE(terminal.wait_event_for(80ms).has_value());
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 80ms);
  EXPECT_LT(waited, 2s);

  std::thread typist([&] {
    std::this_thread::sleep_for(50ms);
    pty.send("k");
  });
  start = std::chrono::steady_clock::now();
  // The key sent after 50 ms must end this 20 s wait early; the 5 s bound leaves room for a slow
  // runner.
  const auto ev = terminal.wait_event_for(20s);
  waited = std::chrono::steady_clock::now() - start;
  typist.join();
  ASSERT_TRUE(ev.has_value());
  EXPECT_EQ(ev->key, 'k');
  EXPECT_LT(waited, 5s);
  // The untimed wait is unchanged by it.
  pty.send("m");
  EXPECT_EQ(terminal.wait_event().key, 'm');
}

// The signal state a hand-over leaves for the exec: the keyboard's signals
// ignored (that survives the exec), the others blocked (pending ones
// survive it too) until a program's terminal takes them again.
struct SignalState {
  // Handlers of SIGINT, SIGQUIT and SIGTSTP as sigaction reports them, compared in the test
  // against SIG_IGN and SIG_DFL.
  void (*interrupt)(int), (*quit)(int), (*stop)(int);
  // Whether SIGTERM, SIGHUP, SIGWINCH and SIGINT are in the calling thread's blocked mask.
  bool term_blocked, hangup_blocked, resize_blocked, interrupt_blocked;
};
SignalState signal_state() {
  // A null new action to sigaction and a null set to sigprocmask only read the current state;
  // sigismember gives 1 for a member and -1 on error, hence the comparisons with 1.
  struct sigaction sa {};
  SignalState st{};
  sigaction(SIGINT, nullptr, &sa);
  st.interrupt = sa.sa_handler;
  sigaction(SIGQUIT, nullptr, &sa);
  st.quit = sa.sa_handler;
  sigaction(SIGTSTP, nullptr, &sa);
  st.stop = sa.sa_handler;
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  st.term_blocked = sigismember(&mask, SIGTERM) == 1;
  st.hangup_blocked = sigismember(&mask, SIGHUP) == 1;
  st.resize_blocked = sigismember(&mask, SIGWINCH) == 1;
  st.interrupt_blocked = sigismember(&mask, SIGINT) == 1;
  return st;
}

TEST_F(CursesTerminalTest, AHandOverIgnoresTheKeyboardsSignalsAndHoldsTheOthersForTheNextProgram) {
  // Taken before any terminal exists, and compared with the state after the terminal's scope ends.
  const SignalState outside = signal_state();
  Pty pty;
  {
    CursesTerminal terminal(pty.slave(), pty.slave());
    terminal.present(Grid{}, {});
    const SignalState running = signal_state();
    EXPECT_NE(running.interrupt, SIG_IGN);
    EXPECT_NE(running.interrupt, SIG_DFL) << "kill -INT ends the program with the terminal restored";
    EXPECT_NE(running.stop, SIG_DFL) << "a stop restores the terminal first";
    EXPECT_FALSE(running.term_blocked);

    terminal.suspend();  // as before the exec
    const SignalState handed = signal_state();
    EXPECT_EQ(handed.interrupt, SIG_IGN);
    EXPECT_EQ(handed.quit, SIG_IGN);
    EXPECT_EQ(handed.stop, SIG_IGN);
    EXPECT_TRUE(handed.term_blocked && handed.hangup_blocked && handed.resize_blocked);
    EXPECT_FALSE(handed.interrupt_blocked) << "blocked, an ignored signal would stay pending through the exec";

    // The exec failed: the program carries on, with its signals.
    const std::size_t before = pty.output().size();
    Grid frame;
    frame.at(2, 2).ch = 'Q';
    terminal.present(frame, {});
    EXPECT_TRUE(pty.wait_for_output("\x1b[?1000h", before)) << "the mouse reported again";
    EXPECT_TRUE(pty.wait_for_output("Q", before));
    const SignalState again = signal_state();
    EXPECT_EQ(again.interrupt, running.interrupt);
    EXPECT_EQ(again.stop, running.stop);
    EXPECT_FALSE(again.term_blocked || again.hangup_blocked || again.resize_blocked);
  }
  // Leaving the scope destroys the terminal, which must give the three handlers back as they were
  // found.
  const SignalState after = signal_state();
  EXPECT_EQ(after.interrupt, outside.interrupt);
  EXPECT_EQ(after.quit, outside.quit);
  EXPECT_EQ(after.stop, outside.stop);
}

TEST_F(CursesTerminalTest, AContinueSetsTheTerminalUpAgainAndRepaintsTheWholeScreen) {
  Pty pty;
  CursesTerminal terminal(pty.slave(), pty.slave());
  Grid frame;
  frame.at(4, 7).ch = 'W';
  terminal.present(frame, {});
  ASSERT_TRUE(pty.wait_for_output("W"));
  const std::size_t before = pty.output().size();
  // The process sends itself SIGCONT; reading a key afterwards has the back end run a wait after
  // the signal, and the output after `before` must then hold the full set-up and a repaint of W.
  ASSERT_EQ(::kill(::getpid(), SIGCONT), 0);
  pty.send("k");
  EXPECT_EQ(terminal.wait_event().key, 'k');
  EXPECT_TRUE(pty.wait_for_output("\x1b[?1049h", before)) << "the alternate screen again";
  EXPECT_TRUE(pty.wait_for_output("\x1b[?1000h\x1b[?1006h", before)) << "mouse reporting on again";
  EXPECT_TRUE(pty.wait_for_output("\x1b[2J", before)) << "the screen is cleared";
  EXPECT_TRUE(pty.wait_for_output("W", before)) << "and drawn again";
}

TEST(CellLook, EightColoursNeverShowTextInTheColourOfItsGround) {
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 16; ++bg) {
      // For every pair of the sixteen colours, the eight-colour look stays within 0 to 7 and keeps
      // distinct colours distinct, so no text vanishes into its ground.
      const CellLook look = cell_look(fg, bg, 8);
      EXPECT_LT(look.fg, 8);
      EXPECT_LT(look.bg, 8);
      if (fg != bg) {
        EXPECT_NE(look.fg, look.bg) << fg << " on " << bg;
      }
      // Sixteen colours keep every pair as it is.
      EXPECT_EQ(cell_look(fg, bg, 16), (CellLook{fg, bg})) << fg << " on " << bg;
    }
  // The monochrome access letters and default-button brackets: white on
  // light grey becomes bold black, not underlined (the underline is the
  // button letter's own mark, and would spread to the brackets).
  EXPECT_EQ(cell_look(kWhite, kLightGray, 8), (CellLook{kBlack, kLightGray, true, false, false}));
  // Pairs that already differ keep their colours, bright as bold.
  EXPECT_EQ(cell_look(kWhite, kBlue, 8), (CellLook{kLightGray, kBlue, true}));
  // A pair already drawable in eight colours comes back unchanged, with no marks added.
  EXPECT_EQ(cell_look(kBlack, kLightGray, 8), (CellLook{kBlack, kLightGray}));
}

TEST(TooSmallNotice, FitsAnySizeAndAsksToEnlarge) {
  EXPECT_EQ(too_small_notice(60, 20),
            (std::vector<std::string>{"BRAX needs a terminal of 80 x 25; this one is 60 x 20.", "Enlarge it to carry on."}));
  EXPECT_EQ(too_small_notice(40, 1), (std::vector<std::string>{"Enlarge the terminal to 80 x 25."}));
  EXPECT_EQ(too_small_notice(12, 2), (std::vector<std::string>{"Enlarge to", "80 x 25"}));
  EXPECT_EQ(too_small_notice(3, 1), (std::vector<std::string>{"80"}));
  for (int cols = 1; cols <= 100; ++cols)
    for (int rows = 1; rows <= 30; ++rows) {
      const auto lines = too_small_notice(cols, rows);
      ASSERT_FALSE(lines.empty());
      EXPECT_LE(static_cast<int>(lines.size()), rows);
      std::string all;
      for (const auto& l : lines) {
        EXPECT_LE(static_cast<int>(l.size()), cols) << cols << " x " << rows;
        all += l + " ";
      }
      if (cols >= 18) {
        EXPECT_NE(all.find("Enlarge"), std::string::npos) << cols << " x " << rows;
      }
    }
}

}  // namespace
}  // namespace brax
