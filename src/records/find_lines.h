#pragma once
// The lines of the find window: one per stored record, drawn from a small
// table per kind of record, and the streaming pass that filters them.
// The pass keeps one bit per record and the record bytes of the lines in
// view only, so a file of a million records costs a few hundred kilobytes.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"
#include "common/record_layout.h"

namespace brax {

// One stored field in a find line: text as a screen shows it, money as an
// amount with cents.
struct FindColumn {
  FieldSpec field;
  std::string_view caption;  // in the heading over the list
  // Cells the field takes in the list, cut or padded. 0: only as long as
  // its text, followed by `after`; an empty text takes nothing.
  int cells = 0;
  std::string_view after = " ";
};

// What the lines of one kind of record show.
struct FindTable {
  std::span<const FindColumn> columns{};
  // The number shown first, right-aligned: the record number less `shift`
  // (a load file's header is record 1 and its first load is shown as 1).
  int number_cells = 6;
  std::int32_t number_shift = 0;
  // Records whose `marker_field` reads `marker` (deleted firearms) can be
  // hidden with the window's check box.
  std::optional<FieldSpec> marker_field{};
  std::string_view marker{};
  std::string_view hide_caption{};  // the check box, "Hide deleted records"
};

// The heading over the lines of `table`: the number's caption, then the
// columns' captions in their cells.
std::string find_heading(const FindTable& table, std::string_view number_caption);

// Cells of the lead of a line (FindFile::lead), followed by a blank.
constexpr int kFindLeadCells = 12;

// One file the window lists: records `first` to its last, in record order.
struct FindFile {
  std::string path{};
  int record_length = 0;
  std::int32_t first = 1;
  // The number of the file's last record as its browser counts it; null:
  // every whole record.
  std::int32_t (*count)(const RecordFile&) = nullptr;
  const FindTable* table = nullptr;
  // Leads each line in a search over several kinds of file ("Rifle").
  std::string lead{};
};

struct FindHit {
  std::size_t file = 0;
  std::int32_t record = 0;
};

// A byte as the filter compares it: letters of either case (code page 437
// accented capitals too) as their small letter, a zero byte as the blank
// the screen shows.
std::uint8_t fold_for_find(std::uint8_t byte);

class FindScan {
 public:
  // Opens every file for reading only. A missing file is not created; it
  // and a file that cannot be read list nothing.
  explicit FindScan(std::span<const FindFile> files);
  ~FindScan();
  FindScan(const FindScan&) = delete;
  FindScan& operator=(const FindScan&) = delete;

  // Starts the pass over for the typed filter: records whose line holds
  // every blank-separated word, in any case. `hide_marked` leaves out the
  // records the tables mark.
  void restart(std::string_view typed, bool hide_marked);
  // Scans on until `deadline` or the end; true when the pass is done.
  bool run_until(std::chrono::steady_clock::time_point deadline);
  bool done() const { return done_; }
  // Records listed so far, and records in all the files.
  std::int64_t found() const { return found_; }
  std::int64_t total() const { return total_; }
  // The caption of the check box that hides marked records; empty when no
  // file listed has any.
  std::string_view hide_caption() const;
  // Hit `index` (0 .. found() - 1), in file and record order.
  FindHit hit(std::int64_t index) const;
  // The hit's line as the list shows it, `width` cells.
  std::string line(const FindHit& hit, int width);

  struct Source;

 private:
  bool matches(const Source& source, std::span<const std::uint8_t> record, std::int32_t number);
  void note(bool listed);

  std::vector<std::unique_ptr<Source>> sources_;
  std::int64_t total_ = 0;
  // The filter.
  std::vector<std::string> words_;
  std::vector<bool> numeric_words_;  // could stand in a number or an amount
  // A quick test before the line is built: the bytes, in either case, of
  // the rarest-looking character of each word that is not a number; a
  // record without any of them in its columns cannot hold the word.
  struct Probe {
    std::size_t word;
    std::uint8_t byte, other_case;
  };
  std::vector<Probe> probes_;
  bool hide_ = false;
  bool everything_ = true;  // no filter: every record is listed, no pass needed
  // The pass.
  std::size_t source_ = 0;
  std::unique_ptr<RecordReader> reader_;
  std::int64_t scanned_ = 0;  // records looked at, over all files
  std::vector<std::uint64_t> bits_;   // bit n: record n of the pass is listed
  std::vector<std::int64_t> before_;  // hits before each word of bits_
  std::int64_t found_ = 0;
  bool done_ = false;
  std::string text_;  // the folded line of the record looked at
  std::vector<std::uint8_t> record_;
};

}  // namespace brax
