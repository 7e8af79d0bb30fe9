// PDF printouts read back with poppler's tools: the text line for line,
// the sheets and their size, the embedded font; and files that cannot be
// written leave nothing behind.
#include "devices/pdf_printout.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "printout_pages.h"
#include "scratch_dir.h"
#include "common/cp437.h"
#include "common/cp437_utf8.h"

namespace brax {
namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) out.push_back(text.substr(at, nl - at));
  if (at < text.size()) out.push_back(text.substr(at));
  return out;
}

// A field of what pdfinfo says about the file.
std::string pdfinfo(const std::string& path, const std::string& field) {
  for (const std::string& line : split_lines(run("pdfinfo '" + path + "'"))) {
    if (!line.starts_with(field + ":")) continue;
    const auto value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "(no " + field + ")";
}

// What pdftotext gives for each sheet: a fixed pitch of 6 points (12 to
// the inch) keeps every column; the half-inch margin is 6 blanks; empty
// lines at the top of a sheet are not kept.
std::vector<std::vector<std::string>> pdf_sheets(const std::string& path) {
  std::vector<std::vector<std::string>> sheets(1);
  for (std::string line : split_lines(run("pdftotext -fixed 6 -enc UTF-8 '" + path + "' -"))) {
    while (!line.empty() && line.front() == '\f') {
      sheets.emplace_back();
      line.erase(0, 1);
    }
    if (line.compare(0, 6, "      ") == 0) line.erase(0, 6);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty() && sheets.back().empty()) continue;
    sheets.back().push_back(line);
  }
  while (!sheets.empty() && sheets.back().empty()) sheets.pop_back();
  for (auto& s : sheets)
    while (!s.empty() && s.back().empty()) s.pop_back();
  return sheets;
}

// The printer's pages as sheets: cut at `per_sheet` lines, each line UTF-8,
// as pdf_sheets reads them back.
std::vector<std::vector<std::string>> expected_sheets(const std::string& bytes, std::size_t per_sheet) {
  std::vector<std::vector<std::string>> sheets;
  for (const auto& page : testing::printout_pages(bytes)) {
    for (std::size_t at = 0; at < page.size() || at == 0; at += per_sheet) {
      std::vector<std::string> sheet;
      for (std::size_t i = at; i < page.size() && i < at + per_sheet; ++i) {
        // pdftotext gives the last column's no-break space as a blank.
        std::string line;
        append_cp437_as_utf8(line, page[i]);
        for (const std::string blank : {" ", "\u00a0"})
          while (line.ends_with(blank)) line.resize(line.size() - blank.size());
        if (line.empty() && sheet.empty()) continue;
        sheet.push_back(line);
      }
      while (!sheet.empty() && sheet.back().empty()) sheet.pop_back();
      sheets.push_back(sheet);
      if (page.empty()) break;
    }
  }
  return sheets;
}

// A printout with every printable code page 437 character, an owner block
// with accents and box lines, 100 rows (Letter takes 70 to a sheet, A4 74)
// and a short second page.
std::string sample_printout() {
  std::string bytes = "\r\n03-07-1995\r\n\r\n*** PERSONAL FIREARM INVENTORY OF  Ren\x82 M\x81ller\r\n";
  bytes += "   \xC9\xCD\xCD\xCD\xBB  boxed \xBA x \xBA  \xB0\xB1\xB2\xDB\r\n";
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 16; ++col) bytes += static_cast<char>(128 + row * 16 + col);
    bytes += "\r\n";
  }
  for (int c = 32; c < 127; ++c) bytes += static_cast<char>(c) + std::string(c == 79 ? "\r\n" : "");
  bytes += "\r\n";
  for (int i = 0; i < 100; ++i) bytes += "Make " + std::to_string(i) + "    Model   $1234.50\r\n";
  bytes += "\r\n\r\nPAGE  1 \r\n\f\r\nSecond page\r\n\f\r\n";
  return bytes;
}

std::string write_pdf(const std::filesystem::path& folder, const std::string& name, PaperSize paper,
                      const std::string& bytes) {
  PdfFileStream pdf(folder.string(), name, paper);
  for (std::size_t at = 0; at < bytes.size(); at += 333) pdf.write(std::string_view(bytes).substr(at, 333));
  pdf.close();
  return pdf.file_name();
}

