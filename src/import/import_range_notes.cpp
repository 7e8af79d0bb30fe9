// Range notes: a row goes into the notes file of its key. The page and
// entry it stood on in an export are kept where that entry is still empty,
// so an export read back puts every note where it was; any other note
// goes after the last note of its file. A note is never written over.
#include <algorithm>
#include <set>

#include "common/fixed_text.h"
#include "import/import_kinds.h"
#include "import/import_values.h"
#include "records/range_note_record.h"

namespace brax {

namespace {

// The state of one notes file, read once per run and changed as this run places notes in it.
struct NotesFile {
  bool read = false;
  // Pages from the file length, rounded up: a length of two and a half records counts as 3 pages.
  std::int32_t pages = 0;
  // The entry after the last one written, counted from 0 over all pages.
  std::int64_t next_free = 0;
  std::set<std::int64_t> taken;  // entries this run fills
};

// Page and entry both count from 1, and the index counts from 0: page 2, entry 3 gives
// kRangeNotesPerPage + 2.
std::int64_t entry_index(std::int32_t page, int entry) {
  return static_cast<std::int64_t>(page - 1) * kRangeNotesPerPage + (entry - 1);
}

bool entry_empty(const RangeNoteRecord& page, int entry) {
  return fixed_text_shown(page.field(range_note_field::note(entry))).empty() &&
         fixed_text_shown(page.field(range_note_field::date(entry))).empty();
}

class RangeNoteImport : public KindImport {
 public:
  explicit RangeNoteImport(ImportTargets& targets) : targets_(targets) {}

  // The key must convert to code page 437 and be 1 to 8 characters long. The note and date go into
  // entry 1 of a scratch page, while page and entry are optional numbers.
  void take(const RowValues& row, RowOutcome& outcome) override {
    const std::string key_header = row.has(ColumnUse::kFileKey) ? row.header_of(ColumnUse::kFileKey) : "File key";
    const std::string_view key_text = row.value_of(ColumnUse::kFileKey);
    // When conversion fails the reason is already recorded and the empty and length checks are
    // skipped; place is reached only with no reasons, so key holds a value there.
    std::optional<std::string> key = cp437_value(key_text, key_header, outcome);
    if (key && key->empty()) outcome.refuse(key_header, "is empty: a note needs the lot or load key of its file");
    // The length is that of the converted text, one byte per character.
    if (key && key->size() > 8)
      outcome.refuse(key_header, quoted_value(key_text) + " is longer than the 8 characters a notes key keeps");
    RangeNoteRecord entry;  // the note as entry 1 of a page
    for (const auto& [use, field] : {std::pair{ColumnUse::kNote, range_note_field::note(1)},
                                     std::pair{ColumnUse::kNoteDate, range_note_field::date(1)}}) {
      const std::string why = store_value(field, row.value_of(use), entry.bytes);
      if (!why.empty()) outcome.refuse(row.header_of(use), why);
    }
    const std::optional<std::int32_t> page = whole(row, ColumnUse::kRecord, 1, kLastRangeNotePage, outcome);
    const std::optional<std::int32_t> number = whole(row, ColumnUse::kEntry, 1, kRangeNotesPerPage, outcome);
    // Tested only when nothing else was refused, so a bad date does not also report an empty row.
    if (outcome.reasons.empty() && entry_empty(entry, 1))
      outcome.refuse("The row", "holds no note: its note and date are empty");
    if (!outcome.reasons.empty()) return;
    place(*key, page, number, entry, outcome);
  }

 private:
  // A page or entry number from 1 to `most`, or nothing when not given.
  static std::optional<std::int32_t> whole(const RowValues& row, ColumnUse use, std::int64_t least,
                                           std::int64_t most, RowOutcome& outcome) {
    // Only digits pass. Accumulating stops once n exceeds most, so long input cannot overflow:
    // with most 10, "123" reaches 12 before the '3', becomes -1 and is refused. An empty value
    // gives nothing and is not refused.
    const std::string_view text = row.value_of(use);
    if (text.empty()) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : text) {
      if (c < '0' || c > '9' || n > most) {
        n = -1;
        break;
      }
      n = n * 10 + (c - '0');
    }
    if (n < least || n > most) {
      outcome.refuse(row.header_of(use), quoted_value(text) + " is not a number from " + std::to_string(least) +
                                             " to " + std::to_string(most));
      return std::nullopt;
    }
    return static_cast<std::int32_t>(n);
  }

