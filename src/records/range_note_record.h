#pragma once
// Range-notes files (a lot or load key with ".RNG"): 290-byte pages of five
// dated notes, numbered from 1, no header. A page past the end reads as
// zero bytes and comes into being when it is saved.
#include <array>
#include <limits>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record_file.h"
#include "common/record_layout.h"

namespace brax {

constexpr int kRangeNoteRecordLength = 290;
constexpr int kRangeNotesPerPage = 5;
constexpr int kRangeNoteEntryLength = 58;
// Pages are numbered by a 32-bit record number.
constexpr std::int32_t kLastRangeNotePage = std::numeric_limits<std::int32_t>::max();

namespace range_note_field {
// Entry `entry` (1 to 5) of a page.
constexpr FieldSpec date(int entry) {
  return {kRangeNoteEntryLength * (entry - 1), 8, FieldKind::kText, "date of the note"};
}
constexpr FieldSpec note(int entry) {
  return {kRangeNoteEntryLength * (entry - 1) + 8, 50, FieldKind::kText, "note"};
}
}  // namespace range_note_field

inline constexpr std::array<FieldSpec, 2 * kRangeNotesPerPage> kRangeNoteLayout = [] {
  std::array<FieldSpec, 2 * kRangeNotesPerPage> fields{};
  for (int i = 1; i <= kRangeNotesPerPage; ++i) {
    fields[static_cast<std::size_t>(2 * i - 2)] = range_note_field::date(i);
    fields[static_cast<std::size_t>(2 * i - 1)] = range_note_field::note(i);
  }
  return fields;
}();
static_assert(layout_is_valid(kRangeNoteLayout, kRangeNoteRecordLength));

class RangeNoteRecord : public FixedRecord<kRangeNoteRecordLength> {
 public:
  std::string date(int entry) const { return text(range_note_field::date(entry)); }
  std::string note(int entry) const { return text(range_note_field::note(entry)); }
  void set_date(int entry, std::string_view v) { set_text(range_note_field::date(entry), v); }
  void set_note(int entry, std::string_view v) { set_text(range_note_field::note(entry), v); }
};

// The key of a cartridge load's notes: its lot number without trailing
// blanks, cut to 8 characters. Empty when the lot number is blank.
std::string cartridge_range_note_key(std::string_view lot_number);
// The key of a shotshell load's notes: the first 6 characters of the gauge
// title, then the load number without trailing blanks, cut to 8.
std::string shotshell_range_note_key(std::string_view gauge_title, std::string_view load_number);

// The notes file of `key`: the key with every control byte, every byte
// above 126 and each of / \ : * ? " < > | % written as "%XX" (upper-case
// hex), then ".RNG". A key that was already a plain name keeps it
// ("94-11-A.RNG"); no two keys share a name and no name leaves the folder.
std::string range_note_file_name(std::string_view key);

std::int32_t count_range_note_pages(const RecordFile& file);
void read_range_note_page(const RecordFile& file, std::int32_t page, RangeNoteRecord& record);
void write_range_note_page(RecordFile& file, std::int32_t page, const RangeNoteRecord& record);

}  // namespace brax
