// Record writes that fail below the screens leave the file as it was and
// name the file and the cause; read-only files and media still read.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/runtime_error.h"
#include "faulty_io.h"

namespace brax::testing {
namespace {

namespace fs = std::filesystem;

class RecordWriteTest : public ::testing::Test {
 protected:
  RecordWriteTest() {
    dir_ = fs::temp_directory_path() / ("brax-write-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    name_ = (dir_ / "RIFLE.DAT").string();
  }
  ~RecordWriteTest() override { fs::remove_all(dir_); }

  void store(const std::string& bytes) {
    std::ofstream(name_, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string stored() const {
    std::ifstream in(name_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::string name_;
};

TEST_F(RecordWriteTest, AFailedWriteLeavesTheFileAsItWasAndSaysWhy) {
  const std::string before = std::string(10, 'a') + std::string(10, 'b') + "xyz";  // two records and a part
  const std::vector<std::uint8_t> record(10, 'N');
  struct Case {
    const char* what;
    std::function<std::unique_ptr<FileIo>()> io;
    int number;
    int code;
  };
  const Case cases[] = {
      {"append on a full disk", [] { return std::make_unique<FullDiskIo>(0); }, 3, kErrDiskFull},
      {"append that half fits", [] { return std::make_unique<FullDiskIo>(4); }, 3, kErrDiskFull},
      {"far past the end", [] { return std::make_unique<FullDiskIo>(4); }, 9, kErrDiskFull},
      {"overwrite that breaks midway", [] { return std::make_unique<BrokenDiskIo>(6); }, 2, kErrDeviceIO},
      {"append that breaks midway", [] { return std::make_unique<BrokenDiskIo>(5); }, 3, kErrDeviceIO},
  };
  for (const Case& c : cases) {
    store(before);
    auto io = c.io();
    RecordFile file(name_, 10, FileAccess::kReadWrite, *io);
    try {
      file.write(c.number, record);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), c.code) << c.what;
      EXPECT_EQ(e.subject(), name_) << c.what;
    }
    EXPECT_EQ(stored(), before) << c.what;
  }
}

TEST_F(RecordWriteTest, AWriteThatFitsGoesThroughTheSameSeam) {
  store(std::string(10, 'a'));
  FullDiskIo io(10);
  RecordFile file(name_, 10, FileAccess::kReadWrite, io);
  file.write(2, std::vector<std::uint8_t>(10, 'N'));
  file.write(1, std::vector<std::uint8_t>(10, 'M'));  // in place: needs no room
  EXPECT_EQ(stored(), std::string(10, 'M') + std::string(10, 'N'));
}

TEST_F(RecordWriteTest, ReadOnlyMediaReadButNeverWrite) {
  store(std::string(10, 'a') + std::string(10, 'b'));
  ReadOnlyMediaIo io;
  RecordFile file(name_, 10, FileAccess::kRead, io);
  EXPECT_EQ(file.count(), 2);
  std::vector<std::uint8_t> out(10);
  file.read(2, out);
  EXPECT_EQ(std::string(out.begin(), out.end()), std::string(10, 'b'));
  // A command that writes opens for writing and hears why it cannot.
  try {
    RecordFile writer(name_, 10, FileAccess::kReadWrite, io);
    ADD_FAILURE() << "opened for writing";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), kErrPermissionDenied);
  }
  // Writing through a file opened for reading is refused, not attempted.
  EXPECT_THROW(
      try { file.write(1, std::vector<std::uint8_t>(10, 'N')); } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), kErrBadFileMode);
        throw;
      },
      RuntimeError);
  EXPECT_EQ(stored(), std::string(10, 'a') + std::string(10, 'b'));
}

TEST_F(RecordWriteTest, AMissingFileIsCreatedForReadingOnlyWhereTheFolderAllows) {
  const std::string missing = (dir_ / "HANDGUN.DAT").string();
  {
    ReadOnlyMediaIo io;
    RecordFile file(missing, 10, FileAccess::kRead, io);
    EXPECT_EQ(file.count(), 0);
    std::vector<std::uint8_t> out(10, 1);
    file.read(1, out);
    EXPECT_EQ(out, std::vector<std::uint8_t>(10, 0));
    RecordReader reader(file, 1, 3);
    EXPECT_EQ(reader.next().size(), 10u);
  }
  EXPECT_FALSE(fs::exists(missing));
  {
    RecordFile file(missing, 10, FileAccess::kRead);
    EXPECT_EQ(file.count(), 0);
  }
  EXPECT_TRUE(fs::exists(missing));
  EXPECT_EQ(fs::file_size(missing), 0u);
}

// A record only partly in the file (its end cut off outside the program)
// keeps its stored bytes when written back; the bytes past the old end
// that still hold the zeros they read as take their field's fill: blanks
// in text, zero in numbers, reserved bytes and zero-filled text. A record
// wholly new, or wholly stored, is written exactly as given.
TEST_F(RecordWriteTest, APartRecordWrittenBackGetsEachFieldsFillPastTheOldEnd) {
  constexpr std::array<FieldSpec, 5> kLayout{{
      {0, 6, FieldKind::kText, "name"},
      {6, 4, FieldKind::kInt32, "count"},
      {10, 3, FieldKind::kReserved, "reserved"},
      {13, 4, FieldKind::kText, "unused", true},
      {17, 5, FieldKind::kText, "note"},
  }};
  const std::string z(1, '\0');
  const struct {
    const char* what;
    std::string before;  // the file
    int number;
    std::string record;  // as the screen hands it over
    std::string after;
  } cases[] = {
      {"cut inside the name", std::string(22, 'r') + "Ab" + z,  2,
       "Ab" + std::string(20, '\0'),
       std::string(22, 'r') + "Ab" + z + "   " + std::string(11, '\0') + "     "},
      {"a typed note past the end stays", "Ann", 1,
       "Ann" + std::string(14, '\0') + "Hi" + z + z + z,
       "Ann   " + std::string(11, '\0') + "Hi   "},
      {"a new record at the end", std::string(22, 'r'), 2, std::string(22, '\0'),
       std::string(22, 'r') + std::string(22, '\0')},
      {"a whole record", std::string(22, 'r'), 1, std::string(22, '\0'), std::string(22, '\0')},
  };
  for (const auto& c : cases) {
    store(c.before);
    {
      RecordFile file(name_, 22);
      const std::vector<std::uint8_t> record(c.record.begin(), c.record.end());
      file.write(c.number, record, kLayout);
    }
    EXPECT_EQ(stored(), c.after) << c.what;
  }
}

TEST(RuntimeErrorCause, TheWordsForTheCommonFailures) {
  EXPECT_EQ(runtime_error_cause(runtime_error_from_errno(ENOSPC)), "disk full");
  EXPECT_EQ(runtime_error_cause(runtime_error_from_errno(EACCES)), "permission denied");
  EXPECT_EQ(runtime_error_cause(runtime_error_from_errno(EROFS)), "permission denied");
  EXPECT_EQ(runtime_error_cause(runtime_error_from_errno(EIO)), "I/O error");
  EXPECT_EQ(RuntimeError(kErrDiskFull, "RIFLE.DAT").subject(), "RIFLE.DAT");
}

}  // namespace
}  // namespace brax::testing
