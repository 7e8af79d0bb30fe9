#pragma once
// A name from outside (a file name, a folder, a program read from /proc) as
// it may be printed on a terminal: control bytes cannot move the cursor,
// clear the screen, set the window title or start a line of their own.
#include <string>
#include <string_view>

namespace brax {

// `name` with every C0 and C1 control character, DEL and every byte that
// is not part of valid UTF-8 written as an escape (\n, \t, \r, else \ooo in
// octal: ESC is \033), and a backslash doubled so an escape cannot be
// forged. Everything else, Unicode letters included, stays as it is.
std::string printable_name(std::string_view name);

}  // namespace brax
