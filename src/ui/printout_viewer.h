#pragma once
// The printout viewer: a printout on screen as it goes on paper, 80
// columns a row, the page breaks as ruled lines with the page number.
// Arrows, PgUp, PgDn, Home, End and the mouse wheel scroll; Ctrl+F finds
// text; the buttons print it, save it as a PDF file or close the viewer.
// The viewer asks for the rows in view only, so a printout of any length
// opens at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/toolbox.h"

namespace brax {

// One row of the viewer: a line of the printout, or the rule where page
// `page` begins.
struct ViewerRow {
  bool rule = false;
  int page = 1;      // the page the row is on (a rule: the page it begins)
  std::string text;  // code page 437 bytes, a line as printed
};

class ViewerRows {
 public:
  virtual ~ViewerRows() = default;
  virtual std::int64_t rows() const = 0;
  virtual int pages() const = 0;
  // Rows first .. first+count-1 (fewer at the end).
  virtual std::vector<ViewerRow> read(std::int64_t first, int count) = 0;
  // The first row after `after` (from the top when -1), wrapping round to
  // the top, whose line holds `text` (code page 437, letters of either
  // case alike); nothing when no line does.
  virtual std::optional<std::int64_t> find(std::string_view text, std::int64_t after) = 0;
  // False while the printout is still being made: the rows grow, and the
  // viewer shows them as they come.
  virtual bool complete() const { return true; }
  // The printout stopped short: the viewer closes.
  virtual bool failed() const { return false; }
};

enum class ViewerAction { kClose, kPrint, kPdf };

// Title row text: what is shown (" Preview: category report rifles ").
ViewerAction run_printout_viewer(Toolbox& ui, ViewerRows& rows, std::string_view title);

}  // namespace brax
