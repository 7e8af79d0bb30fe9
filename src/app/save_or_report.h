#pragma once
// What a screen does when a file or device operation fails: a save keeps
// its window and what was typed, and says which file failed and why; any
// other command abandoned by a run-time error says so before the menu.
//
//   case kSave:
//     form.store(ui, record.bytes);
//     if (!save_or_report(app, [&] { write_firearm_record(app.files.get(kFile), number, record); })) break;
//     ... the record is on file ...
#include <functional>
#include <string>

#include "app/app.h"
#include "common/runtime_error.h"

namespace brax {

// Runs `write`. True when it finished; false when it raised a run-time
// error, after the alert naming the file and the cause (disk full,
// permission denied, I/O error). The record file layer has then left the
// file as it was, so the caller keeps its window open for another try.
bool save_or_report(App& app, const std::function<void()>& write);

// The same for a save that writes one record: every file closed, `name`
// opened for writing as file `number` at `record_length` and handed to
// `write`, every file closed again, saved or not. A screen that keeps its
// file open for reading opens it again afterwards.
bool save_record_or_report(App& app, int number, const std::string& name, int record_length,
                           const std::function<void(RecordFile&)>& write);

// The alert of a failed save.
void show_write_failed(App& app, const RuntimeError& error);
// The short alert of a command a run-time error abandoned.
void show_command_abandoned(App& app, const RuntimeError& error);

}  // namespace brax
