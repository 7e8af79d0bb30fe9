#pragma once
// The table of common bullet abbreviations, shown from the File menu and
// from the load screens' help.
#include <string>

namespace brax {

// The table's 16 lines of 74 characters.
const char* const* bullet_table_lines();
// The heading, an empty line and the table, as alert text.
std::string bullet_abbreviations_text();

}  // namespace brax
