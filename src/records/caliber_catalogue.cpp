/*
 * Builds the caliber lists offered for loads. Each CaliberList contributes its built-in table,
 * numbered from 1 with load files named prefix plus number plus ".LOD", followed by user calibers
 * whose load files in the folder are numbered past the table up to last_number. file_number and
 * numbered_names decide which file names count. read_user_caliber reads a file's header record for
 * its name and lengths, and falls back to the file name when it cannot. Name lookups ignore case
 * and outer blanks, and add_user_caliber claims the lowest free number by creating its file
 * exclusively before writing the header.
 */
#include "records/caliber_catalogue.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>

#include "common/runtime_error.h"

namespace brax {
namespace {

std::string path_in(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return (std::filesystem::path(folder) / name).string();
}

// The number in the name of a load file of `list`: "PL30.LOD" gives 30.
// Names this program never makes (a leading zero, lower case, a number
// past the list's room) give nothing.
std::optional<int> file_number(const CaliberList& list, std::string_view name) {
  // With prefix "PL" and a last_number of 99, "PL30.LOD" gives 30, while "PL030.LOD", "pl30.LOD"
  // and "PL100.LOD" give nothing. The digit-count check also keeps the number from overflowing an
  // int.
  constexpr std::string_view kExtension = ".LOD";
  if (!name.starts_with(list.file_prefix) || !name.ends_with(kExtension)) return std::nullopt;
  const std::string_view digits =
      name.substr(list.file_prefix.size(), name.size() - list.file_prefix.size() - kExtension.size());
  const std::size_t most_digits = std::to_string(list.last_number).size();
  if (digits.empty() || digits.size() > most_digits || digits.front() == '0') return std::nullopt;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number > list.last_number) return std::nullopt;
  return number;
}

// The same for a load file numbered past the list's table.
std::optional<int> user_file_number(const CaliberList& list, std::string_view name) {
  const std::optional<int> number = file_number(list, name);
  // With a table of 29 calibers, "PL29.LOD" belongs to the table and gives nothing, while
  // "PL30.LOD" gives 30.
  if (!number || *number <= static_cast<int>(list.calibers.size())) return std::nullopt;
  return number;
}

// Every name in the folder that is a load file number of `list` past its
// table, whatever it is (a folder or a dangling link takes its number too).
std::map<int, std::string> numbered_names(const CaliberList& list, const std::string& folder) {
  std::map<int, std::string> names;
  std::error_code ec;
  // A folder that cannot be read leaves the map empty, and an error partway through stops the walk
  // with what was gathered. The map keeps numbers in ascending order.
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (const auto number = user_file_number(list, name)) names.emplace(*number, name);
  }
  return names;
}

// A user's caliber as its file says, or the file by its name when its
// header is no caliber header (too short, unreadable, something else's).
ListedCaliber read_user_caliber(const std::string& folder, int number, const std::string& name) {
  ListedCaliber c;
  c.source = CaliberSource::kForeign;
  c.number = number;
  c.file = c.caption = c.name = name;
  try {
    const RecordFile file(path_in(folder, name), kCartridgeLoadRecordLength, FileAccess::kRead);
    // A file shorter than one record has no header to read, so it stays listed by its file name.
    if (file.length_in_bytes() < kCartridgeLoadRecordLength) return c;
    CartridgeLoadRecord header;
    read_cartridge_record(file, kCaliberHeaderRecord, header);
    if (!is_caliber_header(header)) return c;
    c.source = CaliberSource::kUser;
    c.caption = c.name = header.caliber_name();
    c.max_case_length = header.max_case_length();
    c.trim_to_length = header.trim_to_length();
  } catch (const RuntimeError&) {
    // Listed by its name: browsing it says what is wrong.
  }
  return c;
}

