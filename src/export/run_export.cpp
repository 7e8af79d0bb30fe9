#include "export/run_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "common/runtime_error.h"
#include "export/csv_writer.h"
#include "export/data_kinds.h"
#include "export/json_writer.h"
#include "export/output_file.h"

namespace brax {

namespace {

// The data folder must be a folder that can be listed.
bool data_folder_readable(const DataFolder& folder, std::ostream& err) {
  try {
    (void)folder.range_note_files();
    return true;
  } catch (const std::exception& e) {
    err << "brax-export: " << folder.path() << ": cannot be read (" << failure_cause(e) << ")\n";
    return false;
  }
}

// The export's folder: the default one is always new; one named by --out
// is made when missing and may exist (its files never do).
std::string make_export_folder(const ExportOptions& options) {
  const bool named = !options.out_dir.empty();
  const std::string dir = named ? options.out_dir : default_export_folder(std::time(nullptr));
  if (::mkdir(dir.c_str(), 0755) == 0) return dir;
  const int err = errno;
  struct stat st {};
  if (named && err == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dir;
  raise_errno(err, dir);
}

std::string in_folder(const std::string& dir, std::string_view name) {
  return dir.back() == '/' ? dir + std::string(name) : dir + "/" + std::string(name);
}

void write_table(ExportRun& run, const TableKind& kind, ExportFormat format, const std::string& dir,
                 std::ostream& out) {
  const std::string path = in_folder(dir, std::string(kind.name) + (format == ExportFormat::kCsv ? ".csv" : ".json"));
  OutputFile file(path);
  std::unique_ptr<TableWriter> writer;
  if (format == ExportFormat::kCsv)
    writer = std::make_unique<CsvWriter>(file);
  else
    writer = std::make_unique<JsonWriter>(file, kind.name);
  writer->begin(kind.columns());
  kind.write_rows(run, *writer);
  writer->finish();
  file.close();
  run.progress.clear();
  out << "wrote " << path << " (" << writer->rows() << (writer->rows() == 1 ? " row)\n" : " rows)\n");
}

void write_setup(ExportRun& run, const std::string& dir, std::ostream& out) {
  const std::string path = in_folder(dir, std::string(kSetupKind) + ".json");
  OutputFile file(path);
  write_json_object(file, kSetupKind, setup_columns(), setup_cells(run));
  file.close();
  out << "wrote " << path << '\n';
}

}  // namespace

std::string default_export_folder(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "brax-export-%Y%m%d-%H%M%S", &local);
  return name;
}

int run_export(const ExportOptions& options, std::ostream& out, std::ostream& err, bool on_terminal) {
  const DataFolder folder(options.data_folder);
  if (!data_folder_readable(folder, err)) return kExitTrouble;
  Progress progress(err, on_terminal);
  Findings findings(err, &progress);
  ExportRun run{folder, progress, findings};
  try {
    const std::string dir = make_export_folder(options);
    for (const TableKind& kind : kTableKinds) write_table(run, kind, options.format, dir, out);
    write_setup(run, dir, out);
  } catch (const RuntimeError& e) {
    progress.clear();
    err << "brax-export: " << e.subject() << ": " << runtime_error_cause(e.code()) << "; export not finished\n";
    return kExitTrouble;
  }
  if (findings.any_unreadable()) {
    err << "brax-export: some data files could not be read (above); everything else was exported\n";
    return kExitTrouble;
  }
  return kExitDone;
}

int run_check(const std::string& data_folder, std::ostream& out, std::ostream& err, bool on_terminal) {
  const DataFolder folder(data_folder);
  if (!data_folder_readable(folder, err)) return kExitTrouble;
  Progress progress(err, on_terminal);
  Findings findings(out, &progress);
  ExportRun run{folder, progress, findings};
  for (const TableKind& kind : kTableKinds) kind.check_files(run);
  check_setup_file(run);
  progress.clear();
  if (findings.any_unreadable()) return kExitTrouble;
  if (findings.any_odd()) return kExitOdd;
  out << "nothing odd";
  if (findings.deleted_slots() != 0) out << " (deleted-record slots are listed above; they are not errors)";
  out << '\n';
  return kExitDone;
}

}  // namespace brax
