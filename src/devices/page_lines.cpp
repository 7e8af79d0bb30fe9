/*
 * Splits a printer byte stream into lines and pages for a sink, giving each line the offset in the
 * stream where it began. Carriage returns are dropped and tabs expand to the next multiple of
 * eight columns. Empty lines after a form feed are held back and sent only when text or another
 * form feed follows, so finish drops them and feeds no empty last sheet.
 */
#include "devices/page_lines.h"

namespace brax {

void PageLines::add(std::string_view text) {
  for (const char ch : text) {
    if (!line_open_) {
      line_open_ = true;
      line_start_ = offset_;
    }
    ++offset_;
    switch (ch) {
      case '\n': end_line(); break;
      case '\r': break;
      case '\f':
        if (!line_.empty()) end_line();
        line_open_ = false;
        flush_pending();
        sink_.page_end();
        after_form_feed_ = true;
        page_has_lines_ = false;
        break;
      case '\t': {
        // For example, a tab at column 3 goes to column 8 and adds 5 blanks, and a tab at column 8
        // goes to column 16.
        const std::size_t to = (columns_ / 8 + 1) * 8;
        line_.append(to - columns_, ' ');
        columns_ = to;
        break;
      }
      default:
        line_ += ch;
        // A UTF-8 continuation byte adds no cell.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++columns_;
        break;
    }
  }
}

void PageLines::flush_pending() {
  for (; pending_empty_ > 0; --pending_empty_) sink_.line(pending_offset_, {});
}

void PageLines::end_line() {
  if (after_form_feed_ && line_.empty()) {
    if (pending_empty_ == 0) pending_offset_ = line_start_;
    ++pending_empty_;
  } else {
    flush_pending();
    after_form_feed_ = false;
    page_has_lines_ = true;
    sink_.line(line_start_, line_);
  }
  line_.clear();
  columns_ = 0;
  line_open_ = false;
}

void PageLines::finish() {
  if (!line_.empty()) end_line();
  line_open_ = false;
  if (after_form_feed_ || !page_has_lines_) {
    pending_empty_ = 0;  // an empty last sheet is not fed
    return;
  }
  sink_.page_end();
  after_form_feed_ = true;
}

}  // namespace brax
