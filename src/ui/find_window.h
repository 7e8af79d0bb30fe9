#pragma once
// The find window (Ctrl+F): a filter line over a list of one line per
// stored record of one or more files. Typing filters the list; Enter or a
// double click chooses the line in view, Esc chooses nothing. The files
// are opened for reading only and nothing is written.
#include <optional>
#include <span>
#include <string_view>

#include "records/find_lines.h"
#include "terminal/keys.h"
#include "ui/toolbox.h"

namespace brax {

constexpr int kKeyFind = kKeyCtrlA + ('f' - 'a');

// `heading` stands over the list's columns.
std::optional<FindHit> show_find_window(Toolbox& ui, std::span<const FindFile> files, std::string_view heading);

// A browser's find: the records of its one file; the record chosen, or
// nothing.
std::optional<std::int32_t> find_in_file(Toolbox& ui, const FindFile& file, std::string_view heading);

}  // namespace brax
