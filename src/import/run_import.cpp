/*
 * Runs the brax-import command. It checks the data folder, locks it unless this is a dry run, then
 * runs two passes over the input files with the same Pass class. The first pass plans against
 * targets with no copies and gathers only refusals and summaries. If that pass is clean and this
 * is not a dry run, an optional backup set is made and a second pass writes into DataCopies, which
 * are put in place only when that pass is clean too. Each file's kind comes from --kind, its name
 * or its columns, and each row goes to a lazily made KindImport for that kind.
 */
#include "import/run_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "backup/backup_sets.h"
#include "common/folder_lock.h"
#include "common/runtime_error.h"
#include "export/data_folder.h"
#include "export/progress.h"
#include "import/csv_reader.h"
#include "import/import_kinds.h"
#include "import/json_reader.h"

namespace brax {

namespace {

// Refusals beyond this many are still counted but not printed; run_import then adds "... and N
// more".
constexpr std::int64_t kRefusalsShown = 100;

std::string plural(const std::string& word, std::int64_t n) {
  // "Rec#" never changes and a count of 1 keeps the word; a final y becomes ies ("entry" to
  // "entries"), and anything else gets an s.
  if (n == 1 || word == "Rec#") return word;
  if (word.size() > 1 && word.back() == 'y') return word.substr(0, word.size() - 1) + "ies";
  return word + "s";
}

// What a file name tells of its kind ("firearms.csv", "my guns.json").
std::optional<ImportKind> kind_of_name(const std::string& path) {
  // The name after the last '/' with its last extension removed; a name without a dot is kept
  // whole, so "data/my guns.json" gives "my guns" before header_key.
  std::string stem = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  stem = header_key(stem.substr(0, stem.rfind('.')));
  const std::pair<std::string_view, ImportKind> hints[] = {
      {"firearm", ImportKind::kFirearms},        {"gun", ImportKind::kFirearms},
      {"equipment", ImportKind::kEquipment},     {"cartridge", ImportKind::kCartridgeLoads},
      {"shotshell", ImportKind::kShotshellLoads}, {"rangenote", ImportKind::kRangeNotes},
  };
  std::optional<ImportKind> found;
  for (const auto& [hint, kind] : hints) {
    if (stem.find(hint) == std::string::npos) continue;
    // Hints match as substrings: "my guns" means firearms, and "gun" with "firearm" agree, but
    // hints of two different kinds, such as "gun" and "equipment", tell nothing.
    if (found && *found != kind) return std::nullopt;
    found = kind;
  }
  return found;
}

// The kind whose columns a header names best: every name known, and more
// of them than any other kind knows.
std::optional<ImportKind> kind_of_header(const std::vector<std::string>& names) {
  std::optional<ImportKind> best;
  std::size_t best_known = 0;
  bool tie = false;
  for (const ImportKind kind : kImportKinds) {
    std::size_t known = 0;
    for (const std::string& n : names)
      if (find_column(kind, n)) ++known;
    // Kinds are taken in kImportKinds order, and a kind knowing no name is never chosen. Counts 3,
    // 5, 5 end in a tie and no answer; 3, 5, 5, 6 pick the 6, because a larger count resets the
    // tie.
    if (known == 0 || known < best_known) continue;
    tie = known == best_known;
    if (known > best_known) best = kind, best_known = known;
  }
  if (tie) return std::nullopt;
  return best;
}

bool looks_like_json(const std::string& path) {
  // Decided by header_key of the name's last five characters, or else by the first byte that is
  // not a blank or a byte-order-mark byte; an empty or all-blank file reads as CSV.
  if (path.size() >= 5 && header_key(path.substr(path.size() - 5)) == "json") return true;
  std::ifstream in(path, std::ios::binary);
  char c = 0;
  while (in.get(c))
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\xEF' && c != '\xBB' && c != '\xBF') break;
  return c == '{' || c == '[';
}

struct InputSummary {
  std::string kind;
  std::int64_t rows = 0, deleted = 0;
  // Keyed by the placed_in name each row reports, so the summary lists data files in name order.
  std::map<std::string, std::int64_t> to;  // data file -> rows
};

// One pass over every input file: plan or write.
class Pass {
 public:
  Pass(const ImportOptions& options, ImportTargets& targets, std::ostream& err, Progress& progress,
       bool writing)
      : options_(options), targets_(targets), err_(err), progress_(progress), writing_(writing) {}

  // Counts every refusal, printed or not; a nonzero count after the checking pass stops the
  // import.
  std::int64_t refusals = 0;
  bool trouble = false;  // a file could not be read, or its kind not told
  std::vector<InputSummary> inputs;

