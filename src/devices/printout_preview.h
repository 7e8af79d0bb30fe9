#pragma once
// A printout kept for the viewer: its plain text (spooler_text, the same
// text the spooler and the PDF file get) in a file with no name in the
// temporary folder, and an index of where its pages and every 64th line
// start. Lines are read back from the file as the viewer shows them, so a
// printout of a million records costs the viewer a few hundred kilobytes.
// The printout may be written from another thread while the viewer reads:
// the viewer sees the lines written so far, and can stop the writing.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/page_lines.h"
#include "devices/printer.h"
#include "devices/spooler_text.h"
#include "ui/printout_viewer.h"

namespace brax {

// Thrown out of write() once the viewer is closed: the printout stops.
struct PreviewClosed {};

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

  // The printout ended, normally (close()) or not (end()); `failed`: not.
  void end(bool failed);
  // Waits up to `limit` for the end; true when it came.
  bool wait_for_end(std::chrono::milliseconds limit);
  // Makes every later write() throw PreviewClosed.
  void stop() { stopped_ = true; }

  std::int64_t lines() const;
  std::int64_t rows() const override;
  int pages() const override;
  bool complete() const override;
  bool failed() const override;
  std::vector<ViewerRow> read(std::int64_t first, int count) override;
  std::optional<std::int64_t> find(std::string_view text, std::int64_t after) override;

  // The printout's lines first .. first+count-1 as UTF-8 text.
  std::vector<std::string> read_lines(std::int64_t first, std::int64_t count);
  // Hands the whole text, in pieces, to `take` (once it has ended).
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
  // With mutex_ held:
  std::int64_t rows_locked() const;
  // Pages ended and the one under way, if it has lines; where page `page` starts.
  std::size_t pages_locked() const;
  std::int64_t page_first_line(std::size_t page) const;
  std::vector<ViewerRow> read_locked(std::int64_t first, int count);
  std::vector<std::string> read_lines_locked(std::int64_t first, std::int64_t count);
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

  // Guards the index (and ended_, failed_) between the writing thread and
  // the viewer; the text in the file before written_ never changes.
  mutable std::mutex mutex_;
  std::condition_variable ended_signal_;
  bool ended_ = false;
  bool failed_ = false;
  std::atomic<bool> stopped_{false};
};

}  // namespace brax
