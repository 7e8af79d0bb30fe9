/*
 * Turns printout text into PDF pages and saves them as a file that appears only when complete.
 * PdfFileStream translates the printer's bytes through SpoolerText and hands the text to PdfPages,
 * which feeds PageLines; PageLines calls back line() and page_end(), which place glyphs through
 * cairo and end sheets. Cairo writes the PDF through write_to_fd into a nameless or hidden file,
 * recording a failed write's errno for check() to raise. close() must run for anything to be kept:
 * it finishes the document, syncs it and links it under a name no other file holds. Helpers pick
 * the paper size, build the file name and test which characters the font can draw.
 */
#include "devices/pdf_printout.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <vector>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "common/runtime_error.h"
#include "common/cp437_utf8.h"

namespace brax {
namespace {

constexpr double kPointsPerInch = 72.0;
// Half an inch is 36 points.
constexpr double kMargin = kPointsPerInch / 2;
// 6 points per character cell.
constexpr double kAdvance = kPointsPerInch / 12;   // 12 characters to the inch
// 72/7, about 10.29 points per row.
constexpr double kLineHeight = kPointsPerInch / 7;  // 7 lines to the inch
constexpr const char* kFont = "DejaVu Sans Mono";

struct PaperPoints {
  double width, height;
};
// A4 is 210 by 297 mm, Letter 8.5 by 11 inches, both in points.
PaperPoints points_of(PaperSize paper) {
  return paper == PaperSize::kA4 ? PaperPoints{595.28, 841.89} : PaperPoints{612.0, 792.0};
}

// The stored device field may be padded with blanks or NULs at its end.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loads its configuration once and keeps it for the life of the
// process, by design; the leak checker would call that a leak at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

// Sizes are compared first so strncasecmp never matches a mere prefix: "pdf:   " trims to four
// bytes and matches, "PDF:X" does not.
bool is_pdf_device(std::string_view device) {
  const std::string_view d = trimmed(device);
  return d.size() == kPdfDevice.size() && ::strncasecmp(d.data(), kPdfDevice.data(), d.size()) == 0;
}

PaperSize choose_paper_size(const char* papersize, const char* paper_locale) {
  // Any other PAPERSIZE value falls through to the locale.
  if (papersize != nullptr && *papersize != '\0') {
    if (::strcasecmp(papersize, "a4") == 0) return PaperSize::kA4;
    if (::strcasecmp(papersize, "letter") == 0) return PaperSize::kLetter;
  }
  // The C locale claims A4 for everyone; only a locale someone chose counts.
  if (paper_locale == nullptr || *paper_locale == '\0' || std::string_view(paper_locale) == "C" ||
      std::string_view(paper_locale) == "POSIX" || std::string_view(paper_locale).starts_with("C."))
    return PaperSize::kLetter;
  // Only the paper category is loaded; a locale name the system lacks gives null, hence Letter.
  const locale_t locale = ::newlocale(LC_PAPER_MASK, paper_locale, nullptr);
  if (locale == nullptr) return PaperSize::kLetter;
  // glibc answers these two with a number, not a string.
  const auto height = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
  const auto width = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
  ::freelocale(locale);
  // A4 only for 210 by 297 mm; any other size the locale names counts as Letter.
  return height == 297 && width == 210 ? PaperSize::kA4 : PaperSize::kLetter;
}

PaperSize system_paper_size() {
  const char* locale = nullptr;
  // The first non-empty one wins, in locale precedence order; an empty variable is skipped.
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  return choose_paper_size(std::getenv("PAPERSIZE"), locale);
}

std::string printout_file_name(std::string_view name, const Date& date, const TimeOfDay& time) {
  char stamp[40];
  // The remainders keep each field within its width, so the stamp always fits: 2026-12-14 03:01
  // gives "-2026-12-14_0301.pdf".
  std::snprintf(stamp, sizeof stamp, "-%04d-%02d-%02d_%02d%02d.pdf", date.year % 10000, date.month % 100,
                date.day % 100, time.hour % 100, time.minute % 100);
  return std::string(name) + stamp;
}

std::u32string characters_without_glyph(std::u32string_view text) {
  std::u32string missing;
  // A 1x1 surface is enough: only glyph lookup is needed, nothing is drawn.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  for (const char32_t c : text) {
    std::string utf8;
    append_utf8(utf8, c);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                                   &glyphs, &count, nullptr, nullptr, nullptr);
    // Glyph 0 is the font's missing-glyph box; a failed lookup or one character mapping to several
    // glyphs also counts as missing.
    if (status != CAIRO_STATUS_SUCCESS || count != 1 || glyphs[0].index == 0) missing += c;
    cairo_glyph_free(glyphs);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return missing;
}

// --- PdfPages

struct PdfPages::Cairo {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  double ascent = 0;
  // The font's glyph for each character met so far: looking glyphs up is
  // most of the work of drawing text.
  std::unordered_map<char32_t, unsigned long> glyphs;
  std::vector<cairo_glyph_t> line;
  std::vector<cairo_text_cluster_t> clusters;

