// The device strings and the real ports behind them, with a pty standing
// in for the serial port, files and a fifo for the parallel port and a
// stand-in lp script for the spooler.
#include "devices/printer_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "devices/spooler_text.h"

namespace brax {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs f and returns a copy of the RuntimeError it throws, or nullopt when f returns normally; any
// other exception passes through.
std::optional<RuntimeError> error_from(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e;
  }
  return std::nullopt;
}

// Gives the error's code, or 0 when f throws nothing.
int error_of(const std::function<void()>& f) {
  const auto error = error_from(f);
  return error ? error->code() : 0;
}

// Port names are read without regard to case, and parity is returned upper-case, so 'o' gives 'O'.
// The field may be padded with blanks or zero bytes after "LPT1:", and the baud may carry a
// trailing blank. For parallel ports only kind and port are checked.
TEST(ParsePrinterDevice, NamesThatArePorts) {
  struct Case {
    std::string device;
    PrinterDevice::Kind kind;
    int port, baud;
    char parity;
    int data, stop;
  };
  using K = PrinterDevice::Kind;
  const Case cases[] = {
      {"LPT1:          ", K::kParallel, 1, 0, 'N', 8, 1},
      {"lpt2:", K::kParallel, 2, 0, 'N', 8, 1},
      {std::string("LPT1:") + std::string(10, '\0'), K::kParallel, 1, 0, 'N', 8, 1},
      {"COM1:9600,N,8,1", K::kSerial, 1, 9600, 'N', 8, 1},
      {"COM2:1200,E,7,2", K::kSerial, 2, 1200, 'E', 7, 2},
      {"com4:2400,o,8,1", K::kSerial, 4, 2400, 'O', 8, 1},
      {"COM3:300 ,N,8,1", K::kSerial, 3, 300, 'N', 8, 1},
  };
  for (const auto& c : cases) {
    const auto d = parse_printer_device(c.device);
    ASSERT_TRUE(d.has_value()) << c.device;
    EXPECT_EQ(d->kind, c.kind) << c.device;
    EXPECT_EQ(d->port, c.port) << c.device;
    if (c.kind == K::kSerial) {
      EXPECT_EQ(d->baud, c.baud) << c.device;
      EXPECT_EQ(d->parity, c.parity) << c.device;
      EXPECT_EQ(d->data_bits, c.data) << c.device;
      EXPECT_EQ(d->stop_bits, c.stop) << c.device;
    }
  }
}

// Rejected: blank or zero-filled fields, LPT ports beyond 2, COM ports outside 1 to 4, a missing
// colon or a leading blank, and other names and paths. Also rejected are a baud that is not an
// accepted rate or not digits, an X or blank parity, 6 data bits, 3 stop bits, and too few or too
// many fields.
TEST(ParsePrinterDevice, AnythingElseIsABadName) {
  for (const std::string& device : {
           std::string(""), std::string(15, ' '), std::string(15, '\0'), std::string("LPT3:"),
           std::string("LPT1"), std::string(" LPT1:"), std::string("PRN"), std::string("/dev/lp0"),
           std::string("../SETUP.INF"), std::string("COM5:9600,N,8,1"), std::string("COM0:9600,N,8,1"),
           std::string("COM1 9600,N,8,1"),   // no colon typed in the port field
           std::string("COM1:1920,N,8,1"),   // 19200 cut to four digits
           std::string("COM1:96x0,N,8,1"), std::string("COM1:    ,N,8,1"), std::string("COM1:9600,X,8,1"),
           std::string("COM1:9600, ,8,1"), std::string("COM1:9600,N,6,1"), std::string("COM1:9600,N,8,3"),
           std::string("COM1:9600,N,8"), std::string("COM1:9600,N,8,1,1"), std::string("COM1:"),
       }) {
    EXPECT_FALSE(parse_printer_device(device).has_value()) << device;
  }
}

