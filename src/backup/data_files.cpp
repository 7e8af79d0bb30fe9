/*
 * Maps a file name to the record layout it is read with, and lists a folder's data files. Fixed
 * names come from a seven-entry table, load files match a prefix plus one to four digits, and
 * range notes match any name ending in ".RNG". list_data_files runs each directory entry through
 * that same test and keeps regular files only, so the listing and the layout lookup always agree
 * on which files count.
 */
#include "backup/data_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

#include "common/runtime_error.h"
#include "records/equipment_page.h"
#include "records/firearm_record.h"
#include "records/cartridge_load_record.h"
#include "records/range_note_record.h"
#include "records/shotshell_load_record.h"
#include "records/setup_record.h"

namespace brax {

namespace {

// One layout serves all three firearm files (see kNamedFiles): no separate header, every record
// read with kFirearmLayout.
const DataFileLayout kFirearms{0, {}, kFirearmRecordLength, kFirearmLayout, "record"};

// Each equipment file keeps its own stretch of the page, item by item in
// the order of its screen; the rest of the page is kept as read.
namespace ef = equipment_field;
// Built at compile time: four fields per reloading item (make, model, serial number, cost), item
// after item, so the nth "make" here belongs to the nth item, and changed_fields numbers it that
// way.
constexpr auto kReloadingFields = [] {
  std::array<FieldSpec, 4 * ef::kReloadingItems.size()> fields{};
  std::size_t i = 0;
  for (const auto& item : ef::kReloadingItems)
    for (const FieldSpec& f : {item.make, item.model, item.serial_number, item.cost}) fields[i++] = f;
  return fields;
}();
// The same build for die sets, with model number and caliber where reloading items have model and
// serial number.
constexpr auto kDieSetFields = [] {
  std::array<FieldSpec, 4 * ef::kDieSets.size()> fields{};
  std::size_t i = 0;
  for (const auto& item : ef::kDieSets)
    for (const FieldSpec& f : {item.make, item.model_number, item.caliber, item.cost}) fields[i++] = f;
  return fields;
}();
// Other accessories hold only a description and a cost each, so the array is twice the item count.
constexpr auto kOtherAccessoryFields = [] {
  std::array<FieldSpec, 2 * ef::kOtherAccessories.size()> fields{};
  std::size_t i = 0;
  for (const auto& item : ef::kOtherAccessories)
    for (const FieldSpec& f : {item.description, item.cost}) fields[i++] = f;
  return fields;
}();
// All three equipment files have the same page length but list only their own fields; bytes of the
// page outside those fields show in a diff as "other bytes".
const DataFileLayout kReloadingEquipment{0, {}, kEquipmentPageLength, kReloadingFields, "page"};
const DataFileLayout kDieSets{0, {}, kEquipmentPageLength, kDieSetFields, "page"};
const DataFileLayout kOtherAccessories{0, {}, kEquipmentPageLength, kOtherAccessoryFields, "page"};
// The caliber header is record 1 in the load layout.
const DataFileLayout kCartridgeLoads{0, {}, kCartridgeLoadRecordLength, kCartridgeLoadLayout, "record"};
// Shotshell files alone have a header of its own length, read with the gauge header fields;
// diff_file then starts their ordinary records at 2.
const DataFileLayout kShotshellLoads{kGaugeHeaderLength, kGaugeHeaderLayout, kShotshellLoadRecordLength,
                                     kShotshellLoadLayout, "record"};
const DataFileLayout kRangeNotes{0, {}, kRangeNoteRecordLength, kRangeNoteLayout, "page"};
const DataFileLayout kSetup{0, {}, SetupRecord::kLength, setup_fields::kAll, "record"};

struct NamedFile {
  std::string_view name;
  const DataFileLayout* layout;
};
// Matched by exact, case-sensitive name, so "rifle.dat" matches none of these.
const std::array<NamedFile, 7> kNamedFiles{{
    {"HANDGUN.DAT", &kFirearms},
    {"RIFLE.DAT", &kFirearms},
    {"SHOTGUN.DAT", &kFirearms},
    {kReloadingEquipmentFile, &kReloadingEquipment},
    {kDieSetFile, &kDieSets},
    {kOtherAccessoriesFile, &kOtherAccessories},
    {kSetupFileName, &kSetup},
}};

// PL<n>.LOD, RL<n>.LOD, SG<n>.LOD.
bool is_load_file(std::string_view name, std::string_view prefix) {
  // Example: "PL12.LOD" with prefix "PL" leaves 8 - 2 - 4 = 4 characters, "12.L"... no: substr(2,
  // 2) gives "12". "PL.LOD" leaves an empty digit run and is refused.
  if (!name.starts_with(prefix) || !name.ends_with(".LOD")) return false;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
  // One to four digits only: "PL12345.LOD" and "PLx.LOD" are not data files.
  return !digits.empty() && digits.size() <= 4 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Fixed names are tried first, then load prefixes, then the ".RNG" suffix; the first match wins.
const DataFileLayout* data_file_layout(std::string_view name) {
  for (const NamedFile& f : kNamedFiles)
    if (f.name == name) return f.layout;
  if (is_load_file(name, "PL") || is_load_file(name, "RL")) return &kCartridgeLoads;
  if (is_load_file(name, "SG")) return &kShotshellLoads;
  // Range notes take their names from the user's lot numbers.
  if (name.size() > 4 && name.ends_with(".RNG") && name.find('/') == std::string_view::npos) return &kRangeNotes;
  return nullptr;
}

bool is_data_file(std::string_view name) { return data_file_layout(name) != nullptr; }

// An empty folder means the current one: path_in("", "SETUP") gives "./SETUP", and "data/" gets no
// second slash.
std::string path_in(const std::string& folder, std::string_view name) {
  std::string p = folder.empty() ? std::string(".") : folder;
  if (p.back() != '/') p += '/';
  p += name;
  return p;
}

std::vector<std::string> list_data_files(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) raise_errno(errno, folder);
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; only errno, cleared before each call,
  // tells them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!is_data_file(name)) continue;
    struct stat st {};
    // A link could name a file outside the folder: only plain files count.
    if (::lstat(path_in(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(name);
    // lstat may have set errno; cleared again so the next readdir's result is judged alone.
    errno = 0;
  }
  // Saved before closedir, which could change errno.
  const int err = errno;
  ::closedir(dir);
  if (err != 0) raise_errno(err, folder);
  // Sorted because readdir's order depends on the file system.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace brax
