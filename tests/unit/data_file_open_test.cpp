// The one way data files are opened: a FIFO or a device under a data
// file's name is refused at once, never waited on; a link out of the data
// folder is read but never written or created through; a link inside the
// folder works as the file itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/printable_name.h"
#include "common/record_file.h"
#include "common/runtime_error.h"
#include "scratch_dir.h"

namespace brax::testing {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The run-time error `open` raises, or -1 when it raises none.
template <class F>
std::pair<int, std::string> error_of(F open) {
  try {
    open();
  } catch (const RuntimeError& e) {
    return {e.code(), e.detail()};
  }
  return {-1, {}};
}

TEST(DataFileOpen, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  ScratchDir dir;
  const std::string fifo = (dir.path() / "HANDGUN.DAT").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(dir.path() / "RIFLE.DAT");
  const struct {
    std::string name;
    const char* detail;
  } cases[] = {
      {fifo, "not a regular file: a FIFO"},
      {"/dev/null", "not a regular file: a character device"},
      {(dir.path() / "RIFLE.DAT").string(), "not a regular file: a folder"},
  };
  for (const auto& c : cases)
    for (const FileAccess access : {FileAccess::kRead, FileAccess::kReadWrite}) {
      // A FIFO opened the ordinary way for reading would wait here for ever.
      const auto [code, detail] = error_of([&] { RecordFile file(c.name, 220, access); });
      EXPECT_EQ(code, kErrBadFileName) << c.name;
      EXPECT_EQ(detail, c.detail) << c.name;
    }
}

TEST(DataFileOpen, ALinkOutOfTheFolderIsReadButNeverWrittenThrough) {
  ScratchDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directory(data);
  const fs::path victim = dir.path() / "victim.txt";
  std::ofstream(victim) << std::string(220, 'v');
  fs::create_symlink("../victim.txt", data / "HANDGUN.DAT");
  fs::create_symlink(dir.path() / "missing.txt", data / "RIFLE.DAT");
  const std::vector<std::uint8_t> record(220, 'N');

  const std::string handguns = (data / "HANDGUN.DAT").string();
  EXPECT_EQ(data_file_link(handguns), DataFileLink::kOutside);
  EXPECT_EQ(data_file_link_target(handguns), fs::canonical(victim).string());
  {
    RecordFile file(handguns, 220);
    EXPECT_TRUE(file.links_outside());
    EXPECT_EQ(file.count(), 1);  // read as it is
    const auto [code, detail] = error_of([&] { file.write(1, record); });
    EXPECT_EQ(code, kErrPermissionDenied);
    EXPECT_EQ(detail, kLinkOutsideDetail);
  }
  EXPECT_EQ(bytes_of(victim), std::string(220, 'v'));

  // A link to a missing file outside: nothing is created there, by a read
  // or by a save.
  const std::string rifles = (data / "RIFLE.DAT").string();
  EXPECT_EQ(data_file_link(rifles), DataFileLink::kOutside);
  for (const FileAccess access : {FileAccess::kRead, FileAccess::kReadWrite}) {
    RecordFile file(rifles, 220, access);
    EXPECT_EQ(file.count(), 0);
    EXPECT_NE(error_of([&] { file.write(1, record); }).first, -1);
  }
  EXPECT_FALSE(fs::exists(dir.path() / "missing.txt"));
}

TEST(DataFileOpen, ALinkInsideTheFolderWorksAsTheFile) {
  ScratchDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "kept");
  fs::create_symlink("kept/guns.dat", data / "HANDGUN.DAT");  // missing yet: made by the save
  fs::create_symlink("SHOTGUN.DAT", data / "RIFLE.DAT");
  EXPECT_EQ(data_file_link((data / "HANDGUN.DAT").string()), DataFileLink::kInside);
  EXPECT_EQ(data_file_link((data / "RIFLE.DAT").string()), DataFileLink::kInside);
  EXPECT_EQ(data_file_link((data / "SHOTGUN.DAT").string()), DataFileLink::kNone);
  RecordFile file((data / "HANDGUN.DAT").string(), 4);
  file.write(1, std::vector<std::uint8_t>{'a', 'b', 'c', 'd'});
  EXPECT_EQ(bytes_of(data / "kept" / "guns.dat"), "abcd");
}

TEST(PrintableName, ControlBytesAreEscapedAndTextStays) {
  const struct {
    std::string name;
    const char* shown;
  } cases[] = {
      {"PL3.LOD", "PL3.LOD"},
      {"a\nnothing odd", "a\\nnothing odd"},
      {"\x1b[2J", "\\033[2J"},
      {"\x1b]0;title\x07", "\\033]0;title\\007"},
      {"tab\there\r", "tab\\there\\r"},
      {"back\\slash", "back\\\\slash"},
      {"caf\xc3\xa9 \xe2\x96\x91", "caf\xc3\xa9 \xe2\x96\x91"},  // UTF-8 letters stay
      {"\xc2\x9b" "2J", "\\302\\2332J"},                        // a C1 control (CSI)
      {"bad\xff\xc3", "bad\\377\\303"},                            // no UTF-8
      {"del\x7f", "del\\177"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable_name(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace brax::testing