  // Caches every answer, glyph 0 included for a failed lookup, so each character is looked up
  // once; `utf8` is read only on that first lookup.
  unsigned long glyph_of(char32_t c, std::string_view utf8) {
    const auto known = glyphs.find(c);
    if (known != glyphs.end()) return known->second;
    cairo_glyph_t* found = nullptr;
    int count = 0;
    unsigned long glyph = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         &found, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
      glyph = found[0].index;
    cairo_glyph_free(found);
    return glyphs[c] = glyph;
  }
  ~Cairo() {
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
};

namespace {

// Cairo only knows that a write failed, so the errno is kept in the pair's int for check() and
// finish() to raise. Partial writes loop, EINTR retries, and a write that takes nothing counts as
// ENOSPC.
cairo_status_t write_to_fd(void* closure, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<std::pair<int, int*>*>(closure);
  while (length > 0) {
    const ssize_t n = ::write(self->first, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *self->second = n < 0 ? errno : ENOSPC;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += n;
    length -= static_cast<unsigned>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfPages::PdfPages(int fd, PaperSize paper, std::string subject)
    : cairo_(std::make_unique<Cairo>()), lines_(*this), subject_(std::move(subject)), fd_(fd) {
  const PaperPoints size = points_of(paper);
  // Cairo keeps this address for every write, so closure_ is a member that lives as long as the
  // surface.
  closure_ = {fd_, &write_error_};
  cairo_->surface = cairo_pdf_surface_create_for_stream(write_to_fd, &closure_, size.width, size.height);
  cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_CREATOR, "BRAX");
  cairo_->cr = cairo_create(cairo_->surface);
  cairo_t* cr = cairo_->cr;
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The size that makes a character exactly 1/12 inch wide.
  cairo_set_font_size(cr, 10.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  if (extents.x_advance > 0) cairo_set_font_size(cr, 10.0 * kAdvance / extents.x_advance);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  // The baseline sits one ascent below the top of its row.
  cairo_->ascent = font.ascent;
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Letter gives 720 / 10.29 = 70 rows, A4 769.89 / 10.29 = 74.85, so 74; the small epsilon keeps
  // an exact fit from rounding down a row.
  lines_per_sheet_ = static_cast<int>((size.height - 2 * kMargin) / kLineHeight + 1e-6);
  check();
}

// Resetting first ends the surface, which may still write through write_to_fd, while closure_ and
// write_error_ are alive.
PdfPages::~PdfPages() { cairo_.reset(); }

void PdfPages::check() {
  if (write_error_ != 0) raise_errno(write_error_, subject_);
  // A write failure with no errno recorded becomes EIO.
  const cairo_status_t status = cairo_->cr != nullptr ? cairo_status(cairo_->cr) : CAIRO_STATUS_NO_MEMORY;
  if (status == CAIRO_STATUS_SUCCESS) return;
  if (status == CAIRO_STATUS_WRITE_ERROR) raise_errno(EIO, subject_);
  throw RuntimeError(kErrDeviceIO, subject_, cairo_status_to_string(status));
}

void PdfPages::add_text(std::string_view text) {
  lines_.add(text);
  check();
}

// The offset goes unused: lines arrive in order and are drawn in order. A sheet opens only when a
// line comes for it.
void PdfPages::line(std::uint64_t, std::string_view text) {
  if (!sheet_open_) {
    sheet_open_ = true;
    on_sheet_ = 0;
  }
  ++page_lines_;
  // An empty or all-blank line draws nothing but still takes a row.
  if (text.find_first_not_of(' ') != std::string_view::npos) {
    // Each character in its own cell of the 12-to-the-inch grid, with the
    // text it stands for beside it, so the PDF's text can be selected.
    Cairo& c = *cairo_;
    c.line.clear();
    c.clusters.clear();
    const double baseline = kMargin + on_sheet_ * kLineHeight + c.ascent;
    const std::size_t from = text.find_first_not_of(' ');
    const std::size_t to = text.find_last_not_of(' ') + 1;
    int column = 0;
    // Leading blanks are decoded and skipped but still advance `column`; trailing blanks are never
    // reached.
    for (std::size_t i = 0; i < to; ++column) {
      const auto b = static_cast<unsigned char>(text[i]);
      // The lead byte gives the length, clipped to the bytes left; "é" (C3 A9) decodes to (0x03 <<
      // 6) | 0x29 = 0xE9.
      const std::size_t n = std::min<std::size_t>(b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1, text.size() - i);
      const std::string_view utf8 = text.substr(i, n);
      char32_t ch = b;
      if (n == 2) ch = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3Fu);
      if (n == 3)
        ch = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
      i += n;
      // A character whose bytes end at or before `from` is one of the leading blanks.
      if (i <= from) continue;  // the blanks before the first character
      c.line.push_back(cairo_glyph_t{c.glyph_of(ch, utf8), kMargin + column * kAdvance, baseline});
      // Each cluster ties the character's bytes to its one glyph, so copying from the PDF yields
      // the original text.
      c.clusters.push_back(cairo_text_cluster_t{static_cast<int>(n), 1});
    }
    const std::string_view drawn = text.substr(from, to - from);
    cairo_show_text_glyphs(c.cr, drawn.data(), static_cast<int>(drawn.size()), c.line.data(),
                           static_cast<int>(c.line.size()), c.clusters.data(), static_cast<int>(c.clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
  }
  // A page longer than the sheet goes on over the next, as on paper.
  if (++on_sheet_ == lines_per_sheet_) end_sheet();
}

void PdfPages::end_sheet() {
  cairo_show_page(cairo_->cr);
  ++sheets_;
  sheet_open_ = false;
  on_sheet_ = 0;
}

void PdfPages::page_end() {
  // A page that ended exactly at the foot of a sheet is done; a page with
  // nothing at all on it is still a sheet.
  if (sheet_open_ || page_lines_ == 0) end_sheet();
  page_lines_ = 0;
}

void PdfPages::finish() {
  // A second call does nothing.
  if (finished_) return;
  finished_ = true;
  lines_.finish();
  // A PDF with no page at all gets one blank sheet.
  if (sheet_open_ || sheets_ == 0) end_sheet();
  check();
  // Finishing flushes the rest of the file, so write errors are checked again afterwards.
  cairo_surface_finish(cairo_->surface);
  if (write_error_ != 0) raise_errno(write_error_, subject_);
  const cairo_status_t status = cairo_surface_status(cairo_->surface);
  if (status != CAIRO_STATUS_SUCCESS) throw RuntimeError(kErrDeviceIO, subject_, cairo_status_to_string(status));
}

// --- PdfFileStream

namespace {

// A new file in `folder` for writing: one with no name where the file
// system has them (it cannot outlive the program), else a hidden one.
int open_nameless(const std::string& folder, std::string& temporary) {
  int fd;
  do {
    // O_TMPFILE on the folder makes a file with no name; the three errnos below mean the file
    // system cannot, anything else is the folder's own failure.
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return fd;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) raise_errno(errno, folder);
  temporary = folder + "/.printout-XXXXXX";
  fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    temporary.clear();
    raise_errno(err, folder);
  }
  ::fchmod(fd, 0644);
  return fd;
}

}  // namespace

PdfFileStream::PdfFileStream(std::string folder, std::string file_name, PaperSize paper)
    : folder_(std::move(folder)), name_(std::move(file_name)) {
  // An existing folder is fine; the umask trims 0777.
  if (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) raise_errno(errno, folder_);
  fd_ = open_nameless(folder_, temporary_);
  pages_ = std::make_unique<PdfPages>(fd_, paper, folder_ + "/" + name_);
}

PdfFileStream::~PdfFileStream() {
  // Destroying PdfPages may still write to fd_, so it goes before the close.
  pages_.reset();
  if (fd_ >= 0) ::close(fd_);
  // A file never given its name is removed; a nameless one vanishes with the close.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void PdfFileStream::write(std::string_view bytes) {
  text_.clear();
  // translate_ keeps its state between writes; text_ is only a reused buffer.
  translate_.add(bytes, text_);
  write_text(text_);
}

void PdfFileStream::write_text(std::string_view text) {
  // After close() pages_ is null, so writing then is a bad file mode.
  if (!pages_) throw RuntimeError(kErrBadFileMode, folder_ + "/" + name_);
  pages_->add_text(text);
}

void PdfFileStream::close() {
  if (!pages_) return;
  pages_->finish();
  pages_.reset();
  // The data reaches the disk before the file gets a name, so no name ever shows a partial PDF.
  if (::fsync(fd_) != 0) raise_errno(errno, folder_ + "/" + name_);
  give_name();
  ::close(fd_);
  fd_ = -1;
}

void PdfFileStream::give_name() {
  // A second printout in the same minute gets a number, never the first's file.
  const auto dot = name_.rfind('.');
  for (int n = 1; n < 1000; ++n) {
    std::string name = name_;
    // The number goes before the extension: "r-2026-12-14_0301.pdf" becomes
    // "r-2026-12-14_0301-2.pdf"; up to 999 names are tried.
    if (n > 1) name.insert(dot == std::string::npos ? name.size() : dot, "-" + std::to_string(n));
    const std::string path = folder_ + "/" + name;
    int result;
    if (temporary_.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      // A nameless file is linked through its /proc entry; a link fails with EEXIST instead of
      // replacing a file, so an older printout is never overwritten.
      result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    } else {
      result = ::link(temporary_.c_str(), path.c_str());
    }
    if (result == 0) {
      // The hidden name goes once the real one exists.
      if (!temporary_.empty()) ::unlink(temporary_.c_str());
      temporary_.clear();
      saved_as_ = path;
      return;
    }
    if (errno != EEXIST) raise_errno(errno, path);
  }
  raise_errno(EEXIST, folder_ + "/" + name_);
}

}  // namespace brax
