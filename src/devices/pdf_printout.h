#pragma once
// Printouts as PDF files, without a print queue: the printout's plain text
// (spooler_text) set in DejaVu Sans Mono through cairo's PDF surface, 12
// characters and 7 lines to the inch inside half-inch margins, as the
// spooler prints it. The text stays text in the file: it can be selected
// and searched. Pages are drawn and written as they end, so a printout of
// any length takes the same memory.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "devices/clock.h"
#include "devices/page_lines.h"
#include "devices/printer.h"
#include "devices/spooler_text.h"

namespace brax {

// The device string Printer setup stores for "PDF file"; no port has a
// name like it.
inline constexpr std::string_view kPdfDevice = "PDF:";
// Whether the stored device field (trailing blanks allowed, either case)
// names the PDF file.
bool is_pdf_device(std::string_view device);

// The folder of the data folder that PDF printouts go to.
inline constexpr std::string_view kPrintoutFolder = "printouts";

enum class PaperSize { kLetter, kA4 };
// `papersize`: the PAPERSIZE variable ("a4", "letter"), null when unset;
// `paper_locale`: the locale that names the paper (LC_ALL, else LC_PAPER,
// else LANG), null or empty when none is set. Letter unless one says A4.
PaperSize choose_paper_size(const char* papersize, const char* paper_locale);
// The same from this process's environment.
PaperSize system_paper_size();

// The name a printout's file gets: `name`, then the date and time
// (category-report-rifles-2026-12-14_0301.pdf).
std::string printout_file_name(std::string_view name, const Date& date, const TimeOfDay& time);

// The characters of `text` the PDF font has no glyph for (they would print
// as empty boxes).
std::u32string characters_without_glyph(std::u32string_view text);

// Draws text pages into a PDF written on `fd` (not closed here). A write
// that fails raises its run-time error naming `subject` at the latest from
// finish().
class PdfPages : private PageLines::Sink {
 public:
  PdfPages(int fd, PaperSize paper, std::string subject);
  // A document not finished is ended on the way (into a file that is
  // thrown away).
  ~PdfPages() override;
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  // Plain printout text, in pieces cut anywhere.
  void add_text(std::string_view text);
  // The last page, and the file's closing parts.
  void finish();
  // Sheets drawn so far.
  int sheets() const { return sheets_; }

 private:
  struct Cairo;
  void line(std::uint64_t offset, std::string_view text) override;
  void page_end() override;
  void end_sheet();
  void check();

  std::unique_ptr<Cairo> cairo_;
  PageLines lines_;
  std::string subject_;
  int fd_;
  int write_error_ = 0;
  std::pair<int, int*> closure_{};  // what the write callback needs: fd, where its error goes
  int lines_per_sheet_ = 0;
  int on_sheet_ = 0;          // lines drawn on the sheet under way
  bool sheet_open_ = false;
  std::int64_t page_lines_ = 0;  // lines of the printout page under way
  int sheets_ = 0;
  bool finished_ = false;
};

// The PDF device: the printout's bytes become pages in a file in `folder`
// (made when missing), written under no name and given its name, never
// over an older file's, only when it is complete. A printout dropped or
// failed leaves nothing.
class PdfFileStream : public PrinterStream {
 public:
  PdfFileStream(std::string folder, std::string file_name, PaperSize paper);
  ~PdfFileStream() override;
  void write(std::string_view bytes) override;
  // Printout text already translated (the preview's copy).
  void write_text(std::string_view text);
  void close() override;
  std::string file_name() const override { return saved_as_; }

 private:
  void give_name();

  std::string folder_;
  std::string name_;
  std::string temporary_;  // the file's name until it is complete, where it needs one
  int fd_ = -1;
  std::unique_ptr<PdfPages> pages_;
  SpoolerText translate_;
  std::string text_;
  std::string saved_as_;
};

}  // namespace brax