  void run() {
    for (const std::string& path : options_.files) {
      // One summary per file, pushed before reading, so inputs[i] matches options.files[i] and
      // take() can use inputs.back().
      inputs.emplace_back();
      try {
        if (looks_like_json(path))
          read_json(path);
        else
          read_csv(path);
      } catch (const DataCopyError&) {
        throw;
      } catch (const RuntimeError& e) {
        progress_.clear();
        err_ << "brax-import: " << (e.subject().empty() ? path : e.subject()) << ": cannot be read ("
             << runtime_error_cause(e.code()) << ")\n";
        trouble = true;
      }
    }
    // Each kind's import is finished once, after every file, because one import serves all files
    // of its kind in this pass.
    for (auto& [kind, import] : imports_) import->finish();
  }

 private:
  void refuse(const std::string& path, std::int64_t line, const std::string& why) {
    ++refusals;
    if (refusals > kRefusalsShown) return;
    progress_.clear();
    err_ << path << ":" << line << ": " << why << "\n";
  }

  KindImport& import_of(ImportKind kind) {
    auto& import = imports_[kind];
    if (!import) {
      switch (kind) {
        case ImportKind::kFirearms: import = make_firearm_import(targets_); break;
        case ImportKind::kEquipment: import = make_equipment_import(targets_); break;
        case ImportKind::kCartridgeLoads: import = make_cartridge_load_import(targets_); break;
        case ImportKind::kShotshellLoads: import = make_shotshell_load_import(targets_); break;
        case ImportKind::kRangeNotes: import = make_range_note_import(targets_); break;
      }
    }
    return *import;
  }

  void cannot_tell(const std::string& path) {
    progress_.clear();
    err_ << "brax-import: " << path
         << ": cannot tell which kind of data it holds; give --kind "
            "firearms|equipment|cartridge_loads|shotshell_loads|range_notes\n";
    trouble = true;
  }

  void take(const std::string& path, std::int64_t line, ImportKind kind, const RowValues& row) {
    InputSummary& summary = inputs.back();
    ++summary.rows;
    RowOutcome outcome;
    // Every reason the import gives is refused at the row's line; a skipped deleted row is only
    // counted, and a placed row counts toward its data file.
    import_of(kind).take(row, outcome);
    for (const std::string& why : outcome.reasons) refuse(path, line, why);
    if (outcome.skipped_deleted) ++summary.deleted;
    if (!outcome.placed_in.empty()) ++summary.to[outcome.placed_in];
  }

  std::string shown_progress(const std::string& path) const {
    return path + (writing_ ? " (writing)" : " (checking)");
  }
  static std::int64_t size_of(const std::string& path) {
    struct stat st {};
    // A file stat cannot read shows as size 0 to the progress display.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
  }

