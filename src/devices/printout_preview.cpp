/*
 * Keeps a printout's spooler text in an unnamed temporary file and indexes it, so a viewer on
 * another thread can page through and search it while it is still being written. write()
 * translates bytes into pending_, and flush() puts them in the file before feeding them to the
 * PageLines index. The index's line() and page_end() callbacks record a checkpoint every 64 lines
 * and each page's first line. Readers take mutex_, start at the nearest checkpoint at or before
 * the wanted line, and parse the file again from its offset with a local sink. Viewer rows are the
 * lines, plus one rule row before every page after the first.
 */
#include "devices/printout_preview.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/runtime_error.h"
#include "devices/printer_ports.h"
#include "common/cp437.h"
#include "records/find_lines.h"

namespace brax {
namespace {

// Text reaches the file once this much is pending, and is read back this much at a time.
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::int64_t kLinesPerCheckpoint = 64;

// The printout's text back into the screen's bytes; it was code page 437
// before spooler_text made it UTF-8, so every character has its byte.
std::string as_cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Decodes two- and three-byte sequences by their lead byte, checking that their continuation
  // bytes lie inside the string; other bytes stand for themselves. Example: C3 A9 gives (0x03 <<
  // 6) | 0x29 = 0xE9.
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    std::size_t n = 1;
    if (b >= 0xE0 && i + 2 < utf8.size()) {
      c = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
          (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
      n = 3;
    } else if (b >= 0xC0 && i + 1 < utf8.size()) {
      c = ((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      n = 2;
    }
    i += n;
    const auto byte = unicode_to_cp437(c);
    // A character with no code page 437 byte shows as '?'.
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

// The search text and every line pass through the same folding, so they compare alike.
std::string folded(std::string_view cp437) {
  std::string out(cp437);
  for (char& c : out) c = static_cast<char>(fold_for_find(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace

// The file is opened in the initialiser, so an unusable folder raises before the object exists and
// the destructor never runs.
PrintoutPreview::PrintoutPreview(const std::string& temporary_folder)
    : folder_(temporary_folder), fd_(open_unnamed_file(temporary_folder)) {
  page_first_.reserve(16);
}

PrintoutPreview::~PrintoutPreview() {
  if (fd_ >= 0) ::close(fd_);
}

void PrintoutPreview::write(std::string_view bytes) {
  // stop() comes from the viewer's thread, which is why stopped_ is atomic and checked first.
  if (stopped_) throw PreviewClosed{};
  if (closed_) throw RuntimeError(kErrBadFileMode, folder_);
  translate_.add(bytes, pending_);
  // The last part held here reaches the file only through close().
  if (pending_.size() >= kPiece) flush();
}

void PrintoutPreview::close() {
  if (closed_) return;
  // The pending tail must be in the file before the index is finished.
  flush();
  {
    std::lock_guard lock(mutex_);
    index_.finish();
  }
  closed_ = true;
  // A normal end is not failed; a later end(true) is ignored because ended_ is already set.
  end(false);
}

void PrintoutPreview::end(bool failed) {
  {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    ended_ = true;
    failed_ = failed;
  }
  // wait_for_end tests ended_ under the lock, so this notification cannot be missed.
  ended_signal_.notify_all();
}

bool PrintoutPreview::wait_for_end(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return ended_signal_.wait_for(lock, limit, [&] { return ended_; });
}

bool PrintoutPreview::complete() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

bool PrintoutPreview::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

// Text goes into the index only once it is in the file, so every line the
// viewer can ask for is there to read.
void PrintoutPreview::flush() {
  std::string_view rest = pending_;
  while (!rest.empty()) {
    // The file only grows at written_; readers use pread at their own offsets, so no file position
    // is shared.
    const ssize_t n = ::pwrite(fd_, rest.data(), rest.size(), static_cast<off_t>(written_));
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing is reported as a full disk.
    if (n <= 0) raise_errno(n < 0 ? errno : ENOSPC, folder_);
    rest.remove_prefix(static_cast<std::size_t>(n));
    written_ += static_cast<std::uint64_t>(n);
  }
  {
    std::lock_guard lock(mutex_);
    // add() calls back line() and page_end(), so the line and page counts change only with mutex_
    // held.
    index_.add(pending_);
  }
  pending_.clear();
}

void PrintoutPreview::line(std::uint64_t offset, std::string_view) {
  // Lines reported at the same offset are numbered from the first of them, because parsing again
  // from that offset yields them all again in order.
  if (offset != last_offset_) {
    last_offset_ = offset;
    first_at_offset_ = lines_;
  }
  if (lines_ % kLinesPerCheckpoint == 0) checkpoints_.push_back({first_at_offset_, offset});
  ++lines_;
}

void PrintoutPreview::page_end() {
  page_first_.push_back(page_start_);
  page_start_ = lines_;
}

bool PrintoutPreview::read_piece(std::uint64_t at, std::string& piece) const {
  // A short read shrinks the piece, and zero bytes at the end of the file ends the callers' loops.
  piece.resize(kPiece);
  for (;;) {
    const ssize_t n = ::pread(fd_, piece.data(), piece.size(), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raise_errno(errno, folder_);
    piece.resize(static_cast<std::size_t>(n));
    return n > 0;
  }
}

template <typename Each>
void PrintoutPreview::scan_lines(std::int64_t first, Each&& each) {
  if (first >= lines_ || checkpoints_.empty()) return;
  auto cp = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), first,
                             [](std::int64_t line, const Checkpoint& c) { return line < c.line; });
  --cp;
  struct Reader : PageLines::Sink {
    std::int64_t n, first, end;
    Each& each;
    bool done = false;
    Reader(std::int64_t from, std::int64_t want, std::int64_t total, Each& e) : n(from), first(want), end(total), each(e) {}
    void line(std::uint64_t, std::string_view text) override {
      if (done) return;
      // Text already in the file but not yet counted by the index is not handed out.
      if (n >= end) {
        done = true;
        return;
      }
      if (n >= first && !each(n, text)) done = true;
      ++n;
    }
    void page_end() override {}
  } sink(cp->line, first, lines_, each);
  PageLines lines(sink, cp->offset);
  std::string piece;
  for (std::uint64_t at = cp->offset; !sink.done && read_piece(at, piece); at += piece.size()) lines.add(piece);
  // When the file runs out before the scan has stopped, finish() lets the parser hand over what it
  // still holds.
  if (!sink.done) lines.finish();
}

std::int64_t PrintoutPreview::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int PrintoutPreview::pages() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(pages_locked());
}

// With page_first_ {0, 50}, page_start_ 60 and lines_ 70, there are 3 pages.
std::size_t PrintoutPreview::pages_locked() const { return page_first_.size() + (lines_ > page_start_ ? 1 : 0); }

std::int64_t PrintoutPreview::page_first_line(std::size_t page) const {
  // A page past the ended ones is the one under way.
  return page < page_first_.size() ? page_first_[page] : page_start_;
}

std::vector<std::string> PrintoutPreview::read_lines(std::int64_t first, std::int64_t count) {
  std::lock_guard lock(mutex_);
  return read_lines_locked(first, count);
}

std::vector<std::string> PrintoutPreview::read_lines_locked(std::int64_t first, std::int64_t count) {
  std::vector<std::string> out;
  if (count <= 0) return out;
  scan_lines(first, [&](std::int64_t, std::string_view text) {
    out.emplace_back(text);
    // Returning false once count lines are held stops the scan.
    return static_cast<std::int64_t>(out.size()) < count;
  });
  return out;
}

std::int64_t PrintoutPreview::rows() const {
  std::lock_guard lock(mutex_);
  return rows_locked();
}

// The page under way, its lines written but its end not yet, counts as a
// page of its own: its rule shows at once.
std::int64_t PrintoutPreview::rows_locked() const {
  // 70 lines over 3 pages give 72 rows: two rules.
  return lines_ + std::max<std::int64_t>(0, static_cast<std::int64_t>(pages_locked()) - 1);
}

std::int64_t PrintoutPreview::row_of_line(std::int64_t line) const {
  if (lines_ > page_start_ && line >= page_start_) return line + static_cast<std::int64_t>(page_first_.size());
  const auto p = std::upper_bound(page_first_.begin(), page_first_.end(), line) - page_first_.begin() - 1;
  return line + std::max<std::int64_t>(0, p);
}

std::vector<ViewerRow> PrintoutPreview::read(std::int64_t first, int count) {
  std::lock_guard lock(mutex_);
  return read_locked(first, count);
}

std::vector<ViewerRow> PrintoutPreview::read_locked(std::int64_t first, int count) {
  std::vector<ViewerRow> out;
  const std::int64_t total = rows_locked();
  if (first < 0) first = 0;
  // Page p (from 0) begins at row page_first_[p] + p - 1 with its rule,
  // its lines following.
  auto start_row = [&](std::size_t p) -> std::int64_t {
    return p == 0 ? 0 : page_first_line(p) + static_cast<std::int64_t>(p) - 1;
  };
  const std::size_t pages = pages_locked();
  std::size_t page = 0;
  while (page + 1 < pages && start_row(page + 1) <= first) ++page;
  std::int64_t first_line = -1;
  for (std::int64_t r = first; r < total && r < first + count; ++r) {
    while (page + 1 < pages && start_row(page + 1) <= r) ++page;
    ViewerRow row;
    row.page = static_cast<int>(page) + 1;
    if (page > 0 && r == start_row(page)) {
      row.rule = true;
    } else if (first_line < 0) {
      first_line = r - static_cast<std::int64_t>(page);
    }
    out.push_back(std::move(row));
  }
  if (first_line >= 0) {
    // count lines are at least as many as there are text rows; they fill the text rows in order
    // and skip the rules.
    const auto texts = read_lines_locked(first_line, count);
    std::size_t next = 0;
    for (ViewerRow& row : out)
      if (!row.rule && next < texts.size()) row.text = as_cp437(texts[next++]);
  }
  return out;
}

std::optional<std::int64_t> PrintoutPreview::find(std::string_view text, std::int64_t after) {
  std::lock_guard lock(mutex_);
  if (text.empty() || lines_ == 0) return std::nullopt;
  const std::string want = folded(text);
  // The line of the row after `after`, or of the row below a rule.
  std::int64_t start = 0;
  if (after >= 0 && after + 1 < rows_locked()) {
    const auto rows_after = read_locked(after + 1, 1);
    const std::int64_t r = after + 1 + (rows_after.empty() || !rows_after[0].rule ? 0 : 1);
    const auto p = static_cast<std::int64_t>(rows_after.empty() ? 0 : rows_after[0].page - 1);
    // A start past the last line is capped at lines_, which leaves only the pass from the top.
    start = std::min(r - p, lines_);
  }
  std::optional<std::int64_t> hit;
  auto look = [&](std::int64_t from, std::int64_t to) {
    scan_lines(from, [&](std::int64_t n, std::string_view line) {
      if (n >= to) return false;
      // Lines are converted to code page 437 bytes and folded the same way as the search text.
      if (folded(as_cp437(line)).find(want) != std::string::npos) {
        hit = n;
        return false;
      }
      return true;
    });
  };
  look(start, lines_);
  // With no match from start to the end, the search wraps around from the top up to start.
  if (!hit && start > 0) look(0, start);
  if (!hit) return std::nullopt;
  return row_of_line(*hit);
}

}  // namespace brax
