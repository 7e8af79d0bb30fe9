#pragma once
// Entry of a new shotshell load for the gauge of the current load file: a
// main window and an extended data window, written as the next load of
// the file.
#include "app/app.h"

namespace brax {

// Runs from the gauge list once the gauge header is written; returns when
// the user leaves the entry.
void new_shotshell_load(App& app);
// The extended data window over the entry values, where the load is saved;
// sets the shotshell end flag when it ends the whole entry.
void new_shotshell_extended(App& app);

}  // namespace brax