// A fresh temporary directory for device stand-ins and spooler scripts.
class PrinterPortsTest : public ::testing::Test {
 protected:
  // mkdtemp gives each test its own folder, and every device node, the search path and the
  // temporary folder point inside it. Each LPT port has two candidate nodes, and none exists until
  // a test makes one. LPT opens therefore go to the spooler unless a node is created.
  void SetUp() override {
    char name[] = "/tmp/brax-ports-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    config_.parallel = {{{path("lp0"), path("usb-lp0")}, {path("lp1"), path("usb-lp1")}}};
    config_.serial = {path("ttyS0"), path("ttyS1"), path("ttyS2"), path("ttyS3")};
    config_.search_path = path("bin");
    config_.timeout = 300ms;
    config_.temporary_folder = path("tmp");
    fs::create_directory(path("bin"));
    fs::create_directory(path("tmp"));
  }
  // Closes the pty master if make_serial opened one, then removes the folder with whatever the
  // test left in it.
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
    fs::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Reads a whole file as bytes; a file that does not exist reads as empty.
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Writes bin/lp as a shell script and makes it executable by its owner, which find_spooler
  // requires before it takes a file for the spooler.
  void make_lp(const std::string& body) {
    const std::string lp = path("bin/lp");
    std::ofstream(lp) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(lp, fs::perms::owner_all);
  }
  // A pty whose slave side plays COM`n`:.
  std::string make_serial(int n) {
    // The slave's path replaces COMn's entry in the config, so only ports made after this call use
    // the pty. master_ keeps the master side for reading and is closed in TearDown.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
    const std::string slave = ::ptsname(master_);
    config_.serial[static_cast<std::size_t>(n - 1)] = slave;
    return slave;
  }
  // Reads from the master until n bytes have come or read returns 0 or an error; with fewer than n
  // bytes pending it blocks.
  std::string read_master(std::size_t n) {
    std::string got;
    char buf[256];
    while (got.size() < n) {
      const ssize_t r = ::read(master_, buf, sizeof buf);
      if (r <= 0) break;
      got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
  }

  PrinterPortConfig config_;
  int master_ = -1;
  fs::path dir_;
};

// The printout holds a form feed, a vertical tab, a zero byte and a byte above 127. In the spooled
// text the tab is a line feed, the zero byte a blank and the high byte a UTF-8 character, and the
// line end after the last form feed is dropped.
const std::string kPrintout = "LINE 1\r\n\f\r\n\v\r\n" + std::string(1, '\0') + "\xB0 end\r\n\f\r\n";
// What the spooler gets of it: text, without the empty sheet at the end.
const std::string kSpooledText = "LINE 1\r\n\f\r\n\n\r\n \u2591 end\r\n\f";

TEST_F(PrinterPortsTest, ParallelPortTakesEveryByte) {
  // LPT2: has the nodes lp1 and usb-lp1. With only the second present, the stream writes there
  // byte for byte and creates no lp1.
  std::ofstream(path("usb-lp1")).close();  // only the second node of LPT2: is there
  SystemPrinterPorts ports(config_);
  auto stream = ports.open("LPT2:          ");
  stream->write(kPrintout);
  stream->close();
  EXPECT_EQ(contents(path("usb-lp1")), kPrintout);
  EXPECT_FALSE(fs::exists(path("lp1")));
}

TEST_F(PrinterPortsTest, NoParallelPortGoesToTheSpooler) {
  // No node for LPT1 exists, so the stream goes to bin/lp. The script creates its output file only
  // when run, so its absence after two writes shows lp starts at close.
  make_lp("cat > '" + path("spooled") + "'");
  SystemPrinterPorts ports(config_);
  auto stream = ports.open("LPT1:          ");
  stream->write(kPrintout.substr(0, 5));
  stream->write(kPrintout.substr(5));
  EXPECT_FALSE(fs::exists(path("spooled")));  // handed over whole, at the end
  stream->close();
  EXPECT_EQ(contents(path("spooled")), kSpooledText);
}

TEST_F(PrinterPortsTest, SpoolerGetsFixedArgumentsTheEnvironmentAndNoShell) {
  // One argument a line, then the queue PRINTER names, as lp sees them.
  make_lp("for a in \"$@\"; do echo \"$a\"; done > '" + path("args") + "'; echo \"$PRINTER\" >> '" + path("args") +
          "'; cat > '" + path("spooled") + "'");
  // The user's PRINTER is saved and put back after the test sets its own queue name.
  const char* users_printer = std::getenv("PRINTER");
  const std::string saved = users_printer ? users_printer : "";
  ::setenv("PRINTER", "office", 1);
  SystemPrinterPorts ports(config_);
  auto stream = ports.open("LPT1:");
  // Shell substitutions, separators and an option-like word in the text must reach lp only as data
  // on its input. Its arguments stay fixed, and no pwned file appears.
  const std::string nasty = "$(touch " + path("pwned") + ") `touch " + path("pwned") + "`; | & -o raw\r\n";
  stream->write(nasty);
  stream->close();
  if (users_printer) ::setenv("PRINTER", saved.c_str(), 1);
  else ::unsetenv("PRINTER");
  // The fixed options ask for plain text at 12 characters and 7 lines an inch with 36-point
  // margins. lp's last line is the PRINTER value it got from the environment.
  EXPECT_EQ(contents(path("args")),
            "-t\nBRAX\n-o\ndocument-format=text/plain\n-o\ncpi=12\n-o\nlpi=7\n-o\npage-left=36\n-o\n"
            "page-right=36\n-o\npage-top=36\n-o\npage-bottom=36\noffice\n");
  EXPECT_EQ(contents(path("spooled")), nasty);
  EXPECT_FALSE(fs::exists(path("pwned")));
}

TEST_F(PrinterPortsTest, AbandonedPrintoutNeverReachesTheSpooler) {
  make_lp("cat > '" + path("spooled") + "'");
  SystemPrinterPorts ports(config_);
  {
    // The stream is destroyed at the closing brace without close, so lp never runs and the spooled
    // file never appears.
    auto stream = ports.open("LPT1:");
    stream->write("half a report");
  }
  EXPECT_FALSE(fs::exists(path("spooled")));
}

// A printout many times the size of what the stream holds, in pieces that
// cut lines, characters and the closing line ends anywhere.
std::string long_printout() {
  // Each row holds a high byte, a zero byte and a vertical tab, and every thousandth row adds a
  // form feed. Conversions therefore fall at many points across the write boundaries.
  std::string printout;
  for (int row = 1; row <= 20'000; ++row) {
    printout += "ROW " + std::to_string(row) + " \xB0" + std::string(1, '\0') + "\v\r\n";
    if (row % 1000 == 0) printout += "\f\r\n";
  }
  return printout + "\r\n";
}

TEST_F(PrinterPortsTest, SpoolerPrintoutWaitsInAFileWithNoName) {
  make_lp("ls -A '" + path("tmp") + "' > '" + path("listing") + "'; cat > '" + path("spooled") + "'");
  SystemPrinterPorts ports(config_);
  const std::string printout = long_printout();
  auto stream = ports.open("LPT1:");
  // Pieces of 4093 bytes split rows, line ends and sheet ends at uneven places. The temporary
  // folder stays empty while writing, because the held printout is in a file with no name there.
  // lp, listing the folder as it runs, sees nothing either.
  for (std::size_t at = 0; at < printout.size(); at += 4093) stream->write(printout.substr(at, 4093));
  EXPECT_TRUE(fs::is_empty(path("tmp")));
  EXPECT_FALSE(fs::exists(path("spooled")));
  stream->close();
  // spooler_text gives the conversion of the whole printout, so the pieces must join into the same
  // text as one write would.
  EXPECT_EQ(contents(path("spooled")), spooler_text(printout));
  EXPECT_EQ(contents(path("listing")), "");  // nothing to see while lp ran either
  EXPECT_TRUE(fs::is_empty(path("tmp")));
}

TEST_F(PrinterPortsTest, PrintoutFailingMidwayLeavesNoJobAndNoFile) {
  make_lp("echo >> '" + path("jobs") + "'; cat > '" + path("spooled") + "'");
  SystemPrinterPorts ports(config_);
  {
    // A printout too large to be held back is still not given to lp when the stream is dropped. No
    // jobs line is written and the temporary folder is left empty.
    auto stream = ports.open("LPT1:");
    stream->write(long_printout());  // well past what the stream holds back
  }
  EXPECT_FALSE(fs::exists(path("jobs")));
  EXPECT_TRUE(fs::is_empty(path("tmp")));
}

TEST_F(PrinterPortsTest, UnnamedFileEitherWay) {
  for (const bool unnamed_first : {true, false}) {
    // Both settings of unnamed_first give a descriptor that reads back what was written, with no
    // entry left in the folder.
    const int fd = open_unnamed_file(path("tmp"), unnamed_first);
    ASSERT_GE(fd, 0) << unnamed_first;
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    char back[4] = {};
    EXPECT_EQ(::pread(fd, back, 3, 0), 3);
    EXPECT_STREQ(back, "abc");
    EXPECT_TRUE(fs::is_empty(path("tmp"))) << unnamed_first;
    ::close(fd);
  }
}

TEST_F(PrinterPortsTest, TemporaryFolderThatCannotTakeThePrintout) {
  make_lp("echo >> '" + path("jobs") + "'; cat > /dev/null");
  std::ofstream(path("a-file")).close();
  fs::create_directory(path("read-only"));
  fs::permissions(path("read-only"), fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    std::string folder;
    int code;
  };
  // A missing folder and a regular file both fail as path not found. A folder without write
  // permission fails as permission denied, a case root would not hit.
  std::vector<Case> cases{{path("missing"), kErrPathNotFound}, {path("a-file"), kErrPathNotFound}};
  if (::geteuid() != 0) cases.push_back({path("read-only"), kErrPermissionDenied});  // root writes anyway
  for (const Case& c : cases) {
    for (const bool unnamed_first : {true, false}) {
      // For both settings each failure names the folder as its subject. SystemPrinterPorts::open
      // for LPT1: fails with the same code when its temporary folder is that folder, and lp is
      // never run.
      const auto error = error_from([&] { open_unnamed_file(c.folder, unnamed_first); });
      ASSERT_TRUE(error) << c.folder;
      EXPECT_EQ(error->code(), c.code) << c.folder;
      EXPECT_EQ(error->subject(), c.folder);
    }
    PrinterPortConfig config = config_;
    config.temporary_folder = c.folder;
    EXPECT_EQ(error_of([&] { SystemPrinterPorts(config).open("LPT1:"); }), c.code) << c.folder;
  }
  EXPECT_FALSE(fs::exists(path("jobs")));
}

TEST_F(PrinterPortsTest, TemporaryFolderFillingUpStopsThePrintout) {
  make_lp("echo >> '" + path("jobs") + "'; cat > /dev/null");
  // A folder that takes 100,000 bytes and no more, in a process of its own.
  const auto print_into_full_folder = [this] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The lambda runs in EXPECT_EXIT's child, so these limits never touch the test process. A
    // file-size limit of 100,000 bytes makes writes past it fail, and SIGXFSZ is ignored so the
    // write returns an error rather than ending the process.
    const rlimit limit{100'000, 100'000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    SystemPrinterPorts ports(config_);
    const auto error = error_from([&] {
      auto stream = ports.open("LPT1:");
      stream->write(long_printout());
      stream->close();
    });
    // The child exits 0 only when the error is a full disk naming the temporary folder. The parent
    // then finds no job and the folder empty.
    std::_Exit(error && error->code() == kErrDiskFull && error->subject() == path("tmp") ? 0 : 1);
  };
  EXPECT_EXIT(print_into_full_folder(), testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(path("jobs")));
  EXPECT_TRUE(fs::is_empty(path("tmp")));
}

TEST_F(PrinterPortsTest, SpoolersReasonForRefusing) {
  const std::string hint = "Set a default queue (lpoptions -d name) or start with PRINTER=name";
  struct Case {
    std::string says;  // what lp writes before it exits 1
    std::string reason;
  };
  // Each case's lp reads its input, writes its text and exits 1. No-default gets the hint while
  // PRINTER is unset; only the error line survives warnings and blank lines; UTF-8 becomes single
  // bytes (a tab a blank, an unmatched character '?', the line end dropped); 100 characters of
  // standard output stay whole; silence gives an empty detail.
  const Case cases[] = {
      {"echo 'lp: Error - No default destination.' >&2",
       "lp: Error - No default destination.\n" + hint},
      {"echo 'lp: warning' >&2; echo 'lp: Error - The printer or class does not exist.' >&2; echo >&2",
       "lp: Error - The printer or class does not exist."},
      {"printf 'lp: \\303\\251t\\303\\251\\t|\\342\\202\\254\\r\\n' >&2", "lp: \x82t\x82 |?"},
      {"printf '%0100d\\n' 0", std::string(100, '0')},  // whole: the alert wraps it
      {"true", ""},
  };
  // One SystemPrinterPorts serves every case: each open finds the bin/lp that make_lp just
  // rewrote. PRINTER is cleared so the hint is added.
  SystemPrinterPorts ports(config_);
  ::unsetenv("PRINTER");
  for (const Case& c : cases) {
    make_lp("cat > /dev/null; " + c.says + "; exit 1");
    const auto error = error_from([&] {
      auto s = ports.open("LPT1:");
      s->write("x\r\n");
      s->close();
    });
    ASSERT_TRUE(error) << c.says;
    EXPECT_EQ(error->code(), kErrDeviceFault) << c.says;
    EXPECT_EQ(error->detail(), c.reason) << c.says;
  }
}

// With PRINTER set, starting with PRINTER=name is no advice.
TEST_F(PrinterPortsTest, NoDefaultQueueWithPrinterSetGivesNoPrinterHint) {
  // With a queue named in PRINTER, the hint keeps only its lpoptions advice.
  make_lp("cat > /dev/null; echo 'lp: Error - No default destination.' >&2; exit 1");
  ::setenv("PRINTER", "office", 1);
  const auto error = error_from([&] {
    auto s = SystemPrinterPorts(config_).open("LPT1:");
    s->write("x\r\n");
    s->close();
  });
  ::unsetenv("PRINTER");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->detail(), "lp: Error - No default destination.\nSet a default queue (lpoptions -d name)");
}

