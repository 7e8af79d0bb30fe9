#pragma once
// A printout kept for the viewer: its plain text (spooler_text, the same
// text the spooler and the PDF file get) in a file with no name in the
// temporary folder, and an index of where its pages and every 64th line
// start. Lines are read back from the file as the viewer shows them, so a
// printout of a million records costs the viewer a few hundred kilobytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/page_lines.h"
#include "devices/printer.h"
#include "devices/spooler_text.h"
#include "ui/printout_viewer.h"

namespace brax {

class PrintoutPreview : public PrinterStream, public ViewerRows, private PageLines::Sink {
 public:
  // A folder that is missing, full or not writable raises its run-time error.
  explicit PrintoutPreview(const std::string& temporary_folder);
  ~PrintoutPreview() override;
  PrintoutPreview(const PrintoutPreview&) = delete;
  PrintoutPreview& operator=(const PrintoutPreview&) = delete;

  // The printout's bytes, as a printer would take them.
  void write(std::string_view bytes) override;
  // The end of the printout: the index is complete.
  void close() override;

  std::int64_t lines() const { return lines_; }
  std::int64_t rows() const override;
  int pages() const override { return static_cast<int>(page_first_.size()); }
  std::vector<ViewerRow> read(std::int64_t first, int count) override;
  std::optional<std::int64_t> find(std::string_view text, std::int64_t after) override;

  // The printout's lines first .. first+count-1 as UTF-8 text.
  std::vector<std::string> read_lines(std::int64_t first, std::int64_t count);
  // Hands the whole text, in pieces, to `take`.
  template <typename Take>
  void each_piece(Take&& take) {
    std::string piece;
    for (std::uint64_t at = 0; read_piece(at, piece); at += piece.size()) take(std::string_view(piece));
  }

 private:
  struct Checkpoint {
    std::int64_t line;
    std::uint64_t offset;
  };

  void line(std::uint64_t offset, std::string_view text) override;
  void page_end() override;
  void flush();
  bool read_piece(std::uint64_t at, std::string& piece) const;
  // Runs the lines from `first` on through `each` until it returns false.
  template <typename Each>
  void scan_lines(std::int64_t first, Each&& each);
  std::int64_t row_of_line(std::int64_t line) const;

  std::string folder_;
  int fd_ = -1;
  SpoolerText translate_;
  PageLines index_{*this};
  std::string pending_;
  std::uint64_t written_ = 0;
  std::int64_t lines_ = 0;
  std::uint64_t last_offset_ = UINT64_MAX;
  std::int64_t first_at_offset_ = 0;
  std::vector<Checkpoint> checkpoints_;
  // The first line of each page; a page the text leaves unfinished (no
  // form feed, no end) is not counted until it ends.
  std::vector<std::int64_t> page_first_;
  std::int64_t page_start_ = 0;
  bool closed_ = false;
};

}  // namespace brax