  void read_csv(const std::string& path) {
    CsvReader reader(path);
    progress_.start(shown_progress(path), size_of(path));
    std::vector<std::string> header;
    if (!reader.next(header)) {
      refuse(path, 1, "The file is empty: no header row");
      return;
    }
    const std::optional<ImportKind> kind =
        options_.kind ? options_.kind : kind_of_name(path) ? kind_of_name(path) : kind_of_header(header);
    if (!kind) return cannot_tell(path);
    inputs.back().kind = kind_name(*kind);
    RowValues row{import_columns(*kind), {}, {}};
    row.values.assign(row.columns.size(), nullptr);
    row.headers.assign(row.columns.size(), std::string());
    std::vector<std::optional<std::size_t>> column_of_cell(header.size());
    bool header_sound = true;
    for (std::size_t i = 0; i < header.size(); ++i) {
      const auto column = find_column(*kind, header[i]);
      if (!column) {
        // A header cell whose key is empty is dropped quietly, as is any unknown name under
        // --ignore-unknown.
        if (header_key(header[i]).empty() || options_.ignore_unknown) continue;
        refuse(path, reader.line(), "Column \"" + header[i] + "\" is not a column of " +
                                        std::string(kind_name(*kind)) + " (--ignore-unknown leaves it out)");
        header_sound = false;
        continue;
      }
      if (!row.headers[*column].empty()) {
        refuse(path, reader.line(), "Column \"" + header[i] + "\" is there twice (as \"" + row.headers[*column] +
                                        "\" before)");
        header_sound = false;
        continue;
      }
      row.headers[*column] = header[i];
      column_of_cell[i] = column;
    }
    // Every header problem is reported first, and then no row of the file is read.
    if (!header_sound) return;
    std::vector<std::string> cells;
    std::int64_t consumed = reader.consumed();
    while (reader.next(cells)) {
      progress_.advance(reader.consumed() - consumed);
      consumed = reader.consumed();
      // A row of only empty cells is skipped without being counted.
      if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); })) continue;
      if (reader.malformed()) {
        refuse(path, reader.line(), "The row's quotes do not pair up");
        continue;
      }
      std::size_t last = cells.size();
      while (last > header.size() && cells[last - 1].empty()) --last;
      if (last > header.size()) {
        refuse(path, reader.line(), "The row has " + std::to_string(last) + " cells, the header " +
                                        std::to_string(header.size()));
        continue;
      }
      // Cells a spreadsheet leaves off at a row's end are empty.
      for (std::size_t i = 0; i < header.size(); ++i)
        if (column_of_cell[i]) row.values[*column_of_cell[i]] = i < cells.size() ? &cells[i] : &empty_;
      take(path, reader.line(), *kind, row);
    }
  }

  void read_json(const std::string& path) {
    std::optional<ImportKind> kind = options_.kind ? options_.kind : kind_of_name(path);
    // Caches each key's column across the file's rows, so find_column runs once per distinct key.
    std::map<std::string, std::optional<std::size_t>> columns;  // key -> column
    // An unknown key is printed once per file, but every row holding it is still left unstored.
    std::set<std::string> refused_keys;
    RowValues row;
    std::int64_t consumed = 0, shown = 0;
    progress_.start(shown_progress(path), size_of(path));
    const auto on_kind = [&](std::string_view key) {
      // Returning false ends the read of this file without a refusal, so an export's setup.json
      // passes; the note is printed only in the checking pass, not again while writing.
      if (header_key(key) == "setup") {
        // An export's setup.json, beside the tables: the owner and printer
        // are set in the program's own dialogs.
        if (!writing_) {
          progress_.clear();
          err_ << "brax-import: " << path << ": the owner and printer setup is not imported; left out\n";
        }
        return false;
      }
      const auto named = kind_named(key);
      if (!named) {
        refuse(path, 1, "\"" + std::string(key) + "\" is not a kind of data (firearms, equipment, cartridge_loads, "
                                                  "shotshell_loads, range_notes)");
        return false;
      }
      // A top-level key that disagrees with --kind is refused and stops the file.
      if (options_.kind && *options_.kind != *named) {
        refuse(path, 1, "\"" + std::string(key) + "\" is not " + std::string(kind_name(*options_.kind)) +
                            ", which --kind says");
        return false;
      }
      kind = named;
      return true;
    };
    const auto on_row = [&](const JsonRow& json) {
      progress_.advance(consumed - shown);
      shown = consumed;
      // With no kind from --kind, the name or a top-level key, the first row's keys decide the
      // kind for the whole file.
      if (!kind) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : json.fields) keys.push_back(k);
        kind = kind_of_header(keys);
        if (!kind) {
          cannot_tell(path);
          return false;
        }
      }
      // The columns are set once per file, while values and headers are reset for every row.
      if (row.columns.empty()) {
        inputs.back().kind = kind_name(*kind);
        row.columns = import_columns(*kind);
      }
      row.values.assign(row.columns.size(), nullptr);
      row.headers.assign(row.columns.size(), std::string());
      bool sound = true;
      if (!json.nested_key.empty()) {
        refuse(path, json.line, "\"" + json.nested_key + "\" holds a list or an object, not a value");
        sound = false;
      }
      for (const auto& [key, value] : json.fields) {
        auto it = columns.find(key);
        if (it == columns.end()) it = columns.emplace(key, find_column(*kind, key)).first;
        if (!it->second) {
          if (options_.ignore_unknown) continue;
          if (refused_keys.insert(key).second)
            refuse(path, json.line, "Column \"" + key + "\" is not a column of " + std::string(kind_name(*kind)) +
                                        " (--ignore-unknown leaves it out)");
          sound = false;
          continue;
        }
        // A key repeated inside one object shows up as a slot already filled.
        if (row.values[*it->second] != nullptr) {
          refuse(path, json.line, "Column \"" + key + "\" is there twice");
          sound = false;
          continue;
        }
        row.values[*it->second] = &value;
        row.headers[*it->second] = key;
      }
      // A row with any problem never reaches take(), so it is neither counted nor placed.
      if (sound) take(path, json.line, *kind, row);
      return true;
    };
    const JsonRowsResult result = read_json_rows(path, on_kind, on_row, consumed);
    // Only a shape or parse error is refused here, at the line where reading stopped; a stop asked
    // for by on_kind or on_row leaves ok true.
    if (!result.ok) refuse(path, result.line, result.error);
  }

  const ImportOptions& options_;
  ImportTargets& targets_;
  std::ostream& err_;
  Progress& progress_;
  bool writing_;
  std::map<ImportKind, std::unique_ptr<KindImport>> imports_;
  const std::string empty_;
};