TEST(PdfPrintout, TextSheetsSizeAndFontOnLetterAndA4) {
  testing::ScratchDir dir;
  const std::string bytes = sample_printout();
  struct Case {
    PaperSize paper;
    std::size_t lines;
    const char* size;
  } cases[] = {{PaperSize::kLetter, 70, "612 x 792 pts (letter)"}, {PaperSize::kA4, 74, "595.28 x 841.89 pts (A4)"}};
  for (const Case& c : cases) {
    const std::string path = write_pdf(dir.path(), c.paper == PaperSize::kA4 ? "a4.pdf" : "letter.pdf", c.paper, bytes);
    const auto expected = expected_sheets(bytes, c.lines);
    const auto sheets = pdf_sheets(path);
    ASSERT_EQ(sheets.size(), expected.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) EXPECT_EQ(sheets[s], expected[s]) << "sheet " << s + 1;
    EXPECT_EQ(pdfinfo(path, "Pages"), std::to_string(expected.size()));
    EXPECT_EQ(pdfinfo(path, "Page size"), c.size);
    // One font, embedded: every character came from DejaVu Sans Mono.
    for (const std::string& font : split_lines(run("pdffonts '" + path + "'"))) {
      if (font.empty() || font.starts_with("name") || font.starts_with("----")) continue;
      EXPECT_NE(font.find("DejaVuSansMono "), std::string::npos) << font;
      EXPECT_NE(font.find(" yes yes yes "), std::string::npos) << font;  // embedded, subset, to Unicode
    }
  }
}

TEST(PdfPrintout, EveryCodePage437CharacterHasAGlyph) {
  std::u32string all;
  for (int b = 32; b < 256; ++b)
    if (b != 127) all += cp437_to_unicode(static_cast<std::uint8_t>(b));
  EXPECT_EQ(characters_without_glyph(all), U"");
}

TEST(PdfPrintout, ASecondFileInTheSameMinuteGetsANumber) {
  testing::ScratchDir dir;
  const std::string name = printout_file_name("category-report-rifles", Date{2026, 12, 14}, TimeOfDay{3, 1});
  EXPECT_EQ(name, "category-report-rifles-2026-12-14_0301.pdf");
  const auto folder = dir.path() / "printouts";  // made when missing
  EXPECT_EQ(write_pdf(folder, name, PaperSize::kLetter, "one\r\n\f\r\n"), (folder / name).string());
  EXPECT_EQ(write_pdf(folder, name, PaperSize::kLetter, "two\r\n\f\r\n"),
            (folder / "category-report-rifles-2026-12-14_0301-2.pdf").string());
  EXPECT_EQ(pdf_sheets((folder / name).string()), (std::vector<std::vector<std::string>>{{"one"}}));
  // Only the two files: nothing half-written or hidden.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

TEST(PdfPrintout, PaperFromPapersizeThenTheLocaleElseLetter) {
  struct Case {
    const char* papersize;
    const char* locale;
    PaperSize paper;
  } cases[] = {
      {"a4", nullptr, PaperSize::kA4},          {"A4", "en_US.UTF-8", PaperSize::kA4},
      {"letter", "de_DE.UTF-8", PaperSize::kLetter}, {nullptr, nullptr, PaperSize::kLetter},
      {nullptr, "C", PaperSize::kLetter},       {nullptr, "C.UTF-8", PaperSize::kLetter},
      {"", "POSIX", PaperSize::kLetter},        {nullptr, "xx_NOWHERE", PaperSize::kLetter},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choose_paper_size(c.papersize, c.locale), c.paper)
        << (c.papersize ? c.papersize : "-") << " " << (c.locale ? c.locale : "-");
  // A locale that says A4 where one is installed here.
  for (const char* locale : {"en_GB.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
    if (std::string(locale) == "C.UTF-8" || run("locale -a").find(std::string(locale).substr(0, 5)) == std::string::npos)
      continue;
    EXPECT_EQ(choose_paper_size(nullptr, locale), PaperSize::kA4) << locale;
  }
}

// A small file system of the test's own: full after a few kilobytes, or
// read-only. Needs the right to mount; skipped without it.
class MountedFolder {
 public:
  MountedFolder(const std::filesystem::path& where, const char* size, bool read_only) : path_(where) {
    std::filesystem::create_directories(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, size) == 0;
    if (mounted_) std::filesystem::create_directories(path_ / "printouts");
    if (mounted_ && read_only && ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, size) != 0) unmount();
  }
  ~MountedFolder() { unmount(); }
  bool mounted() const { return mounted_; }
  std::filesystem::path printouts() const { return path_ / "printouts"; }

 private:
  void unmount() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    mounted_ = false;
  }
  std::filesystem::path path_;
  bool mounted_ = false;
};

TEST(PdfPrintout, FullDiskAndReadOnlyFolderRaiseTheirErrorAndLeaveNoFile) {
  testing::ScratchDir dir;
  struct Case {
    const char* options;
    bool read_only;
    int error;
  } cases[] = {{"size=32k", false, kErrDiskFull}, {"size=1m", true, kErrPermissionDenied}};
  for (const Case& c : cases) {
    MountedFolder folder(dir.path() / (c.read_only ? "read-only" : "full"), c.options, c.read_only);
    if (!folder.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "Line " + std::to_string(i) + " of a printout too large for the disk\r\n";
    try {
      write_pdf(folder.printouts(), "big.pdf", PaperSize::kLetter, bytes);
      ADD_FAILURE() << c.options << ": no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), c.error) << c.options;
      EXPECT_NE(e.subject().find("printouts"), std::string::npos) << e.subject();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.printouts()), {}), 0) << c.options;
  }
}

}  // namespace
}  // namespace brax