// lp's exit status says whether the printout was delivered, not the end
// of its output: a child it leaves behind holding that open changes nothing.
TEST_F(PrinterPortsTest, SpoolerThatEndsIsDeliveredWhateverHoldsItsOutput) {
  // lp exits 0 at once while a background sleep keeps its output open for 5 seconds. close still
  // succeeds in under 2 seconds, and the spooled text is complete.
  make_lp("cat > '" + path("spooled") + "'; sleep 5 & exit 0");
  const auto start = std::chrono::steady_clock::now();
  auto s = SystemPrinterPorts(config_).open("LPT1:");
  s->write(kPrintout);
  EXPECT_NO_THROW(s->close());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(contents(path("spooled")), kSpooledText);
}

// Who waits on a slow spooler: counts its waits and stops after `patience`.
struct CountingWait : PrinterWait {
  int patience;
  int waits = 0;
  explicit CountingWait(int p) : patience(p) {}
  // Polls every descriptor for input for up to limit, counts the wait, and returns false once the
  // count reaches patience. With patience 2 the first call returns true and the second false.
  bool wait(std::span<const int> fds, std::chrono::milliseconds limit) override {
    EXPECT_FALSE(fds.empty());
    std::vector<pollfd> polled;
    for (const int fd : fds) polled.push_back(pollfd{fd, POLLIN, 0});
    ::poll(polled.data(), polled.size(), static_cast<int>(limit.count()));
    return ++waits < patience;
  }
};