// Drops blanks only, not tabs: "  .308 Win " gives ".308 Win", and an all-blank name gives an
// empty view.
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool same_caliber_name(std::string_view a, std::string_view b) {
  a = trimmed(a);
  b = trimmed(b);
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

namespace {

// A name may match the caption, the stored name or the load file name, so "pl30.lod" finds a user
// caliber by its file.
bool is_named(const ListedCaliber& c, std::string_view name) {
  return same_caliber_name(c.caption, name) || same_caliber_name(c.name, name) || same_caliber_name(c.file, name);
}

}  // namespace

// Position 30 with prefix "PL" gives "PL30.LOD", with no leading zero, which is the only form
// file_number accepts.
std::string caliber_load_file(const CaliberList& list, int position) {
  return std::string(list.file_prefix) + std::to_string(position) + ".LOD";
}

CartridgeLoadRecord caliber_header(const Caliber& caliber) {
  return make_caliber_header(caliber.stored_name, caliber.max_case_length, caliber.trim_to_length);
}

std::vector<ListedCaliber> list_calibers(const CaliberList& list, const std::string& folder) {
  std::vector<ListedCaliber> calibers;
  for (std::size_t i = 0; i < list.calibers.size(); ++i) {
    const Caliber& c = list.calibers[i];
    const int number = static_cast<int>(i) + 1;
    calibers.push_back({.source = CaliberSource::kBuiltIn,
                        .number = number,
                        .file = caliber_load_file(list, number),
                        .caption = std::string(c.caption),
                        .name = std::string(c.stored_name),
                        .max_case_length = std::string(c.max_case_length),
                        .trim_to_length = std::string(c.trim_to_length)});
  }
  // Only regular files are listed, with links followed. A folder or a dangling link still takes
  // its number in numbered_names but is left out here, and a failed check counts as not regular.
  std::error_code ec;
  for (const auto& [number, name] : numbered_names(list, folder))
    if (std::filesystem::is_regular_file(path_in(folder, name), ec))
      calibers.push_back(read_user_caliber(folder, number, name));
  return calibers;
}

std::vector<std::string> caliber_list_items(std::span<const ListedCaliber> calibers) {
  std::vector<std::string> items;
  items.reserve(calibers.size() + 1);
  for (const ListedCaliber& c : calibers) items.push_back(c.caption);
  // kOtherCaliber always comes last, so item index calibers.size() stands for it.
  items.emplace_back(kOtherCaliber);
  return items;
}

// Returns the first match in list order, with built-in entries before user ones.
std::optional<ListedCaliber> caliber_named(std::span<const ListedCaliber> calibers, std::string_view name) {
  for (const ListedCaliber& c : calibers)
    if (is_named(c, name)) return c;
  return std::nullopt;
}

// Searches every list in kCaliberLists, so one name can be found in several lists. Each list is
// built afresh from the folder.
std::vector<FoundCaliber> find_calibers(const std::string& folder, std::string_view name) {
  std::vector<FoundCaliber> found;
  for (const CaliberList* list : kCaliberLists)
    for (ListedCaliber& c : list_calibers(*list, folder))
      if (is_named(c, name)) found.push_back({list, std::move(c)});
  return found;
}

// Gives the lowest number past the table that no name in the folder holds, or nothing once every
// number up to last_number is held.
std::optional<int> free_caliber_number(const CaliberList& list, const std::string& folder) {
  const std::map<int, std::string> taken = numbered_names(list, folder);
  for (int n = static_cast<int>(list.calibers.size()) + 1; n <= list.last_number; ++n)
    if (!taken.contains(n)) return n;
  return std::nullopt;
}

std::optional<ListedCaliber> add_user_caliber(const CaliberList& list, const std::string& folder,
                                              const CartridgeLoadRecord& header, FileIo& io) {
  const std::map<int, std::string> taken = numbered_names(list, folder);
  for (int n = static_cast<int>(list.calibers.size()) + 1; n <= list.last_number; ++n) {
    if (taken.contains(n)) continue;
    const std::string name = caliber_load_file(list, n);
    const std::string path = path_in(folder, name);
    // Made here, so the file written below is this one and no other's.
    const int fd = io.open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Any failure other than EEXIST goes to raise_errno with the file's name.
    if (fd < 0) {
      if (errno == EEXIST) continue;  // there all the same (came meanwhile, or unlisted): the next number
      raise_errno(errno, name);
    }
    ::close(fd);
    try {
      RecordFile file(path, kCartridgeLoadRecordLength, FileAccess::kReadWrite, io);
      write_cartridge_record(file, kCaliberHeaderRecord, header);
    } catch (const RuntimeError&) {
      // Removes the half-made file, so its number is free again, before the error goes on.
      io.unlink(path.c_str());
      throw;
    }
    // Reads the header back, so the entry carries the name and lengths as stored.
    return read_user_caliber(folder, n, name);
  }
  return std::nullopt;
}

// True for built-in and user numbers alike, in any list.
bool is_caliber_load_file(std::string_view name) {
  return std::ranges::any_of(kCaliberLists, [&](const CaliberList* list) { return file_number(*list, name).has_value(); });
}

// A valid header gives its caliber name. A user-numbered file without one gives its file name, as
// read_user_caliber lists it, and any other file still falls back to the header's name.
std::string caliber_name_for(const CartridgeLoadRecord& header, std::string_view load_file) {
  if (is_caliber_header(header)) return header.caliber_name();
  for (const CaliberList* list : kCaliberLists)
    if (user_file_number(*list, load_file)) return std::string(load_file);
  return header.caliber_name();
}

}  // namespace brax
