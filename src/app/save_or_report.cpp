/*
 * Turns a run-time error from a save or command into an alert. Both alerts name the file and cause
 * through what_failed. save_record_or_report wraps save_or_report, closing every file before and
 * after the write.
 */
#include "app/save_or_report.h"

#include <string>

#include "common/printable_name.h"

namespace brax {
namespace {

// "RIFLE.DAT: disk full", or the cause alone when nothing is named; the
// error's own words where it has them ("not a regular file: a FIFO").
std::string what_failed(const RuntimeError& error) {
  // Example: subject RIFLE.DAT and no detail give "RIFLE.DAT: " then the code's cause; an empty
  // subject gives the cause alone.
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

bool save_record_or_report(App& app, int number, const std::string& name, int record_length,
                           const std::function<void(RecordFile&)>& write) {
  const bool saved = save_or_report(app, [&] {
    app.files.close_all_files();
    write(app.files.open(number, name, record_length));
  });
  // Outside the try, so files close whether the open, the write or neither raised.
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
  app.ui.show_alert(kPrintCenter, "Command stopped: " + what_failed(error), 10, 10, 12, 70, "OK");
}

}  // namespace brax