TEST_F(PrinterPortsTest, SlowSpoolerIsWaitedForUntilItEndsOrTheUserStops) {
  // Slower than the time-out, but it ends: delivered.
  make_lp("cat > /dev/null; sleep 0.6; exit 0");
  {
    // lp sleeps 0.6 seconds, twice the 300 ms timeout. While wait keeps returning true, close
    // keeps waiting and then succeeds.
    CountingWait patient(1000);
    auto s = SystemPrinterPorts(config_).open("LPT1:");
    s->set_wait(&patient);
    s->write("x\r\n");
    EXPECT_NO_THROW(s->close());
    EXPECT_GE(patient.waits, 1);
  }
  // Took it all and never ends: the user stops waiting; lp is ended.
  make_lp("cat > /dev/null; echo $$ > '" + path("pid") + "'; exec sleep 30");
  // This lp records its process number and then execs sleep, so the number is that of the
  // still-running sleep. The second wait returns false and close fails with a timeout; kill with
  // signal 0 then finds no such process.
  CountingWait impatient(2);
  const auto error = error_from([&] {
    auto s = SystemPrinterPorts(config_).open("LPT1:");
    s->set_wait(&impatient);
    s->write("x\r\n");
    s->close();
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), kErrDeviceTimeout);
  EXPECT_EQ(error->detail(), "The spooler (lp) had the whole printout but had not finished: see lpstat.");
  EXPECT_EQ(impatient.waits, 2);
  const pid_t lp = std::stoi(contents(path("pid")));
  EXPECT_NE(::kill(lp, 0), 0) << "lp was left running";
}

