#pragma once
// What the cartridge and the shotshell browsers share: the alert over a
// load file that did not exist before it was viewed, and the load file
// they hold open on its file number while their sub-screens run.
#include "app/app.h"
#include "common/record_file.h"
#include "loads/cartridge_load_record.h"

namespace brax {

// The viewed file is empty (it was just created). True when the browse goes
// on (Esc); false when it ends ("Ok" removes the file, "Help" explains and
// keeps it).
bool empty_load_file_goes_on(App& app);

// The load file the browser holds, opened again for reading if a failed
// save or a printout left it closed.
RecordFile& browsed_load_file(App& app, int record_length);

// Closes the browser's file however the browse ends.
struct CloseLoadFileOnExit {
  App& app;
  ~CloseLoadFileOnExit() { app.files.close(kLoadFileNumber); }
};

}  // namespace brax
