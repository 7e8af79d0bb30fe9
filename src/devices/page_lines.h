#pragma once
// The lines and pages of a printout's plain text (spooler_text's output):
// what a sheet shows, for the preview and the PDF file. Both go through
// here, so the screen and the file never disagree on where a line or a
// page ends.
#include <cstdint>
#include <string>
#include <string_view>

namespace brax {

// Text is fed in pieces cut anywhere; each line is handed on as it ends.
// A line ends at LF, or at a form feed that follows text on it; CR is
// dropped, a tab goes to the next multiple of 8. A form feed ends the page
// (the CR LF after it is the next page's first, empty line, as the print
// head moves down a line on the new sheet). A page after the last form feed
// that holds only empty lines is no page: finish() drops it, as the spooler
// text drops the line ends that would feed an empty sheet; no text at all
// is no page either.
class PageLines {
 public:
  class Sink {
   public:
    virtual ~Sink() = default;
    // `offset`: where the line starts in the text fed so far. Empty lines
    // held back after a form feed all get the first one's offset: reading
    // on from there gives them again, in order.
    virtual void line(std::uint64_t offset, std::string_view text) = 0;
    virtual void page_end() = 0;
  };

  explicit PageLines(Sink& sink, std::uint64_t start_offset = 0) : sink_(sink), offset_(start_offset) {}
  void add(std::string_view text);
  // The end of the text: the line under way, and the last page if it has
  // anything on it.
  void finish();

 private:
  void end_line();
  void flush_pending();

  Sink& sink_;
  std::uint64_t offset_;            // of the next byte fed
  std::uint64_t line_start_ = 0;    // of the line under way
  bool line_open_ = false;          // a byte of the line under way was fed
  std::string line_;
  std::size_t columns_ = 0;         // cells of line_ (UTF-8 counted by character)
  // After a form feed, empty lines wait here until something shows that
  // the page is real.
  bool after_form_feed_ = false;
  bool page_has_lines_ = false;
  std::uint64_t pending_empty_ = 0;
  std::uint64_t pending_offset_ = 0;
};

}  // namespace brax