TEST_F(PrinterPortsTest, SpoolerFailuresAreDeviceFaultsOrTimeouts) {
  // Without bin/lp, open itself already fails with a device fault, because the spooler is looked
  // up when the stream opens.
  SystemPrinterPorts ports(config_);
  // No lp anywhere on the search path.
  EXPECT_EQ(error_of([&] { ports.open("LPT1:"); }), kErrDeviceFault);
  // An lp in the current directory is not taken for the spooler.
  make_lp("exit 0");
  // The empty, "." and "bin" entries are all relative, and the current directory holds an lp. They
  // are passed over, so open still fails.
  PrinterPortConfig relative = config_;
  relative.search_path = ":.:bin";
  const auto old_dir = fs::current_path();
  fs::current_path(dir_ / "bin");
  EXPECT_EQ(error_of([&] { SystemPrinterPorts(relative).open("LPT1:"); }), kErrDeviceFault);
  fs::current_path(old_dir);
  // lp refuses the job.
  make_lp("cat >/dev/null; echo 'lp: no default destination' >&2; exit 1");
  EXPECT_EQ(error_of([&] {
              auto s = ports.open("LPT1:");
              s->write("x\r\n");
              s->close();
            }),
            kErrDeviceFault);
  // lp neither reads nor ends: given up after the time-out.
  make_lp("exec sleep 30");
  // This lp execs sleep without reading, so the written line is held until close, which gives up
  // with a timeout. The 5-second bound shows close does not wait out the 30-second sleep.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of([&] {
              auto s = ports.open("LPT1:");
              s->write("x\r\n");
              s->close();
            }),
            kErrDeviceTimeout);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// A port gets the printout in large writes: what is held back goes out at
