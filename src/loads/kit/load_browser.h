#pragma once
// What the cartridge and the shotshell browsers share: the alert over a
// load file that did not exist before it was viewed, the load file they
// hold open while their sub-screens run, and the events of their two
// windows, which have the same buttons and differ only in a few keys.
#include <array>
#include <cstdint>
#include <functional>

#include "app/app.h"
#include "common/record_file.h"
#include "records/cartridge_load_record.h"
#include "loads/kit/load_window.h"
#include "records/find_lines.h"

namespace brax {

// The viewed file is empty (it was just created). True when the browse goes
// on (Esc); false when it ends ("Ok" removes the file, "Help" explains and
// keeps it).
bool empty_load_file_goes_on(App& app);

// The load file the browser holds, opened again for reading if a failed
// save or a printout left it closed.
RecordFile& browsed_load_file(App& app, int record_length);

// Save Changes: `write` puts the record into the load file opened for
// writing. False after a failed write, which was reported and left the
// file as it was. Either way the file is held open for reading afterwards.
bool save_browsed_load(App& app, int record_length, const std::function<void(RecordFile&)>& write);

// The keys in which the browsers differ: Enter moves on like Tab or beeps;
// Shift+Tab moves back or does nothing.
struct BrowseKeys {
  bool enter_moves;
  bool shift_tab_moves;
};

// The main window's buttons: "Next Record", "Previous Record", "Extended Data".
extern const std::array<LoadButton, 3> kBrowseButtons;

enum class BrowseStep : std::uint8_t {
  kShowAgain,     // Next or Previous changed the record number
  kExtendedData,  // the fields are to be carried to the extended window
  kLeave,         // Esc
};

// The main window's events, from edit field 1, until a button or Esc.
// Next and Previous change `number` and close the extended window left on
// screen behind (`extended_window`); the caller keeps the number in range.
// Ctrl+F lists the loads of `find` and a load chosen there becomes `number`
// as paging to it would.
BrowseStep run_browse_window(Toolbox& ui, int field_count, BrowseKeys keys, int extended_window,
                             const FindFile& find, std::int64_t& number);

// The extended window's buttons, on its bottom border: "Save Changes",
// "Print Load", "Range Notes", "^Back^", "Help", "Exit".
extern const std::array<LoadButton, 6> kExtendedViewButtons;

// kPreviewLoad: Alt+V, the load sheet shown before it prints.
enum class ExtendedStep : std::uint8_t { kEsc, kBack, kExit, kHelp, kSaveChanges, kPrintLoad, kPreviewLoad, kRangeNotes };

// The extended window's events until a button or Esc; `field` is where
// editing goes on and stays so between calls.
ExtendedStep wait_extended_step(Toolbox& ui, int field_count, BrowseKeys keys, int& field);

}  // namespace brax
