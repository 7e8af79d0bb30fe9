/*
 * Runs an export or a check over a data folder. Both first make sure the folder can be read and
 * holds at least one data file name, then build the progress line, findings and ExportRun that
 * every table kind reads through. An export stages each table (CSV or JSON) and the setup object
 * (JSON) in an ExportTarget, commits them together, then lists what it wrote and what it left out;
 * a check only walks the files and reports. Failures and stop requests become exit statuses after
 * the progress line is wiped.
 */
#include "export/run_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "common/printable_name.h"
#include "common/runtime_error.h"
#include "export/csv_writer.h"
#include "export/data_kinds.h"
#include "export/json_writer.h"
#include "export/output_file.h"
#include "export/stop_signals.h"

namespace brax {

namespace {

// Whether `name` is one of the names the data files go by.
bool is_data_file_name(std::string_view name) {
  for (const std::string_view fixed : {"HANDGUN.DAT", "RIFLE.DAT", "SHOTGUN.DAT", "RELOAD.ACC", "DIESET.ACC",
                                       "OTHER.ACC", "SETUP.INF"})
    if (name == fixed) return true;
  // Any name ending in ".RNG" with at least one character before it.
  if (name.size() > 4 && name.ends_with(".RNG")) return true;
  if (name.size() < 7 || !name.ends_with(".LOD")) return false;
  const std::string_view prefix = name.substr(0, 2);
  if (prefix != "PL" && prefix != "RL" && prefix != "SG") return false;
  // The part between the two-letter prefix and ".LOD" must be all digits, at least one of them:
  // "PL12.LOD" and "SG7.LOD" pass, while "PL.LOD" and "PLx1.LOD" do not.
  for (const char c : name.substr(2, name.size() - 6))
    if (c < '0' || c > '9') return false;
  return true;
}

// Nothing when the data folder can be worked on; otherwise the status,
// after saying why on `err`: it cannot be read or is no folder (2), or it
// holds no data files (1).
std::optional<int> unusable_data_folder(const DataFolder& folder, std::ostream& err) {
  const std::string shown = printable_name(folder.path());
  struct stat st {};
  // stat follows a link, so a link to a folder is accepted as that folder.
  if (::stat(folder.path().c_str(), &st) != 0) {
    const std::string cause = failure_cause(RuntimeError(runtime_error_from_errno(errno)));
    err << "brax-export: " << shown << ": cannot be read (" << cause << ")\n";
    return kExitTrouble;
  }
  if (!S_ISDIR(st.st_mode)) {
    err << "brax-export: " << shown << ": not a folder\n";
    return kExitTrouble;
  }
  try {
    // A single data file name is enough; if reading the entries throws, the folder is reported as
    // unreadable.
    for (const std::string& name : folder.entries())
      if (is_data_file_name(name)) return std::nullopt;
  } catch (const std::exception& e) {
    err << "brax-export: " << shown << ": cannot be read (" << failure_cause(e) << ")\n";
    return kExitTrouble;
  }
  err << "brax-export: no BRAX data files in " << shown << '\n';
  return kExitOdd;
}

struct Written {
  std::string name;
  std::optional<std::int64_t> rows;
};

std::string file_name(std::string_view stem, ExportFormat format) {
  return std::string(stem) + (format == ExportFormat::kCsv ? ".csv" : ".json");
}

Written write_table(ExportRun& run, const TableKind& kind, ExportFormat format, const ExportTarget& target) {
  const std::string name = file_name(kind.name, format);
  // The file is staged in the hidden folder; if anything throws before close, the OutputFile
  // destructor removes the partial file.
  OutputFile file(target.staged(name));
  std::unique_ptr<TableWriter> writer;
  if (format == ExportFormat::kCsv)
    writer = std::make_unique<CsvWriter>(file);
  else
    writer = std::make_unique<JsonWriter>(file, kind.name);
  writer->begin(kind.columns);
  kind.write_rows(run, *writer);
  writer->finish();
  file.close();
  run.progress.clear();
  // rows is read from the writer after finish, so it counts every row written.
  return {name, writer->rows()};
}

Written write_setup(ExportRun& run, const ExportTarget& target) {
  const std::string name = std::string(kSetupKind) + ".json";
  OutputFile file(target.staged(name));
  write_json_object(file, kSetupKind, export_columns::kSetup, setup_cells(run));
  file.close();
  return {name, std::nullopt};
}

std::string in_folder(const std::string& dir, std::string_view name) {
  return dir.back() == '/' ? dir + std::string(name) : dir + "/" + std::string(name);
}

}  // namespace

int run_export(const ExportOptions& options, std::ostream& out, std::ostream& err, bool on_terminal) {
  std::optional<StopSignals> stop;
  if (options.stop_on_signals) stop.emplace();
  const DataFolder folder(options.data_folder);
  if (const auto status = unusable_data_folder(folder, err)) return *status;
  Progress progress(err, on_terminal);
  Findings findings(err, &progress, Findings::Mode::kExport);
  ExportRun run{folder, progress, findings, stop ? &*stop : nullptr};
  std::vector<std::string> names;
  // These names must match exactly what write_table and write_setup create, because ExportTarget
  // refuses an existing folder that holds any of them and moves or removes only these.
  for (const TableKind& kind : kTableKinds) names.push_back(file_name(kind.name, options.format));
  names.push_back(std::string(kSetupKind) + ".json");
  std::vector<Written> written;
  std::string dir;
  try {
    // A now of zero means the current clock time.
    ExportTarget target(options.out_dir, options.now != 0 ? options.now : std::time(nullptr), names);
    for (const TableKind& kind : kTableKinds) written.push_back(write_table(run, kind, options.format, target));
    written.push_back(write_setup(run, target));
    // The stop check comes before the commit, so a signal during writing leaves nothing in place:
    // the target's destructor removes the hidden folder.
    if (stop) stop->check();
    dir = target.commit();
  } catch (const ExportFailure& e) {
    progress.clear();
    err << e.what() << '\n';
    return kExitTrouble;
  } catch (const RuntimeError& e) {
    progress.clear();
    err << "brax-export: " << printable_name(e.subject()) << ": " << failure_cause(e)
        << "; the export was not written\n";
    return kExitTrouble;
  } catch (const StopRequested&) {
    // Everything written so far is gone with the hidden folder; the signal
    // ends the program once it is let through again.
    progress.clear();
    return kExitTrouble;
  }
  // The lines name the final folder, not the hidden one, and are printed only after a successful
  // commit.
  for (const Written& w : written) {
    out << "wrote " << printable_name(in_folder(dir, w.name));
    if (w.rows) out << " (" << *w.rows << (*w.rows == 1 ? " row)" : " rows)");
    out << '\n';
  }
  findings.tell_export_lines();
  // Parts left out do not stop the export, but they give the status kExitOdd.
  return findings.any_left_out() ? kExitOdd : kExitDone;
}

int run_check(const std::string& data_folder, std::ostream& out, std::ostream& err, bool on_terminal,
              bool stop_on_signals) {
  std::optional<StopSignals> stop;
  if (stop_on_signals) stop.emplace();
  const DataFolder folder(data_folder);
  if (const auto status = unusable_data_folder(folder, err)) return *status;
  Progress progress(err, on_terminal);
  // In check mode, lines go to `out` as they are found rather than being gathered.
  Findings findings(out, &progress);
  ExportRun run{folder, progress, findings, stop ? &*stop : nullptr};
  try {
    for (const TableKind& kind : kTableKinds) kind.check_files(run);
    check_setup_file(run);
  } catch (const StopRequested&) {
    // The progress line goes; the signal ends the program once let through.
    progress.clear();
    return kExitTrouble;
  }
  progress.clear();
  // An unreadable file outranks odd findings; deleted slots alone still count as nothing odd.
  if (findings.any_unreadable()) return kExitTrouble;
  if (findings.any_odd()) return kExitOdd;
  out << "nothing odd";
  if (findings.deleted_slots() != 0) out << " (deleted-record slots are listed above; they are not errors)";
  out << '\n';
  return kExitDone;
}

}  // namespace brax
