// SETUP.INF byte for byte: the layout, reading short, long and empty files,
// writing back what was read, and the serial device string.
#include "records/setup_record.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace brax {
namespace {

namespace fs = std::filesystem;
using namespace setup_fields;

// A fresh current directory, where SETUP.INF is looked for, and a table of
// open files.
class SetupFileTest : public ::testing::Test {
 protected:
  // SETUP.INF is looked for by its plain name in the current directory, so each test moves into a
  // fresh mkdtemp directory. TearDown returns to the old directory, then removes the temporary one
  // with its contents.
  void SetUp() override {
    old_dir_ = fs::current_path();
    // mkdtemp rewrites the six X characters in place, so the name must be a writable array.
    char name[] = "/tmp/brax-unit-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  static std::string file_bytes() {
    std::ifstream in(kSetupFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The default ofstream mode truncates, so each call replaces the whole file.
  static void put_file(const std::string& bytes) {
    std::ofstream(kSetupFileName, std::ios::binary) << bytes;
  }

  FileTable files_;

 private:
  fs::path old_dir_, dir_;
};

// The two reserved ranges fill 35 to 75 and 181 to 196. With them, the fourteen fields cover all
// 196 bytes with no gap or overlap.
TEST(SetupRecordLayout, FieldsSitWhereTheFileHasThem) {
  struct Case {
    FieldSpec field;
    int offset, width;
  };
  const Case cases[] = {
      {kOwnerName, 0, 35},     {kAddress, 75, 40},     {kCity, 115, 15},         {kState, 130, 2},
      {kZip, 132, 10},         {kPhone, 142, 12},      {kPrinterDevice, 154, 15}, {kSerialPort, 169, 5},
      {kSerialBaud, 174, 4},   {kSerialParity, 178, 1}, {kSerialDataBits, 179, 1}, {kSerialStopBits, 180, 1},
      {kReservedAfterName, 35, 40}, {kReservedAtEnd, 181, 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.field.offset, c.offset) << c.field.name;
    EXPECT_EQ(c.field.width, c.width) << c.field.name;
  }
  EXPECT_EQ(SetupRecord::kLength, 196);
}

// An unwritten field reads as twelve zero bytes raw but as empty when shown.
TEST(SetupRecordLayout, TextIsCutAndBlankPadded) {
  SetupRecord r;
  r.set_text(kState, "TEXAS");
  r.set_text(kCity, "Ely");
  EXPECT_EQ(r.raw_text(kState), "TE");
  EXPECT_EQ(r.raw_text(kCity), "Ely            ");
  EXPECT_EQ(r.text(kCity), "Ely");
  // A field never written (zero bytes) shows as empty.
  EXPECT_EQ(r.text(kPhone), "");
  EXPECT_EQ(r.raw_text(kPhone), std::string(12, '\0'));
}

// The device string joins the five fields at their stored widths, with commas before the last
// three. A three-digit rate keeps a trailing blank, a five-digit rate loses its last digit and a
// port without a colon is blank-padded to five.
TEST(SerialDeviceString, FiveFieldsAtTheirStoredWidths) {
  struct Case {
    const char *port, *baud, *parity, *data, *stop, *device;
  };
  const Case cases[] = {
      {"COM1:", "9600", "N", "8", "1", "COM1:9600,N,8,1"},
      {"COM2:", "1200", "E", "7", "2", "COM2:1200,E,7,2"},
      {"COM1:", "300", "N", "8", "1", "COM1:300 ,N,8,1"},    // a blank after a short rate
      {"COM3:", "19200", "O", "8", "2", "COM3:1920,O,8,2"},  // the field keeps four digits
      {"COM1", "9600", "N", "8", "1", "COM1 9600,N,8,1"},    // no colon typed: stored as is
  };
  for (const auto& c : cases) {
    SetupRecord r;
    r.set_text(kSerialPort, c.port);
    r.set_text(kSerialBaud, c.baud);
    r.set_text(kSerialParity, c.parity);
    r.set_text(kSerialDataBits, c.data);
    r.set_text(kSerialStopBits, c.stop);
    EXPECT_EQ(serial_device_string(r), c.device) << c.port << c.baud;
  }
}

// Zero bytes pass into the string unchanged: 5 + 4 + 1 + 1 + 1 field bytes and three commas make
// fifteen.
TEST(SerialDeviceString, NeverWrittenFieldsGiveFifteenBytesAnyway) {
  const SetupRecord empty;
  const std::string device = serial_device_string(empty);
  EXPECT_EQ(device, std::string(9, '\0') + "," + '\0' + "," + '\0' + "," + '\0');
  EXPECT_EQ(device.size(), 15u);
}

TEST_F(SetupFileTest, MissingFileReadsAsZerosAndIsLeftEmpty) {
  // A missing file reads as all zeros and is created empty, and no file is left open in the table.
  const SetupRecord r = read_setup_record(files_, 6);
  EXPECT_EQ(r.bytes, SetupRecord{}.bytes);
  ASSERT_TRUE(fs::exists(kSetupFileName));
  EXPECT_EQ(fs::file_size(kSetupFileName), 0u);
  EXPECT_EQ(files_.open_count(), 0u);
}

// An eight-byte file fills the first eight bytes, the other 188 read as zero, and reading does not
// lengthen the file.
TEST_F(SetupFileTest, ShortFileReadsMissingBytesAsZero) {
  put_file("Jo Smith");
  const SetupRecord r = read_setup_record(files_, 6);
  EXPECT_EQ(r.raw_text(kOwnerName), "Jo Smith" + std::string(27, '\0'));
  EXPECT_EQ(r.text(kOwnerName), "Jo Smith");
  EXPECT_EQ(r.raw_text(kPrinterDevice), std::string(15, '\0'));
  EXPECT_EQ(fs::file_size(kSetupFileName), 8u);
}

// The writer is told which fields it owns, here only the printer device. It must keep every other
// byte as read, including high bytes in the reserved ranges and the four bytes past the record.
TEST_F(SetupFileTest, WriterKeepsEveryByteItDoesNotOwn) {
  // Every byte set, high bytes in the reserved ranges, then a long tail.
  std::string stored(196, '\xFF');
  // Each offset gets a byte from 128 up, so a writer that rewrote any byte it does not own would
  // be caught.
  for (int i = 0; i < 196; ++i) stored[static_cast<std::size_t>(i)] = static_cast<char>(128 + i % 128);
  put_file(stored + "TAIL");

  SetupRecord r = read_setup_record(files_, 6);
  EXPECT_EQ(std::string(r.raw_text(kReservedAtEnd)), stored.substr(181, 15));
  r.set_text(kPrinterDevice, "LPT2:");
  write_setup_record(files_, 6, r, {&kPrinterDevice, 1});

  std::string expected = stored;
  expected.replace(154, 15, "LPT2:          ");
  EXPECT_EQ(file_bytes(), expected + "TAIL");
  EXPECT_EQ(files_.open_count(), 0u);
}

// Starting from the empty file the read created, the first write makes exactly one 196-byte
// record: the owned field blank-padded and zeros everywhere else.
TEST_F(SetupFileTest, FirstWriteMakesOneWholeRecord) {
  SetupRecord r = read_setup_record(files_, 6);
  r.set_text(kPrinterDevice, "LPT1:");
  write_setup_record(files_, 6, r, {&kPrinterDevice, 1});
  const std::string bytes = file_bytes();
  ASSERT_EQ(bytes.size(), 196u);
  EXPECT_EQ(bytes.substr(154, 15), "LPT1:          ");
  EXPECT_EQ(bytes.substr(0, 154) + bytes.substr(169), std::string(181, '\0'));
}

}  // namespace
}  // namespace brax
