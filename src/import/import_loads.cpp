// Cartridge and shotshell loads: a row goes to the load file of its caliber
// or gauge, appended after the last load as the entry screens save it; a
// file that is new gets its caliber or gauge header first.
#include <array>

#include "common/fixed_text.h"
#include "import/import_kinds.h"
#include "import/import_values.h"
#include "records/caliber_catalogue.h"
#include "records/cartridge_load_record.h"
#include "records/gauge_catalogue.h"
#include "records/shotshell_load_record.h"

namespace brax {

namespace {

// One place a load can be filed: its names and its load file.
struct LoadFile {
  std::vector<std::string> names;  // caption, stored name
  std::string file;                // PL3.LOD
  const Caliber* caliber = nullptr;  // a built-in caliber: the header a new file gets
  const Gauge* gauge = nullptr;
  std::string max_case_length, trim_to_length;  // the caliber's presets
};

// Every caliber of both lists as the folder has them: the built-in ones and
// the user's own (whose files hold their header already). A file numbered
// past a table without a caliber header takes no loads from here.
std::vector<LoadFile> caliber_files(const std::string& folder) {
  std::vector<LoadFile> files;
  for (const CaliberList* list : {&kHandgunCaliberList, &kRifleCaliberList})
    for (const ListedCaliber& c : list_calibers(*list, folder)) {
      if (c.source == CaliberSource::kForeign) continue;
      const Caliber* built_in = c.source == CaliberSource::kBuiltIn
                                    ? &list->calibers[static_cast<std::size_t>(c.number - 1)]
                                    : nullptr;
      files.push_back({{c.caption, c.name}, c.file, built_in, nullptr, c.max_case_length, c.trim_to_length});
    }
  return files;
}

std::vector<LoadFile> gauge_files() {
  std::vector<LoadFile> files;
  for (std::size_t i = 0; i < kGauges.size(); ++i) {
    const Gauge& g = kGauges[i];
    files.push_back({{std::string(g.caption), std::string(g.stored_title)}, gauge_load_file(static_cast<int>(i) + 1),
                     nullptr, &g, {}, {}});
  }
  return files;
}

std::string lower(std::string_view text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out;
}

// The file `name` (UTF-8) names: a caption, a stored name or a file name,
// compared without regard to case; failing that, by letters and digits
// alone ("25 acp" for "25 A.C.P"), when only one file answers to it.
const LoadFile* named_file(const std::vector<LoadFile>& files, std::string_view name) {
  const std::string exact = lower(name);
  for (const LoadFile& f : files) {
    if (exact == lower(f.file)) return &f;
    for (const std::string_view n : f.names)
      if (exact == lower(n)) return &f;
  }
  const std::string key = header_key(name);
  const LoadFile* found = nullptr;
  for (const LoadFile& f : files) {
    bool match = key == header_key(f.file);
    for (const std::string_view n : f.names) match = match || key == header_key(n);
    // A gauge by its number: "12", "12 ga", "12 gauge".
    if (f.gauge) {
      const std::string number(f.gauge->caption.substr(0, f.gauge->caption.find(' ')));
      match = match || key == number || key == number + "ga" || key == number + "gauge";
    }
    if (!match) continue;
    if (found && found != &f) return nullptr;
    found = &f;
  }
  return found;
}

struct LoadFileState {
  bool read = false;
  bool header_needed = false;
  std::int32_t next = 0;
  std::string max_case_length, trim_to_length;  // a new load's presets (cartridge loads)
};

class LoadImport : public KindImport {
 public:
  LoadImport(ImportTargets& targets, bool cartridge)
      : targets_(targets), cartridge_(cartridge), files_(cartridge ? caliber_files(targets.folder.path()) : gauge_files()) {}

  void take(const RowValues& row, RowOutcome& outcome) override {
    const LoadFile* file = file_of(row, outcome);
    std::vector<std::uint8_t> record(static_cast<std::size_t>(record_length()));
    LoadFileState* state = file ? &state_of(*file) : nullptr;
    if (state) start_as_entry(row, *state, record);
    store_fields(row, record, outcome);
    if (cartridge_ && state && !has_field(row, cartridge_field::kTrimShort)) {
      // The entry keeps the trim-to length's first four characters there too.
      const auto trim = field_bytes(std::span<const std::uint8_t>(record), cartridge_field::kTrimToLength);
      write_fixed_text(field_bytes(std::span<std::uint8_t>(record), cartridge_field::kTrimShort),
                       fixed_text_raw(trim));
    }
    // The lot or load number is the key: the entry screens save nothing without it.
    const FieldSpec& key = cartridge_ ? cartridge_field::kMyLot : shotshell_field::kLoadNumber;
    if (key_value(row, key).empty())
      outcome.refuse(key_header(row, key), std::string("is empty: a load needs its ") +
                                               (cartridge_ ? "lot number" : "load number"));
    if (!outcome.reasons.empty() || !state) return;
    place(*file, *state, record, outcome);
  }

 private:
  int record_length() const { return cartridge_ ? kCartridgeLoadRecordLength : kShotshellLoadRecordLength; }

  static bool has_field(const RowValues& row, const FieldSpec& field) {
    for (std::size_t i = 0; i < row.columns.size(); ++i)
      if (row.columns[i].use == ColumnUse::kField && row.columns[i].field.offset == field.offset)
        return row.values[i] != nullptr;
    return false;
  }
  static std::string_view key_value(const RowValues& row, const FieldSpec& field) {
    for (std::size_t i = 0; i < row.columns.size(); ++i)
      if (row.columns[i].use == ColumnUse::kField && row.columns[i].field.offset == field.offset)
        return row.values[i] ? std::string_view(*row.values[i]) : std::string_view();
    return {};
  }
  static std::string key_header(const RowValues& row, const FieldSpec& field) {
    for (std::size_t i = 0; i < row.columns.size(); ++i)
      if (row.columns[i].use == ColumnUse::kField && row.columns[i].field.offset == field.offset)
        return row.headers[i].empty() ? std::string(row.columns[i].title) : row.headers[i];
    return {};
  }

