#include "app/save_or_report.h"

#include <algorithm>
#include <string>

#include "common/numbers.h"
#include "common/printable_name.h"

namespace brax {
namespace {

// "RIFLE.DAT: disk full", or the cause alone when nothing is named; the
// error's own words where it has them ("not a regular file: a FIFO").
std::string what_failed(const RuntimeError& error) {
  std::string text = printable_name(error.subject());
  if (!text.empty()) text += ": ";
  return text.append(error.detail().empty() ? std::string(runtime_error_cause(error.code())) : error.detail());
}

}  // namespace

bool save_or_report(App& app, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const RuntimeError& e) {
    show_write_failed(app, e);
    return false;
  }
}

bool save_or_report(App& app, const std::function<void()>& write, std::string_view note) {
  const bool saved = save_or_report(app, write);
  if (saved) app.ui.show_note(note);
  return saved;
}

std::string saved_note(const RecordFile& file, std::int32_t header_records) {
  return "Saved Rec#" + number_as_printed(file.last_written() - header_records) + "in " + file.name();
}

bool save_record_or_report(App& app, int number, const std::string& name, int record_length,
                           const std::function<void(RecordFile&)>& write, std::int32_t header_records) {
  std::string note;
  const bool saved = save_or_report(app, [&] {
    app.files.close_all_files();
    RecordFile& file = app.files.open(number, name, record_length);
    write(file);
    note = saved_note(file, header_records);
  });
  if (saved) app.ui.show_note(note);
  app.files.close_all_files();
  return saved;
}

void show_write_failed(App& app, const RuntimeError& error) {
  app.ui.beep();
  app.ui.show_alert(kPrintCenter,
                    "Could not save to " + what_failed(error) + "|" +
                        "The file is as it was; your entries are kept.",
                    9, 10, 12, 70, "OK");
}

void show_command_abandoned(App& app, const RuntimeError& error) {
  app.ui.beep();
  // The reason a device gave, when it gave one, beneath; the alert wraps it.
  std::string text = "Command stopped: " + what_failed(error);
  if (!error.detail().empty()) {
    std::string detail = error.detail();
    std::replace(detail.begin(), detail.end(), '|', '/');
    std::replace(detail.begin(), detail.end(), '\n', '|');
    text += "|" + detail;
  }
  app.ui.show_alert(kPrintCenter, text, 10, 10, 12, 70, "OK");
}

}  // namespace brax
