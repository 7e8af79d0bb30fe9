// Cartridge and shotshell loads: one row per load, with the caliber or
// gauge its file is filed under.
#include <array>

#include "common/runtime_error.h"
#include "export/data_kinds.h"
#include "export/export_text.h"
#include "records/caliber_catalogue.h"
#include "records/cartridge_load_record.h"
#include "records/gauge_catalogue.h"
#include "records/shotshell_load_record.h"
#include "common/cp437_utf8.h"

namespace brax {

namespace {

// The valid range of a count: what the four characters of its entry field
// take, less the negative numbers no count of cases or firings can be.
constexpr std::int32_t kMostCount = 9999;

constexpr std::array<FieldSpec, 3> kCounts{cartridge_field::kTimesFired, cartridge_field::kTimesTrimmed,
                                           cartridge_field::kCasesCulled};

struct CaliberFile {
  std::string name;              // PL3.LOD
  std::string_view stored_name;  // the catalogue's, for a file without its header
};

std::vector<CaliberFile> caliber_files() {
  std::vector<CaliberFile> files;
  for (const CaliberList* list : {&kHandgunCaliberList, &kRifleCaliberList})
    for (std::size_t i = 0; i < list->calibers.size(); ++i)
      files.push_back({caliber_load_file(*list, static_cast<int>(i) + 1), list->calibers[i].stored_name});
  return files;
}

// The caliber name of the header in record 1, or nothing when the file has
// no header (shorter than a record, or no name in it). A header that cannot
// be read is listed as unreadable and has no name.
std::string header_caliber(ExportRun& run, const RecordFile& file, std::string_view name) {
  try {
    if (file.length_in_bytes() < kCartridgeLoadRecordLength) return {};
    CartridgeLoadRecord header;
    read_cartridge_record(file, kCaliberHeaderRecord, header);
    return header.caliber_name();
  } catch (const RuntimeError& e) {
    run.findings.unreadable(run.folder.shown(name), failure_cause(e));
    return {};
  }
}

std::string as_utf8(std::string_view cp437) {
  std::string out;
  append_cp437_as_utf8(out, cp437);
  return out;
}

// The gauge title as the shotshell screens take it, and whether the file's
// own header held it.
// A header that cannot be read is listed as unreadable and reads as empty.
GaugeHeaderRecord gauge_header_of(ExportRun& run, std::string_view name) {
  GaugeHeaderRecord header;
  if (const auto file = open_data_file(run, name, kGaugeHeaderLength)) {
    try {
      read_gauge_header(*file, header);
    } catch (const RuntimeError& e) {
      run.findings.unreadable(run.folder.shown(name), failure_cause(e));
    }
  }
  return header;
}

// Whether the file ends in a load cut short that the browser (and so the
// export) does not count: one short by half or more.
bool shotshell_last_load_left_out(const RecordFile& file) {
  const std::int64_t length = file.length_in_bytes();
  const std::int64_t rest = length % kShotshellLoadRecordLength;
  if (length == 0 || length == kGaugeHeaderLength || rest == 0) return false;
  return !(rest > kShotshellLoadRecordLength / 2 && length > kShotshellLoadRecordLength);
}

}  // namespace

void export_cartridge_loads(ExportRun& run, TableWriter& out) {
  const auto columns = export_columns::kCartridgeLoads;
  Row row(columns.size());
  for (const CaliberFile& f : caliber_files()) {
    const auto file = open_data_file(run, f.name, kCartridgeLoadRecordLength);
    if (!file) continue;
    tell_cut_short(run, *file, run.folder.shown(f.name), "load");
    const std::string caliber = header_caliber(run, *file, f.name);
    const std::string group = as_utf8(caliber.empty() ? f.stored_name : caliber);
    for_each_record(run, *file, kCaliberHeaderRecord + 1, count_cartridge_records(*file),
                    [&](std::int32_t number, auto bytes) {
                      RowSource source;
                      source.group = group, source.file = f.name, source.bytes = bytes;
                      source.record = shown_load_number(number);
                      fill_row(columns, source, row);
                      out.row(row.cells());
                    });
  }
}

void check_cartridge_load_files(ExportRun& run) {
  for (const CaliberFile& f : caliber_files()) {
    const auto file = open_data_file(run, f.name, kCartridgeLoadRecordLength);
    if (!file) continue;
    const std::string shown = run.folder.shown(f.name);
    check_whole_records(run, *file, shown, "record",
                        "the program does not count it, the export leaves it out, and the next new load "
                        "overwrites it");
    if (file->length_in_bytes() != 0 && header_caliber(run, *file, f.name).empty())
      run.findings.report(Finding::kNoHeader, shown,
                          "no caliber header (record 1 holds no caliber name): the load screens show no caliber "
                          "name until the caliber is next chosen for a new load; the export names it \"" +
                              as_utf8(f.stored_name) + "\" from the file name");
    for_each_record(run, *file, 1, count_cartridge_records(*file), [&](std::int32_t number, auto bytes) {
      const std::string where = number == kCaliberHeaderRecord ? "the header" : "record " + std::to_string(number);
      check_text_fields(run, shown, where, bytes, kCartridgeLoadLayout);
      if (number == kCaliberHeaderRecord) return;
      CartridgeLoadRecord record;
      std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
      for (const FieldSpec& count : kCounts) {
        const std::int32_t n = record.int32(count);
        if (n >= 0 && n <= kMostCount) continue;
        run.findings.report(Finding::kCountRange, shown,
                            where + ", " + std::string(count.name) + ": " + std::to_string(n) +
                                " is out of range (0 to " + std::to_string(kMostCount) +
                                "); the screens show it and the export writes it as stored");
      }
    });
    run.findings.end_file(shown);
  }
}

void export_shotshell_loads(ExportRun& run, TableWriter& out) {
  const auto columns = export_columns::kShotshellLoads;
  Row row(columns.size());
  for (std::size_t i = 0; i < kGauges.size(); ++i) {
    const std::string name = gauge_load_file(static_cast<int>(i) + 1);
    const auto file = open_data_file(run, name, kShotshellLoadRecordLength);
    if (!file) continue;
    if (shotshell_last_load_left_out(*file))
      run.findings.left_out(run.folder.shown(name),
                            "the last load is cut short (" +
                                std::to_string(file->length_in_bytes() % kShotshellLoadRecordLength) + " of " +
                                std::to_string(kShotshellLoadRecordLength) + " bytes) and left out");
    const std::string group = as_utf8(gauge_title_for(gauge_header_of(run, name), name));
    // The loads the browser shows: a last load cut short by less than half
    // still counts, its missing bytes empty.
    for_each_record(run, *file, kFirstShotshellLoad, count_shotshell_records(*file),
                    [&](std::int32_t number, auto bytes) {
                      RowSource source;
                      source.group = group, source.file = name, source.bytes = bytes;
                      source.record = shown_load_number(number);
                      fill_row(columns, source, row);
                      out.row(row.cells());
                    });
  }
}

void check_shotshell_load_files(ExportRun& run) {
  for (std::size_t i = 0; i < kGauges.size(); ++i) {
    const std::string name = gauge_load_file(static_cast<int>(i) + 1);
    const auto file = open_data_file(run, name, kShotshellLoadRecordLength);
    if (!file) continue;
    const std::string shown = run.folder.shown(name);
    const std::int64_t length = file->length_in_bytes();
    if (length == 0) continue;
    const GaugeHeaderRecord header = gauge_header_of(run, name);
    if (header.title().empty())
      run.findings.report(Finding::kNoHeader, shown,
                          "no gauge header: the shotshell screens and the export take the title \"" +
                              as_utf8(gauge_title_for(header, name)) + "\" from the file name");
    check_text_fields(run, shown, "the header", header.bytes, kGaugeHeaderLayout);
    // A header alone is 24 bytes; loads end on a multiple of 259.
    const std::int64_t rest = length % kShotshellLoadRecordLength;
    if (length != kGaugeHeaderLength && rest != 0) {
      const bool counted = !shotshell_last_load_left_out(*file);
      run.findings.report(Finding::kCutShort, shown,
                          std::to_string(length) + " bytes: the last load is cut short (" + std::to_string(rest) +
                              " of " + std::to_string(kShotshellLoadRecordLength) + " bytes); " +
                              (counted ? "the browser and the export show it with the missing fields empty"
                                       : "the browser and the export leave it out, and the next new load "
                                         "overwrites it"));
    }
    for_each_record(run, *file, kFirstShotshellLoad, count_shotshell_records(*file),
                    [&](std::int32_t number, auto bytes) {
                      check_text_fields(run, shown, "record " + std::to_string(number), bytes, kShotshellLoadLayout);
                    });
    run.findings.end_file(shown);
  }
}

}  // namespace brax