// 64 KiB, at the end of a page and at close, and not before.
TEST_F(PrinterPortsTest, ParallelPortGetsWholePagesAndLargeWrites) {
  // A fifo takes lp0's place. Opening its read end without blocking gives the stream's open a
  // reader. The pipe is enlarged so one flush fits without blocking, and arrived drains it until
  // read would block.
  ASSERT_EQ(::mkfifo(path("lp0").c_str(), 0600), 0);
  const int reader = ::open(path("lp0").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 1 << 20), 1 << 18);  // room for what one flush sends
  const auto arrived = [&] {
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    return got;
  };
  SystemPrinterPorts ports(config_);
  auto stream = ports.open("LPT1:");
  const std::string line = std::string(78, 'x') + "\r\n";
  for (int i = 0; i < 100; ++i) stream->write(line);
  EXPECT_EQ(arrived(), "") << "lines are held until the page ends";
  stream->write("\f\r\n");
  EXPECT_EQ(arrived().size(), 100 * line.size() + 3);

  // The first 100 lines of 80 bytes were held, and the form feed's 3 bytes sent all 8003. Now
  // 65536 / 80 = 819 lines make 65520 bytes, still under 64 KiB, and the 820th brings 65600 and
  // sends all of it. The last line waits for close.
  const std::size_t lines_in_64k = 64 * 1024 / line.size();
  for (std::size_t i = 0; i < lines_in_64k; ++i) stream->write(line);
  EXPECT_EQ(arrived(), "");
  stream->write(line);  // crosses 64 KiB
  EXPECT_EQ(arrived().size(), (lines_in_64k + 1) * line.size());

  stream->write("last line\r\n");
  EXPECT_EQ(arrived(), "");
  stream->close();
  EXPECT_EQ(arrived(), "last line\r\n");
  ::close(reader);
}

TEST_F(PrinterPortsTest, ParallelPortThatStopsTakingDataTimesOut) {
  ASSERT_EQ(::mkfifo(path("lp0").c_str(), 0600), 0);
  // The reader never reads, so the fifo fills. The 1 MiB write then fails with a timeout, no
  // sooner than the configured 300 ms and well within 5 seconds.
  const int reader = ::open(path("lp0").c_str(), O_RDONLY | O_NONBLOCK);  // never reads
  ASSERT_GE(reader, 0);
  SystemPrinterPorts ports(config_);
  auto stream = ports.open("LPT1:");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of([&] { stream->write(std::string(1 << 20, 'x')); }), kErrDeviceTimeout);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 5s);
  ::close(reader);
}

