#pragma once
// The range notes of a load: pages of five dated notes in the notes file of
// the load's key, reached from a browser's extended data window. Cartridge
// and shotshell loads share the window; a RangeNoteKind says what differs.
#include <string>

#include "app/app.h"

namespace brax {

struct RangeNoteKind {
  const char* empty_key_alert;  // when the tested value is empty
  const char* caption;          // before the value on row 1
  int button_state;
  int help_last_row;
  const char* help_intro;  // lines before the help both kinds share
};

// The notes of one load, as its browser hands them over.
struct RangeNoteKey {
  std::string tested;        // the value that must not be empty
  std::string key;           // the file's key (empty: no notes either)
  std::string shown;         // the value shown after the caption
  std::string further_text;  // printed at (1,41), if any
};

extern const RangeNoteKind kCartridgeRangeNotes;
extern const RangeNoteKind kShotshellRangeNotes;

// Runs the notes window until Back or Esc. The notes file stays open on
// its own file number, so the browser's load file is not touched.
void show_range_notes(App& app, const RangeNoteKind& kind, const RangeNoteKey& key);

}  // namespace brax