  const LoadFile* file_of(const RowValues& row, RowOutcome& outcome) {
    const std::string what = cartridge_ ? "caliber" : "gauge";
    const std::string_view group = row.value_of(ColumnUse::kGroup);
    const std::string_view file = row.value_of(ColumnUse::kFile);
    const LoadFile* by_group = group.empty() ? nullptr : named_file(files_, group);
    const LoadFile* by_file = file.empty() ? nullptr : named_file(files_, file);
    if (!group.empty() && !by_group) {
      outcome.refuse(row.header_of(ColumnUse::kGroup),
                     quoted_value(group) + " is not a " + what + " of the " + what + " catalogue");
      return nullptr;
    }
    if (!file.empty() && !by_file) {
      outcome.refuse(row.header_of(ColumnUse::kFile), quoted_value(file) + " is not a load file of the " + what +
                                                          " catalogue");
      return nullptr;
    }
    if (by_group && by_file && by_group != by_file) {
      outcome.refuse(row.header_of(ColumnUse::kFile), quoted_value(file) + " is not the load file of " +
                                                          quoted_value(group));
      return nullptr;
    }
    if (!by_group && !by_file) {
      outcome.refuse(row.has(ColumnUse::kGroup) ? row.header_of(ColumnUse::kGroup)
                                                : std::string(cartridge_ ? "Caliber" : "Gauge"),
                     "is empty: say which " + what + " the load is filed under");
      return nullptr;
    }
    return by_group ? by_group : by_file;
  }

  LoadFileState& state_of(const LoadFile& f) {
    LoadFileState& s = states_[f.file];
    if (s.read) return s;
    s.read = true;
    const bool exists = targets_.folder.has(f.file);
    if (cartridge_) {
      s.max_case_length = f.max_case_length;
      s.trim_to_length = f.trim_to_length;
      std::unique_ptr<RecordFile> data;
      if (exists) data = targets_.folder.open(f.file, kCartridgeLoadRecordLength);
      // Only a built-in caliber's file can be new: a user's holds its header.
      s.header_needed = f.caliber && (!data || data->length_in_bytes() < kCartridgeLoadRecordLength);
      if (!s.header_needed) {
        // A new load starts with the presets of the file's own header.
        CartridgeLoadRecord header;
        read_cartridge_record(*data, kCaliberHeaderRecord, header);
        s.max_case_length = header.max_case_length();
        s.trim_to_length = header.trim_to_length();
      }
      s.next = s.header_needed ? kCaliberHeaderRecord + 1 : next_cartridge_load_number(*data);
    } else {
      std::unique_ptr<RecordFile> data;
      if (exists) data = targets_.folder.open(f.file, kShotshellLoadRecordLength);
      s.header_needed = !data || data->length_in_bytes() < kGaugeHeaderLength;
      s.next = data ? next_shotshell_load_number(*data) : kFirstShotshellLoad;
    }
    return s;
  }

  // What the entry screens save for fields the row does not give: empty
  // texts, counts of 0, the caliber's preset lengths, blanks for the name.
  void start_as_entry(const RowValues&, const LoadFileState& s, std::vector<std::uint8_t>& record) const {
    const std::span<std::uint8_t> bytes(record);
    if (cartridge_) {
      blank_text_fields(kCartridgeLoadLayout, bytes);
      write_fixed_text(field_bytes(bytes, cartridge_field::kMaxCaseLength), s.max_case_length);
      write_fixed_text(field_bytes(bytes, cartridge_field::kTrimToLength), s.trim_to_length);
    } else {
      for (const FieldSpec& f : kShotshellLoadLayout)
        if (f.kind == FieldKind::kText) write_fixed_text(field_bytes(bytes, f), "");
    }
  }

  void place(const LoadFile& f, LoadFileState& s, const std::vector<std::uint8_t>& record, RowOutcome& outcome) {
    FileSummary& summary = targets_.summaries[f.file];
    summary.what = "load";
    summary.where = "Rec#";
    if (s.header_needed) {
      if (targets_.copies) {
        DataCopy& copy = targets_.copies->of(f.file);
        if (cartridge_)
          copy.write(0, caliber_header(*f.caliber).bytes);
        else
          copy.write(0, gauge_header(*f.gauge).bytes);
      }
      summary.note = std::string(cartridge_ ? "caliber" : "gauge") + " header written first";
      s.header_needed = false;
    }
    const std::int32_t number = s.next++;
    if (targets_.copies)
      targets_.copies->of(f.file).write(static_cast<std::int64_t>(number - 1) * record_length(), record);
    // The Rec# the load screens show: the header takes the first record.
    summary.numbers.add(number - 1);
    ++summary.rows;
    outcome.placed_in = f.file;
  }

  ImportTargets& targets_;
  bool cartridge_;
  std::vector<LoadFile> files_;
  std::map<std::string, LoadFileState> states_;
};

}  // namespace

std::unique_ptr<KindImport> make_cartridge_load_import(ImportTargets& targets) {
  return std::make_unique<LoadImport>(targets, true);
}

std::unique_ptr<KindImport> make_shotshell_load_import(ImportTargets& targets) {
  return std::make_unique<LoadImport>(targets, false);
}

}  // namespace brax
