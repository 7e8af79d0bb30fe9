#pragma once
// What a screen does when a file or device operation fails: a save keeps
// its window and what was typed, and says which file failed and why; any
// other command abandoned by a run-time error says so before the menu.
//
//   case kSave:
//     form.store(ui, record.bytes);
//     if (!save_or_report(app, [&] { write_firearm_record(app.files.get(kFile), number, record); })) break;
//     ... the record is on file ...
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "common/runtime_error.h"

namespace brax {

// Runs `write`. True when it finished; false when it raised a run-time
// error, after the alert naming the file and the cause (disk full,
// permission denied, I/O error). The record file layer has then left the
// file as it was, so the caller keeps its window open for another try.
bool save_or_report(App& app, const std::function<void()>& write);
// The same, and saved, `note` says what was written until the next key.
bool save_or_report(App& app, const std::function<void()>& write, std::string_view note);

// The same for a save that writes one record: every file closed, `name`
// opened for writing as file `number` at `record_length` and handed to
// `write`, every file closed again, saved or not. A screen that keeps its
// file open for reading opens it again afterwards.
// Saved, it says so in a note ("Saved Rec# 4 in RIFLE.DAT") until the next
// key, numbered as the screens number it: `header_records` records at the
// start of the file (a load file's caliber header) are not counted.
bool save_record_or_report(App& app, int number, const std::string& name, int record_length,
                           const std::function<void(RecordFile&)>& write, std::int32_t header_records = 0);

// The note of a save: which record of which file was written last.
std::string saved_note(const RecordFile& file, std::int32_t header_records = 0);

// The alert of a failed save.
void show_write_failed(App& app, const RuntimeError& error);
// The short alert of a command a run-time error abandoned.
void show_command_abandoned(App& app, const RuntimeError& error);

}  // namespace brax
