/*
 * Builds the keys and file names of range-notes files and passes their pages to RecordFile by
 * number. A key comes from a lot or load number, and its escaped form plus ".RNG" names the file.
 */
#include "records/range_note_record.h"

namespace brax {

namespace {

std::string_view without_trailing_blanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool needs_escape(unsigned char c) {
  if (c < 32 || c >= 127) return true;
  // The percent sign is escaped as well, so a literal % in a key is never read as the start of an
  // escape.
  return std::string_view(R"(/\:*?"<>|%)").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string cartridge_range_note_key(std::string_view lot_number) {
  return std::string(without_trailing_blanks(lot_number).substr(0, 8));
}

std::string shotshell_range_note_key(std::string_view gauge_title, std::string_view load_number) {
  // A title shorter than 6 characters is taken whole; for example, "12 Gauge Shotgun Load" with
  // load "A1  " gives "12 GauA1".
  std::string key(gauge_title.substr(0, 6));
  key += without_trailing_blanks(load_number);
  return key.substr(0, 8);
}

std::string range_note_file_name(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (needs_escape(c)) {
      name += '%';
      // The high four bits come first and then the low four, so '/' (0x2F) becomes "%2F".
      name += kHex[c >> 4];
      name += kHex[c & 15];
    } else {
      name += ch;
    }
  }
  return name + ".RNG";
}

std::int32_t count_range_note_pages(const RecordFile& file) { return file.count(); }

void read_range_note_page(const RecordFile& file, std::int32_t page, RangeNoteRecord& record) {
  file.read(page, record.bytes);
}

void write_range_note_page(RecordFile& file, std::int32_t page, const RangeNoteRecord& record) {
  file.write(page, record.bytes, kRangeNoteLayout);
}

}  // namespace brax
