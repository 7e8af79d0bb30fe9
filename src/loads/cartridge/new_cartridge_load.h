#pragma once
// Entry of new cartridge loads for the caliber of the current load file:
// a main window and an extended data window, appended to the file.
#include "app/app.h"

namespace brax {

// Runs from the caliber list once the caliber header is written; returns
// when the user leaves the entry.
void new_cartridge_load(App& app);
// The extended data window over the entry values; sets the entry end flag
// when it ends the whole entry.
void new_cartridge_extended(App& app);

// The entry screens' help, with the way to the bullet abbreviations.
void show_new_load_help(Toolbox& ui);

}  // namespace brax