// Prints one line per file, e.g. "a.csv: 12 rows: 10 to A, 2 to B; 1 deleted row skipped", then
// one line per target summary, saying "would go to" in a dry run and "at" otherwise.
void tell_summary(std::ostream& out, const Pass& pass, const ImportOptions& options, const ImportTargets& targets) {
  for (std::size_t i = 0; i < pass.inputs.size(); ++i) {
    const InputSummary& s = pass.inputs[i];
    std::int64_t placed = 0;
    std::string to;
    for (const auto& [name, n] : s.to) {
      placed += n;
      to += (to.empty() ? ": " : ", ") + std::to_string(n) + " to " + name;
    }
    out << options.files[i] << ": " << placed << " " << plural("row", placed) << to;
    if (s.deleted > 0) out << "; " << s.deleted << " deleted " << plural("row", s.deleted) << " skipped";
    out << "\n";
  }
  for (const auto& [name, s] : targets.summaries) {
    out << "  " << name << ": " << s.rows << " " << plural(s.what, s.rows) << " "
        << (options.dry_run ? "would go to " : "at ") << plural(s.where, s.numbers.count()) << " "
        << s.numbers.text();
    if (!s.note.empty()) out << " (" << s.note << ")";
    out << "\n";
  }
}

}  // namespace

// A keep of 0 or less from BRAX_BACKUPS skips the backup and counts as success. `said` gets the
// set's name when one is made, else the error, and success means the error is empty.
bool make_import_backup(const std::string& folder, std::string& said) {
  BackupOptions options;
  options.keep = sets_to_keep(std::getenv("BRAX_BACKUPS"));
  if (options.keep <= 0) return true;
  const BackupResult result = make_backup_set(folder, "before brax-import", options);
  said = result.made ? result.set : result.error;
  return result.error.empty();
}

int run_import(const ImportOptions& options, std::ostream& out, std::ostream& err, bool on_terminal,
               BackupStep backup, FileIo& io) {
  struct stat st {};
  if (::stat(options.data_folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    err << "brax-import: " << options.data_folder << ": no such data folder\n";
    return kImportTrouble;
  }
  // Nothing may change the folder between the check and the writing.
  std::optional<FolderLock> lock;
  // Dry runs never write, so they take no lock; a refused lock stops before any file is read, and
  // any other notice is only printed.
  if (!options.dry_run) {
    lock.emplace(FolderLock::take(options.data_folder));
    const std::string notice = lock->notice("brax-import");
    if (lock->refused()) {
      err << notice << "\nbrax-import: nothing imported\n";
      return kImportTrouble;
    }
    if (!notice.empty()) err << notice << "\n";
  }
  const DataFolder folder(options.data_folder);
  Progress progress(err, on_terminal, "brax-import");
  try {
    // The checking pass gets targets with no copies, so it plans without writing.
    ImportTargets plan{folder, nullptr, {}};
    Pass check(options, plan, err, progress, false);
    check.run();
    progress.clear();
    if (check.trouble) return kImportTrouble;
    if (check.refusals > 0) {
      if (check.refusals > kRefusalsShown)
        err << "... and " << check.refusals - kRefusalsShown << " more\n";
      err << "brax-import: " << check.refusals << " " << plural("refusal", check.refusals)
          << "; nothing imported\n";
      return kImportRefused;
    }
    if (options.dry_run) {
      out << "brax-import --dry-run: nothing written; an import now would write:\n";
      tell_summary(out, check, options, plan);
      return kImportDone;
    }
    std::string backup_set;
    // A backup is made only when the plan has something to write; if it fails, the import stops
    // before any copy is made.
    if (backup && !plan.summaries.empty() && !backup(options.data_folder, backup_set)) {
      err << "brax-import: no backup set could be made (" << backup_set
          << "); nothing imported (BRAX_BACKUPS=0 imports without one)\n";
      return kImportTrouble;
    }
    DataCopies copies(options.data_folder, io);
    // The writing pass reads every file again, this time into DataCopies.
    ImportTargets write{folder, &copies, {}};
    Pass writing(options, write, err, progress, true);
    try {
      writing.run();
      progress.clear();
      // The files changed under the run: nothing of it goes in.
      if (writing.trouble || writing.refusals > 0) {
        copies.drop_all();
        err << "brax-import: the files changed while they were imported; nothing imported\n";
        return kImportTrouble;
      }
      copies.put_all_in_place();
    } catch (...) {
      copies.drop_all();
      throw;
    }
    if (!backup_set.empty()) out << "A backup set of the data files as they were: backups/" << backup_set << "\n";
    tell_summary(out, writing, options, write);
    return kImportDone;
  } catch (const RuntimeError& e) {
    progress.clear();
    err << "brax-import: " << (e.subject().empty() ? std::string() : e.subject() + ": ")
        << runtime_error_cause(e.code()) << "; nothing imported, every data file is as it was\n";
    return kImportTrouble;
  }
}

}  // namespace brax