// Opens the slave read-only without making it a controlling terminal and returns its current
// settings.
termios settings_of(const std::string& tty) {
  termios t{};
  const int probe = ::open(tty.c_str(), O_RDONLY | O_NOCTTY);
  EXPECT_GE(probe, 0);
  EXPECT_EQ(::tcgetattr(probe, &t), 0);
  ::close(probe);
  return t;
}

// COM2 is opened on the pty slave. 1200 baud, eight data bits, no parity and two stop bits must
// all be set, and output processing must be off.
TEST_F(PrinterPortsTest, SerialPortIsSetUpFromTheString) {
  const std::string slave = make_serial(2);
  SystemPrinterPorts ports(config_);
  auto stream = ports.open("COM2:1200,N,8,2");
  const termios t = settings_of(slave);
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B1200));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_cflag & PARENB);
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_oflag & OPOST);  // line ends go out as the printout has them

  stream->write(kPrintout);
  EXPECT_EQ(read_master(kPrintout.size()), kPrintout);
  stream->close();
}

TEST_F(PrinterPortsTest, SerialSettingsAreAppliedWholeOrRefused) {
  // A pty keeps eight data bits and no parity whatever it is told; a UART
  // takes them. Either way the port must never print at other settings.
  const std::string slave = make_serial(1);
  SystemPrinterPorts ports(config_);
  std::unique_ptr<PrinterStream> stream;
  // Open either sets all of 4800 baud, seven bits and odd parity or refuses with a bad file name;
  // a partly applied setup fails the test.
  const int error = error_of([&] { stream = ports.open("COM1:4800,O,7,1"); });
  if (error == 0) {
    const termios t = settings_of(slave);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B4800));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD), static_cast<tcflag_t>(PARENB | PARODD));
  } else {
    EXPECT_EQ(error, kErrBadFileName);
  }
}

TEST_F(PrinterPortsTest, SerialPortThatStopsTakingDataTimesOut) {
  // Nothing reads the master side, so the pty's buffer fills and the 1 MiB write times out.
  make_serial(1);
  SystemPrinterPorts ports(config_);
  auto stream = ports.open("COM1:9600,N,8,1");
  EXPECT_EQ(error_of([&] { stream->write(std::string(1 << 20, 'x')); }), kErrDeviceTimeout);
}

TEST_F(PrinterPortsTest, SerialPortMissingOrNotAPortIsABadName) {
  SystemPrinterPorts ports(config_);
  // COM3 maps to ttyS2, which does not exist. COM4's ttyS3 exists only as a regular file. A
  // zero-filled device and LPT3 fail to parse. All four give a bad file name.
  EXPECT_EQ(error_of([&] { ports.open("COM3:9600,N,8,1"); }), kErrBadFileName);  // no such node
  std::ofstream(path("ttyS3")).close();                                          // not a serial line
  EXPECT_EQ(error_of([&] { ports.open("COM4:9600,N,8,1"); }), kErrBadFileName);
  EXPECT_EQ(error_of([&] { ports.open(std::string(15, '\0')); }), kErrBadFileName);
  EXPECT_EQ(error_of([&] { ports.open("LPT3:"); }), kErrBadFileName);
}

TEST(FindSpooler, OnlyAbsoluteDirectoriesOfThePath) {
  // find_spooler takes an lp from the colon-separated list only if it is an executable file. A
  // directory named lp is passed over, and so is a non-executable file; an empty list finds
  // nothing.
  char name[] = "/tmp/brax-lp-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path dir = name;
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b" / "lp");  // a directory named lp is no program
  std::ofstream(dir / "a" / "lp") << "#!/bin/sh\n";
  EXPECT_EQ(find_spooler((dir / "b").string() + ":" + (dir / "a").string()), "");  // not executable
  fs::permissions(dir / "a" / "lp", fs::perms::owner_all);
  EXPECT_EQ(find_spooler((dir / "b").string() + ":" + (dir / "a").string()), (dir / "a" / "lp").string());
  EXPECT_EQ(find_spooler(""), "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brax
