/*
 * Builds the find window's lines and runs the filtering pass over one or more record files.
 * FindScan opens each file, numbers its records consecutively across all files through
 * Source::base, and restart turns the typed filter into folded words and byte probes. run_until
 * reads records in time-limited slices, calls matches on each and records the outcome as one bit
 * per record through note. hit converts a hit index into a file and record number using those bits
 * and their running counts, and line rereads that record to format it.
 */
#include "records/find_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/money.h"
#include "common/runtime_error.h"

namespace brax {

namespace {

// Built at compile time: every byte first maps to itself, then ASCII capitals map to small
// letters.
constexpr std::array<std::uint8_t, 256> kFold = [] {
  std::array<std::uint8_t, 256> fold{};
  for (int b = 0; b < 256; ++b) fold[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
  for (int b = 'A'; b <= 'Z'; ++b) fold[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b - 'A' + 'a');
  // Code page 437 capitals and their small letters.
  constexpr std::pair<std::uint8_t, std::uint8_t> kPairs[] = {
      {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82}, {0x92, 0x91},
      {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4}, {0xE4, 0xE5}, {0xE8, 0xED},
  };
  // Each pair sends a capital to its small letter, so either case compares equal after folding.
  for (const auto& [capital, small] : kPairs) fold[capital] = small;
  // Zero and 0xFF fold to a blank, so they separate words in the typed filter just as they would
  // in a line.
  fold[0] = ' ';
  fold[0xFF] = ' ';  // shows as a blank
  return fold;
}();

// The field's text as a screen shows it: up to its first zero byte,
// trailing blanks removed. (Written out: this runs for every field of
// every record of a pass.)
std::string_view shown_text(std::span<const std::uint8_t> record, const FieldSpec& f) {
  // A field that falls outside the record reads as empty instead of being read past the end.
  if (f.offset < 0 || f.width <= 0 || static_cast<std::size_t>(f.offset) + static_cast<std::size_t>(f.width) > record.size())
    return {};
  const char* text = reinterpret_cast<const char*>(record.data()) + f.offset;
  std::size_t length = static_cast<std::size_t>(f.width);
  // Text ends at the first zero byte even when bytes after it are not blank.
  if (const void* zero = std::memchr(text, 0, length)) length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
  while (length > 0 && text[length - 1] == ' ') --length;
  return {text, length};
}

// Grows the string once, then folds byte by byte into the new space.
void append_folded(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out.resize(at + text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    out[at + i] = static_cast<char>(kFold[static_cast<std::uint8_t>(text[i])]);
}

// Twenty digits hold any 64-bit unsigned value. Digits are collected lowest first and emitted in
// reverse; zero still yields "0".
void append_digits(std::string& out, std::uint64_t value) {
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out += digits[--n];
}

void append_number(std::string& out, std::int64_t value) {
  if (value < 0) out += '-';
  // Negating in unsigned arithmetic also handles the most negative int64_t without overflow.
  append_digits(out, value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
}

// Dollars and cents, the cents rounded half away from zero: "1250.00".
void append_amount(std::string& out, Money amount) {
  const std::int64_t v = amount.ten_thousandths;
  const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  // For example, 125050 ten-thousandths becomes 1250 cents plus 1 for the remainder 50, giving
  // "12.51".
  const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  // An amount that rounds to zero cents, such as -40, prints "0.00" with no minus sign.
  if (v < 0 && cents != 0) out += '-';
  append_digits(out, cents / 100);
  out += '.';
  out += static_cast<char>('0' + cents % 100 / 10);
  out += static_cast<char>('0' + cents % 10);
}

// A field of the wrong width, or one that lies outside the record, reads as a zero amount.
Money stored_money(std::span<const std::uint8_t> record, const FieldSpec& f) {
  if (f.offset < 0 || f.width != Money::kBytes || static_cast<std::size_t>(f.offset) + Money::kBytes > record.size())
    return {};
  return read_money(record.subspan(static_cast<std::size_t>(f.offset), Money::kBytes));
}

// A word that could stand in a record number or an amount.
bool numeric_word(std::string_view word) {
  // An empty word would pass; restart never produces one.
  return std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

// How common a folded character looks in stored texts: 0 rarest.
int commonness(std::uint8_t c) {
  if (c >= 128) return 0;
  if (c >= 'a' && c <= 'z') {
    constexpr std::string_view kByFrequency = "zqxjkvbpygfwmucldrhsnioate";
    // The letters run from rarest to most common, five per rank. For example, 'z' scores 1 + 0/5 =
    // 1 and 'e' scores 1 + 25/5 = 6. Other ASCII bytes score 3, and bytes from 128 up score 0.
    return 1 + static_cast<int>(kByFrequency.find(static_cast<char>(c))) / 5;
  }
  return 3;
}

void put_cells(std::string& out, std::string_view text, int cells, bool right) {
  const std::size_t n = static_cast<std::size_t>(cells);
  // Text at least as long as the cells is cut, not padded.
  if (text.size() >= n) {
    out.append(text.substr(0, n));
    return;
  }
  if (right) out.append(n - text.size(), ' ');
  out.append(text);
  if (!right) out.append(n - text.size(), ' ');
}

}  // namespace

std::uint8_t fold_for_find(std::uint8_t byte) { return kFold[byte]; }

// A column with zero cells shows its caption at natural length, and its `after` only when there is
// a caption. Money captions are right-aligned to sit over their amounts.
std::string find_heading(const FindTable& table, std::string_view number_caption) {
  std::string out;
  put_cells(out, number_caption, table.number_cells, true);
  out += ' ';
  for (const FindColumn& c : table.columns) {
    if (c.cells == 0) {
      out += c.caption;
      if (!c.caption.empty()) out += c.after;
    } else {
      put_cells(out, c.caption, c.cells, c.field.kind == FieldKind::kMoney);
      out += c.after;
    }
  }
  return out;
}

struct FindScan::Source {
  FindFile what;
  std::unique_ptr<RecordFile> file;
  std::int32_t first = 1;
  std::int64_t count = 0;  // records listed
  std::int64_t base = 0;   // place of its first record in the pass
  // The lead folded once here, so matches can copy it at the front of each line.
  std::string folded_lead;
  // The bytes of a record its text columns lie in, for the probes.
  std::size_t probe_from = 0, probe_length = 0;
  std::vector<bool> lead_holds;  // word n is in the lead: no probe for it
};

// Each file gets its own Source, and its base is the count of records listed by the files before
// it.
FindScan::FindScan(std::span<const FindFile> files) {
  for (const FindFile& f : files) {
    auto source = std::make_unique<Source>();
    source->what = f;
    source->first = std::max<std::int32_t>(1, f.first);
    append_folded(source->folded_lead, f.lead);
    if (f.table) {
      // The probe range spans from the lowest start to the highest end of the text columns,
      // clipped to the record length. With no usable text column it stays zero-length.
      std::size_t from = static_cast<std::size_t>(f.record_length), to = 0;
      for (const FindColumn& c : f.table->columns) {
        if (c.field.kind == FieldKind::kMoney || c.field.offset < 0 || c.field.width <= 0) continue;
        from = std::min(from, static_cast<std::size_t>(c.field.offset));
        to = std::max(to, static_cast<std::size_t>(c.field.offset + c.field.width));
      }
      to = std::min(to, static_cast<std::size_t>(std::max(0, f.record_length)));
      if (from < to) {
        source->probe_from = from;
        source->probe_length = to - from;
      }
    }
    // Reading a missing file would create it: look first.
    std::error_code no_file;
    // Only a file with a table, a positive record length and an existing regular file is opened;
    // all others keep count 0.
    if (f.table && f.record_length > 0 && std::filesystem::is_regular_file(f.path, no_file)) {
      try {
        source->file = std::make_unique<RecordFile>(f.path, f.record_length, FileAccess::kRead);
        const std::int32_t last = f.count ? f.count(*source->file) : source->file->count();
        // For example, first 2 and last 10 gives 9 records. A last record below `first` gives 0.
        source->count = std::max<std::int64_t>(0, std::int64_t{last} - source->first + 1);
      } catch (const RuntimeError&) {
        source->file.reset();  // unreadable: lists nothing
        source->count = 0;
      }
    }
    source->base = total_;
    total_ += source->count;
    sources_.push_back(std::move(source));
  }
  // The empty filter sets everything_, so found() equals total() before any pass is run.
  restart("", false);
}

FindScan::~FindScan() = default;

std::string_view FindScan::hide_caption() const {
  // A source with records always has a table, because only files with one are opened.
  for (const auto& s : sources_)
    if (s->count > 0 && s->what.table->marker_field) return s->what.table->hide_caption;
  return {};
}

void FindScan::restart(std::string_view typed, bool hide_marked) {
  words_.clear();
  numeric_words_.clear();
  // Folded first, so a typed byte that shows as a blank ends a word too.
  std::string folded;
  append_folded(folded, typed);
  std::size_t at = 0;
  while (at < folded.size()) {
    // Words split on folded blanks; repeated blanks yield no empty words.
    const std::size_t end = std::min(folded.find(' ', at), folded.size());
    if (end > at) {
      words_.push_back(folded.substr(at, end - at));
      numeric_words_.push_back(numeric_word(words_.back()));
    }
    at = end + 1;
  }
  probes_.clear();
  for (std::size_t w = 0; w < words_.size(); ++w) {
    if (numeric_words_[w]) continue;
    const std::string& word = words_[w];
    std::size_t rarest = 0;
    // Picks the first character with the lowest commonness, so the probe is the byte least likely
    // to appear by chance.
    for (std::size_t i = 1; i < word.size(); ++i)
      if (commonness(static_cast<std::uint8_t>(word[i])) < commonness(static_cast<std::uint8_t>(word[rarest]))) rarest = i;
    const auto c = static_cast<std::uint8_t>(word[rarest]);
    std::uint8_t other = c;
    // Finds a byte that folds to the same character, usually its capital. If no such byte exists,
    // the probe checks one byte only.
    for (int b = 0; b < 256; ++b)
      if (b != c && kFold[static_cast<std::size_t>(b)] == c) other = static_cast<std::uint8_t>(b);
    probes_.push_back({w, c, other});
  }
  // A word found in a file's lead is in every line of that file, so its probe is skipped there.
  for (auto& source : sources_) {
    source->lead_holds.assign(words_.size(), false);
    for (std::size_t w = 0; w < words_.size(); ++w)
      source->lead_holds[w] = source->folded_lead.find(words_[w]) != std::string::npos;
  }
  hide_ = hide_marked && !hide_caption().empty();
  // With no words and nothing hidden, every record is listed and hit maps an index straight to a
  // place.
  everything_ = words_.empty() && !hide_;
  source_ = 0;
  reader_.reset();
  scanned_ = 0;
  bits_.clear();
  before_.clear();
  found_ = 0;
  done_ = false;
  if (everything_) {
    found_ = total_;
    done_ = true;
  }
}

bool FindScan::matches(const Source& source, std::span<const std::uint8_t> record, std::int32_t number) {
  const FindTable& table = *source.what.table;
  // A record whose marker field is exactly the marker followed by blanks is left out when hiding
  // is on.
  if (hide_ && table.marker_field) {
    // The marker, then blanks to the end of the field.
    const std::string_view field(reinterpret_cast<const char*>(record.data()) + table.marker_field->offset,
                                 static_cast<std::size_t>(table.marker_field->width));
    if (field.starts_with(table.marker) &&
        std::all_of(field.begin() + static_cast<std::ptrdiff_t>(table.marker.size()), field.end(),
                    [](char c) { return c == ' '; }))
      return false;
  }
  // With hiding alone, every unmarked record matches without building a line.
  if (words_.empty()) return true;
  const auto* region = record.data() + source.probe_from;
  for (const Probe& p : probes_) {
    if (source.lead_holds[p.word]) continue;
    // If neither case of the probe byte appears anywhere in the text columns' bytes, the word
    // cannot be in the line. This holds because a word that is not a number can only match the
    // lead or the text.
    if (!std::memchr(region, p.byte, source.probe_length) &&
        (p.other_case == p.byte || !std::memchr(region, p.other_case, source.probe_length)))
      return false;
  }
  // Money columns are skipped here and appended later only if a numeric word needs them.
  text_.assign(source.folded_lead);
  text_ += ' ';
  for (const FindColumn& c : table.columns) {
    if (c.field.kind == FieldKind::kMoney) continue;
    append_folded(text_, shown_text(record, c.field));
    text_ += ' ';
  }
  // Numbers and amounts are written out only for a word that could be one.
  bool numbers_written = false;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    if (text_.find(words_[i]) != std::string::npos) continue;
    // A word that is not numeric and is missing from the text fails at once. The numbers are
    // appended only for the first numeric word that is missing, and later words are checked
    // against the extended text.
    if (!numeric_words_[i] || numbers_written) return false;
    numbers_written = true;
    // For example, record 12 with number_shift 1 appends "11", the number the line shows.
    append_number(text_, std::int64_t{number} - table.number_shift);
    for (const FindColumn& c : table.columns) {
      if (c.field.kind != FieldKind::kMoney) continue;
      text_ += ' ';
      append_amount(text_, stored_money(record, c.field));
    }
    if (text_.find(words_[i]) == std::string::npos) return false;
  }
  return true;
}

void FindScan::note(bool listed) {
  const std::int64_t n = scanned_++;
  // A new 64-bit word starts at every 64th record, together with the hit count reached before it.
  if ((n & 63) == 0) {
    bits_.push_back(0);
    before_.push_back(found_);
  }
  if (listed) {
    bits_.back() |= std::uint64_t{1} << (n & 63);
    ++found_;
  }
}

bool FindScan::run_until(std::chrono::steady_clock::time_point deadline) {
  std::uint32_t looked_at = 0;
  // Resumes where the last call stopped: source_ and reader_ survive a timeout.
  while (!done_ && source_ < sources_.size()) {
    const Source& source = *sources_[source_];
    if (source.count == 0) {
      ++source_;
      continue;
    }
    // The reader is created only at a file's start, so a resumed call continues mid-file.
    if (!reader_)
      reader_ = std::make_unique<RecordReader>(*source.file, source.first,
                                               static_cast<std::int32_t>(source.first + source.count - 1));
    try {
      for (;;) {
        const std::span<const std::uint8_t> record = reader_->next();
        if (record.empty()) break;
        note(matches(source, record, reader_->number()));
        // The clock is read only every 256 records, to keep the cost of the check low.
        if ((++looked_at & 255) == 0 && std::chrono::steady_clock::now() >= deadline) return false;
      }
    } catch (const RuntimeError&) {
      // A read that fails (a disk error) ends this file's part of the pass;
      // the other files are still searched.
      while (scanned_ < source.base + source.count) note(false);
    }
    // Padding after a failed read keeps scanned_ equal to base plus position, which hit relies on.
    reader_.reset();
    ++source_;
  }
  done_ = true;
  return true;
}

FindHit FindScan::hit(std::int64_t index) const {
  std::int64_t place = index;
  if (!everything_) {
    // The last word whose before_ count is at most the index holds the hit. Words with no hits
    // share a count with the word after them and are passed over.
    const auto word = std::upper_bound(before_.begin(), before_.end(), index) - before_.begin() - 1;
    std::uint64_t bits = bits_[static_cast<std::size_t>(word)];
    // Each step clears the lowest set bit. For example, with bits 0b10110 and a skip of 1, 0b10100
    // remains and countr_zero gives place 2 within the word.
    for (std::int64_t skip = index - before_[static_cast<std::size_t>(word)]; skip > 0; --skip) bits &= bits - 1;
    place = static_cast<std::int64_t>(word) * 64 + std::countr_zero(bits);
  }
  // Takes the last source whose base is at most the place. An empty source shares its base with
  // the next one, so the one that actually holds records is chosen.
  const auto it = std::upper_bound(sources_.begin(), sources_.end(), place,
                                   [](std::int64_t p, const auto& s) { return p < s->base; });
  const std::size_t file = static_cast<std::size_t>(it - sources_.begin()) - 1;
  const Source& source = *sources_[file];
  return {file, static_cast<std::int32_t>(source.first + (place - source.base))};
}

std::string FindScan::line(const FindHit& hit, int width) {
  const Source& source = *sources_[hit.file];
  const FindTable& table = *source.what.table;
  // Zero-filled before reading, so a failed or skipped read shows zero bytes.
  record_.assign(static_cast<std::size_t>(source.what.record_length), 0);
  try {
    if (source.file) source.file->read(hit.record, record_);
  } catch (const RuntimeError&) {
    // Shown as zero bytes, as the browser would show them.
  }
  std::string out;
  if (!source.what.lead.empty()) {
    // The lead is cut or padded to kFindLeadCells on the left.
    put_cells(out, source.what.lead, kFindLeadCells, false);
    out += ' ';
  }
  std::string text;
  append_number(text, std::int64_t{hit.record} - table.number_shift);
  put_cells(out, text, table.number_cells, true);
  out += ' ';
  for (const FindColumn& c : table.columns) {
    text.clear();
    const bool amount = c.field.kind == FieldKind::kMoney;
    if (amount)
      append_amount(text, stored_money(record_, c.field));
    else
      text = shown_text(record_, c.field);
    if (c.cells == 0) {
      if (text.empty()) continue;
      out += text;
    } else if (amount && static_cast<int>(text.size()) > c.cells) {
      // An amount is never cut, since that would show a wrong number; it is filled with '#'
      // instead.
      out.append(static_cast<std::size_t>(c.cells), '#');  // does not fit
    } else {
      put_cells(out, text, c.cells, amount);
    }
    out += c.after;
  }
  std::string shown;
  // The finished line is cut or blank-padded to exactly `width` cells.
  put_cells(shown, out, width, false);
  return shown;
}

}  // namespace brax
