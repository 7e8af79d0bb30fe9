#pragma once
// The table of common bullet abbreviations, shown from the File menu and
// from the load screens' help.
#include <string>
#include <string_view>

#include "ui/toolbox.h"

namespace brax {

// The table's 16 lines of 74 characters.
const char* const* bullet_table_lines();
// The heading, an empty line and the table, as alert text.
std::string bullet_abbreviations_text();

// A load screen's help alert (box rows and columns as given, buttons "Ok"
// and "Bullet abbreviations"); the table's "Back" returns to the help.
void show_help_with_abbreviations(Toolbox& ui, std::string_view help, int row1, int col1, int row2, int col2);

}  // namespace brax