  // next_free ends one past the last non-empty entry over all pages, so appends never fill an
  // earlier gap; a missing file gives 0 pages and next_free 0.
  NotesFile& file_state(const std::string& name) {
    NotesFile& f = files_[name];
    if (f.read) return f;
    f.read = true;
    if (!targets_.folder.has(name)) return f;
    const auto file = targets_.folder.open(name, kRangeNoteRecordLength);
    const std::int64_t length = file->length_in_bytes();
    f.pages = static_cast<std::int32_t>((length + kRangeNoteRecordLength - 1) / kRangeNoteRecordLength);
    RangeNoteRecord page;
    for (std::int32_t p = 1; p <= f.pages; ++p) {
      read_range_note_page(*file, p, page);
      for (int e = 1; e <= kRangeNotesPerPage; ++e)
        if (!entry_empty(page, e)) f.next_free = entry_index(p, e) + 1;
    }
    return f;
  }

  // An entry is not free if this run already took it; a page past the file is free. Otherwise the
  // page is read from the data folder, and the taken set covers what this run wrote there.
  bool free_in_file(const std::string& name, NotesFile& f, std::int32_t page, int entry) {
    if (f.taken.count(entry_index(page, entry))) return false;
    if (page > f.pages) return true;
    RangeNoteRecord stored;
    const auto file = targets_.folder.open(name, kRangeNoteRecordLength);
    read_range_note_page(*file, page, stored);
    return entry_empty(stored, entry);
  }

  void place(const std::string& key, std::optional<std::int32_t> page, std::optional<std::int32_t> entry,
             const RangeNoteRecord& note, RowOutcome& outcome) {
    const std::string name = range_note_file_name(key);
    NotesFile& f = file_state(name);
    std::int64_t at;
    // The exported position is kept only when both page and entry are given and that entry is
    // free; otherwise the note goes to next_free, past any entry this run has taken.
    if (page && entry && free_in_file(name, f, *page, *entry)) {
      at = entry_index(*page, *entry);
    } else {
      while (f.taken.count(f.next_free)) ++f.next_free;
      at = f.next_free;
    }
    f.taken.insert(at);
    // Moves next_free past a note placed beyond it: with next_free 5 and a note at index 12, later
    // appends start at 13.
    if (at >= f.next_free) f.next_free = at + 1;
    // Index kRangeNotesPerPage maps back to page 2, entry 1.
    const auto to_page = static_cast<std::int32_t>(at / kRangeNotesPerPage + 1);
    const int to_entry = static_cast<int>(at % kRangeNotesPerPage + 1);
    if (targets_.copies) {
      DataCopy& copy = targets_.copies->of(name);
      RangeNoteRecord stored;
      const std::int64_t offset = static_cast<std::int64_t>(to_page - 1) * kRangeNoteRecordLength;
      // Reading the page from the copy keeps notes placed on it earlier in this run; new_page
      // means the page reaches past the copy's length.
      copy.read(offset, stored.bytes);
      const bool new_page = offset + kRangeNoteRecordLength > copy.length();
      // A page that comes into being is saved whole, every entry blank-padded.
      if (new_page)
        for (const FieldSpec& field : kRangeNoteLayout) {
          const auto bytes = stored.field(field);
          if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }))
            write_fixed_text(bytes, "");
        }
      // The entry-1 date and note are moved to to_entry by shifting their offset
      // kRangeNoteEntryLength per entry.
      for (const FieldSpec& field : {range_note_field::date(1), range_note_field::note(1)}) {
        const FieldSpec into{field.offset + kRangeNoteEntryLength * (to_entry - 1), field.width, field.kind, field.name};
        const auto from = note.field(field);
        std::copy(from.begin(), from.end(), stored.field(into).begin());
      }
      copy.write(offset, stored.bytes);
    }
    FileSummary& summary = targets_.summaries[name];
    summary.what = "note";
    summary.where = "page";
    // The summary lists pages, not entries, so several notes on one page show as one number.
    summary.numbers.add(to_page);
    ++summary.rows;
    outcome.placed_in = name;
  }

  ImportTargets& targets_;
  std::map<std::string, NotesFile> files_;
};

}  // namespace

std::unique_ptr<KindImport> make_range_note_import(ImportTargets& targets) {
  return std::make_unique<RangeNoteImport>(targets);
}

}  // namespace brax
