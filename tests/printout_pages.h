#pragma once
// A printer's bytes as sheets of lines, worked out here on their own (not
// through the program's page code) so the preview and the PDF file can be
// held against them: a form feed starts a new sheet, a vertical tab or LF
// ends a line, CR is dropped, other control bytes show as blanks, and a
// last sheet of nothing but line ends is never fed. Lines stay in code
// page 437, as the screen shows them.
#include <string>
#include <string_view>
#include <vector>

namespace brax::testing {

inline std::vector<std::vector<std::string>> printout_pages(std::string_view bytes) {
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  for (;;) {
    const std::size_t ff = bytes.find('\f', start);
    std::string_view page = bytes.substr(start, ff == std::string_view::npos ? std::string_view::npos : ff - start);
    const bool last = ff == std::string_view::npos;
    if (last && page.find_first_not_of("\r\n") == std::string_view::npos) break;
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (const char c : page) {
      const auto b = static_cast<unsigned char>(c);
      if (c == '\n' || c == '\v') {
        lines.push_back(line);
        line.clear();
        open = false;
      } else if (c == '\r') {
        open = true;
      } else {
        line += (b < 0x20 || b == 0x7F) ? ' ' : c;
        open = true;
      }
    }
    if (!line.empty()) lines.push_back(line);
    (void)open;
    pages.push_back(lines);
    if (last) break;
    start = ff + 1;
  }
  return pages;
}

// The viewer's rows: the lines of each sheet, a rule with the page number
// before every sheet but the first. Each row is cut to 80 cells and its
// trailing blanks dropped.
inline std::string screen_row(std::string line) {
  if (line.size() > 80) line.resize(80);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}
inline std::string rule_row(int page) {
  std::string row(80, '\xC4');
  const std::string label = " Page " + std::to_string(page) + " ";
  row.replace((80 - label.size()) / 2, label.size(), label);
  return row;
}
inline std::vector<std::string> viewer_rows(std::string_view bytes) {
  std::vector<std::string> rows;
  const auto pages = printout_pages(bytes);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) rows.push_back(rule_row(static_cast<int>(p) + 1));
    for (const auto& l : pages[p]) rows.push_back(screen_row(l));
  }
  return rows;
}

}  // namespace brax::testing
