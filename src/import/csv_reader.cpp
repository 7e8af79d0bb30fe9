/*
 * Splits a CSV file into rows of cells through a 64 KiB buffer. The constructor skips a UTF-8
 * byte-order mark and picks the separator. next copies runs of ordinary bytes into the cell at
 * once, and takes separators, quotes and line ends one at a time through get and peek. Those two
 * refill the buffer and count bytes and lines.
 */
#include "import/csv_reader.h"

#include <cerrno>

#include "common/runtime_error.h"

namespace brax {

namespace {
constexpr std::size_t kBufferBytes = 1 << 16;
}  // namespace

CsvReader::CsvReader(const std::string& path) : buffer_(kBufferBytes) {
  in_.open(path, std::ios::binary);
  if (!in_) raise_errno(errno, path);
  refill();
  // The byte-order mark spreadsheets put in front of UTF-8.
  if (end_ >= 3 && buffer_[0] == '\xEF' && buffer_[1] == '\xBB' && buffer_[2] == '\xBF') at_ = 3, consumed_ = 3;
  // The separator is the one the header row uses outside quotes.
  int commas = 0, semicolons = 0;
  bool quoted = false;
  // Only the bytes of the first block are counted, up to the first line end outside quotes. A
  // header a;b;"c,d" gives 2 semicolons and 0 commas, so ';'; a tie or an empty file gives ','.
  for (std::size_t i = at_; i < end_; ++i) {
    const char c = buffer_[i];
    if (c == '"') quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r')) break;
    else if (!quoted && c == ',') ++commas;
    else if (!quoted && c == ';') ++semicolons;
  }
  separator_ = semicolons > commas ? ';' : ',';
  for (const char c : {separator_, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
}

void CsvReader::refill() {
  if (eof_) return;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  // Called only once every buffered byte is used, so restarting at 0 loses nothing. A zero count
  // marks the end, and a stream error there raises RuntimeError(57).
  end_ = static_cast<std::size_t>(in_.gcount());
  at_ = 0;
  if (end_ == 0) {
    eof_ = true;
    if (in_.bad()) throw RuntimeError(57);
  }
}

int CsvReader::peek() {
  if (at_ == end_) refill();
  if (at_ == end_) return -1;
  return static_cast<unsigned char>(buffer_[at_]);
}

int CsvReader::get() {
  const int c = peek();
  if (c < 0) return c;
  ++at_;
  ++consumed_;
  if (c == '\n') ++line_;
  return c;
}

bool CsvReader::next(std::vector<std::string>& cells) {
  // Cells keep their strings' room from row to row.
  std::size_t used = 0;
  const auto new_cell = [&]() -> std::string& {
    if (used == cells.size()) cells.emplace_back();
    std::string& cell = cells[used++];
    cell.clear();
    return cell;
  };
  malformed_ = false;
  row_line_ = line_;
  // A final line end leaves nothing to peek, so a file ending in LF gives no extra empty row. A
  // blank line in the middle gives a row of one empty cell.
  if (peek() < 0) {
    cells.clear();
    return false;
  }
  std::string* cell = &new_cell();
  for (;;) {
    // A run of plain bytes at once.
    if (at_ == end_) refill();
    const char* from = buffer_.data() + at_;
    const char* const stop = buffer_.data() + end_;
    const char* p = from;
    while (p < stop && !special_[static_cast<unsigned char>(*p)]) ++p;
    if (p != from) {
      cell->append(from, static_cast<std::size_t>(p - from));
      consumed_ += p - from;
      at_ += static_cast<std::size_t>(p - from);
      continue;
    }
    int c = get();
    if (c < 0) break;
    if (c == '\r') {
      if (peek() == '\n') get();
      break;
    }
    if (c == '\n') break;
    if (c == separator_) {
      cell = &new_cell();
      continue;
    }
    // A quote opens a quoted cell only as the cell's first byte, and a doubled quote inside gives
    // one: "a""b" yields a"b.
    if (c == '"' && cell->empty()) {
      for (;;) {
        c = get();
        if (c < 0) {
          malformed_ = true;
          break;
        }
        if (c == '"') {
          if (peek() != '"') break;
          get();
        }
        cell->push_back(static_cast<char>(c));
      }
      if (malformed_) break;
      // After the closing quote only a separator or the line's end.
      const int after = peek();
      if (after >= 0 && after != separator_ && after != '\r' && after != '\n') malformed_ = true;
      continue;
    }
    malformed_ = true;  // a quote inside a bare cell
    cell->push_back(static_cast<char>(c));
  }
  cells.resize(used);
  return true;
}

}  // namespace brax
