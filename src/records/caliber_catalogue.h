#pragma once
// The caliber catalogue: every caliber a cartridge load can be filed under,
// with the name its load file stores and the two preset case lengths that
// new loads of it start with. A caliber's position names its load file
// (handgun n: PLn.LOD, rifle n: RLn.LOD), so rows are only ever appended.
// The user's own calibers follow the built-in ones: load files of a list
// numbered past its table, each naming its caliber in its header.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"
#include "records/cartridge_load_record.h"

namespace brax {

struct Caliber {
  std::string_view caption;          // as the caliber list shows it
  std::string_view stored_name;      // written into the load file; the load screens' title
  std::string_view max_case_length;  // inches, ".615" below one inch
  std::string_view trim_to_length;
};

// Stored names and lengths written in full even where they repeat the
// caption: the load files hold exactly these bytes.
inline constexpr std::array<Caliber, 29> kHandgunCalibers{{
    {"22 Remington Jet", "22 Remington Jet", "1.288", "1.283"},  // 1
    {"221 Remmington Fireball", "221 Remmington Fireball", "1.400", "1.395"},  // 2
    {"25 ACP", "25 A.C.P", ".615", ".610"},  // 3
    {"7mm T/CU", "7mm T/CU", "1.750", "1.740"},  // 4
    {"7mm BR", "7mm BR", "1.520", "1.510"},  // 5
    {"30 Luger", "30 Luger", ".850", ".845"},  // 6
    {"30 Mauser", "30 Mauser", ".990", ".985"},  // 7
    {"32 ACP", "32 A.C.P", ".680", ".672"},  // 8
    {"32 Smith & Wesson", "32 Smith & Wesson", ".605", ".600"},  // 9
    {"32 S&W Long", "32 Smith & Wesson Long", ".920", ".915"},  // 10
    {"32 H & R Mag", "32 H&R Mag", "1.075", "1.070"},  // 11
    {"9 M/M Luger", "9 M/M Luger", ".754", ".751"},  // 12
    {"357 Magnum", "357 Magnum", "1.290", "1.285"},  // 13
    {"380 Auto", "380 Auto", ".680", ".677"},  // 14
    {"38 Super Auto", "38 Super Auto", ".900", ".895"},  // 15
    {"38 Special", "38 Special", "1.155", "1.149"},  // 16
    {"38 Smith & Wesson", "38 Smith & Wesson", ".775", ".765"},  // 17
    {"357 Rem Maximum", "357 Remmington Maximum", "1.605", "1.600"},  // 18
    {"38/40 Winchester", "38/40 Winchester", "1.305", "1.300"},  // 19
    {"40 S&W", "40 S&W", ".850", ".847"},  // 20
    {"10mm Auto", "10mm Auto", ".992", ".989"},  // 21
    {"41 Magnum", "41 Magnum", "1.290", "1.285"},  // 22
    {"44 Special", "44 Special", "1.160", "1.152"},  // 23
    {"44 Remmington Mag", "44 Remmington Magnum", "1.285", "1.280"},  // 24
    {"44/40 Winchester", "44/40 Winchester", "1.305", "1.300"},  // 25
    {"45 ACP", "45 A.C.P", ".898", ".895"},  // 26
    {"45 Auto Rim", "45 Auto Rim", ".898", ".894"},  // 27
    {"45 Winchester Mag", "45 Winchester Magnum", "1.198", "1.193"},  // 28
    {"45 Colt", "45 Colt", "1.285", "1.280"},  // 29
}};

inline constexpr std::array<Caliber, 91> kRifleCalibers{{
    {"17 Remmington", "17 Remmington", "1.796", "1.786"},  // 1
    {"22 Hornet", "22 Hornet", "1.403", "1.393"},  // 2
    {"218 Bee", "218 Bee", "1.345", "1.335"},  // 3
    {"222 Remmington", "222 Remmington", "1.700", "1.690"},  // 4
    {"22 PPC", "22 PPC", "1.505", "1.495"},  // 5
    {"223 Remmington", "223 Remmington", "1.760", "1.750"},  // 6
    {"222 Rem Magnum", "222 Remmington Magnum", "1.850", "1.840"},  // 7
    {"225 Winchester", "225 Winchester", "1.930", "1.920"},  // 8
    {"224 Weatherby Mag", "224 Weatheby Magnum", "1.925", "1.915"},  // 9
    {"22/250", "22/250", "1.912", "1.902"},  // 10
    {"220 Swift", "220 Swift", "2.205", "2.195"},  // 11
    {"22 Savage Hi Power", "22 Savage Hi-Power", "2.050", "2.040"},  // 12
    {"6 mm PPC", "6mm PPC", "1.505", "1.495"},  // 13
    {"243 Winchester", "243 Winchester", "2.045", "2.035"},  // 14
    {"6 M/M Remmington", "6 M/M Remmington", "2.233", "2.223"},  // 15
    {"244 Remmington", "244 Remmington", "2.233", "2.223"},  // 16
    {"240 Wertherby Mag", "240 Weatherby Magnum", "2.500", "2.490"},  // 17
    {"25-06 Remmington", "25-06 Remmington", "2.494", "2.484"},  // 18
    {"25/20 Winchester", "25/20 Winchester", "1.330", "1.320"},  // 19
    {"256 Winchester", "256 Winchester", "1.281", "1.275"},  // 20
    {"250/3000 Savage", "250/3000 Savage", "1.912", "1.902"},  // 21
    {"257 Roberts", "257 Roberts", "2.233", "2.223"},  // 22
    {"257 Weatherby Mag", "257 Weatherby Magnum", "2.550", "2.540"},  // 23
    {"6.5 Japanese", "6.5 Japanise", "1.988", "1.978"},  // 24
    {"6.5 Italian", "6.5 Italian", "2.065", "2.055"},  // 25
    {"6.5 Mann Schoe", "6.5 Mann.-Schoe.", "2.110", "2.100"},  // 26
    {"6.5 Swedish", "6.5 Swedish", "2.160", "2.150"},  // 27
    {"6.5x55 Dainish Krag", "6.5 x 55 Danish Krag", "2.165", "2.155"},  // 28
    {"6.5 Remmington Mag", "6.5 Remmington Magnum", "2.170", "2.160"},  // 29
    {"264 Remmington Mag", "264 Remmington Magnum", "2.500", "2.490"},  // 30
    {"270 Winchester", "270 Winchester", "2.540", "2.530"},  // 31
    {"270 Weatherby Mag", "270 Weatherby Magnum", "2.550", "2.540"},  // 32
    {"7 MM Mauser", "7 MM Mauser", "2.235", "2.225"},  // 33
    {"284 Winchester", "284 Winchester", "2.170", "2.160"},  // 34
    {"280 Remmington (7mm Express)", "280 Remmington (7mm Express)", "2.540", "2.530"},  // 35
    {"7 MM-08 Remmington", "7 MM-08 Remmington", "2.035", "2.025"},  // 36
    {"7x61 MM Sharpe & Hart", "7x61 MM Sharpe & Hart", "2.402", "2.392"},  // 37
    {"7 MM Remmington Mag", "7 MM Remmington Magnum", "2.500", "2.490"},  // 38
    {"7 MM Weatherby Mag", "7 MM Weatherby Magnum", "2.550", "2.540"},  // 39
    {"7-30 Waters", "7-30 Waters", "2.040", "2.030"},  // 40
    {"7.35 Italian", "7.35 Italian", "2.010", "2.000"},  // 41
    {"30 M1 Carbine", "30 M-1 Carbine", "1.290", "1.280"},  // 42
    {"30 Remmington", "30 Remminton", "2.050", "2.040"},  // 43
    {"303 Savage", "303 Savage", "2.015", "2.010"},  // 44
    {"30/30 Winchester", "30/30 Winchester", "2.039", "2.029"},  // 45
    {"300 Savage", "300 Savage", "1.871", "1.865"},  // 46
    {"307 Winchester", "307 Winchester", "2.015", "2.005"},  // 47
    {"308 Winchester", "308 Winchester", "2.015", "2.005"},  // 48
    {"30/40 Krag", "30/40 Krag", "2.314", "2.304"},  // 49
    {"30/06 ", "30/06", "2.494", "2.484"},  // 50
    {"300 H&H Mag", "300 H&H Magnum", "2.850", "2.840"},  // 51
    {"300 Winchester Mag", "300 Winchester Magnum", "2.620", "2.610"},  // 52
    {"308 Norma Mag", "308 Norma Magnum", "2.560", "2.550"},  // 53
    {"300 Weatherby Mag", "300 Waetherby Magnum", "2.825", "2.815"},  // 54
    {"7.62x54 Russian Nagant", "7.62x54 Russian Nagant", "2.114", "2.105"},  // 55
    {"7.62x39 MM Russian", "7.62x39 MM Russian", "1.535", "1.525"},  // 56
    {"7.65 Argentine Mauser", "7.65 Argentine Mauser", "2.105", "2.100"},  // 57
    {"303 British", "303 British", "2.222", "2.212"},  // 58
    {"7.7 Japanise", "7.7 Japanise", "2.270", "2.260"},  // 59
    {"32/20 Winchester", "32/20 Winchester", "1.315", "1.305"},  // 60
    {"32/40 Winchester", "32/40 Winchester", "2.130", "2.120"},  // 61
    {"32 Remmington", "32 Remmington", "2.050", "2.045"},  // 62
    {"32 Winchester Spl", "32 Winchester Special", "2.040", "2.035"},  // 63
    {"8 MM Mauser", "8 MM Mauser", "2.240", "2.235"},  // 64
    {"8 MM Remmington Mag", "8 MM Remmington Magnum", "2.850", "2.840"},  // 65
    {"338 Winchester Mag", "338 Winchester Magnum", "2.500", "2.490"},  // 66
    {"340 Weatherby Mag", "340 Weatherby Magnum", "2.825", "2.815"},  // 67
    {"348 Winchester", "348 Winchester", "2.255", "2.245"},  // 68
    {"351 Winchester", "351 Winchester", "1.380", "1.376"},  // 69
    {"35 Remmington", "35 Remmington", "1.920", "1.910"},  // 70
    {"356 Winchester", "356 Winchester", "2.015", "2.005"},  // 71
    {"358 Winchester", "358 Winchester", "2.015", "2.005"},  // 72
    {"350 Remmington Mag", "350 Remmington Magnum", "2.170", "2.160"},  // 73
    {"35 Whelen", "35 Whelen", "2.494", "2.484"},  // 74
    {"358 Norma Mag", "358 Norma Magnum", "2.515", "2.505"},  // 75
    {"375 Winchester", "375 Winchester", "2.020", "2.010"},  // 76
    {"375 H&H Magnum", "375 H&H Magnum", "2.850", "2.840"},  // 77
    {"378 Weatherby Mag", "378 Weatherby Magnum", "2.913", "2.903"},  // 78
    {"38/55 Winchester", "38/55 Winchester", "2.128", "2.118"},  // 79
    {"38/40 Winchester", "38/40 Winchester", "1.305", "1.300"},  // 80
    {"416 Remmington Mag", "416 Remmington Magnum", "2.850", "2.840"},  // 81
    {"416 Rigby", "416 Rigby", "2.900", "2.890"},  // 82
    {"416 Weatherby Mag", "416 Weatherby Magnum", "2.903", "2.898"},  // 83
    {"401 Winchester", "401 Winchester", "1.500", "1.495"},  // 84
    {"44/40 Winchester", "44/40 Winchester", "1.305", "1.300"},  // 85
    {"44 Remmington Mag", "44 Remminton Mag (Rifle)", "1.285", "1.280"},  // 86
    {"444 Marlin", "444 Marlin", "2.225", "2.220"},  // 87
    {"45/70 Government", "45/70 Government", "2.105", "2.100"},  // 88
    {"458 Winchester", "458 Winchester Magnum", "2.500", "2.495"},  // 89
    {"460 Weatherby Mag", "460 Weatherby Magnum", "2.913", "2.903"},  // 90
    {"50/70 Government", "50/70 Government", "1.750", "1.740"},  // 91
}};

// The entry every list shows after its last caliber. It has no load file.
inline constexpr std::string_view kOtherCaliber = "Other Caliber";

// The highest load file number a list has room for: its file names keep
// eight characters before the dot, as every data file's do (PL999999.LOD).
inline constexpr int kLastCaliberFileNumber = 999'999;

struct CaliberList {
  std::span<const Caliber> calibers;
  std::string_view file_prefix;  // "PL" or "RL"
  int other_caliber_beeps;       // what choosing "Other Caliber" sounds like in the list for viewing
  int last_number = kLastCaliberFileNumber;
};

inline constexpr CaliberList kHandgunCaliberList{kHandgunCalibers, "PL", 2};
inline constexpr CaliberList kRifleCaliberList{kRifleCalibers, "RL", 1};
inline constexpr const CaliberList* kCaliberLists[] = {&kHandgunCaliberList, &kRifleCaliberList};

// Checked when the program is built: every text fits the field it is
// written to, and nothing is empty (a table given fewer rows than its size
// would leave empty rows at its end).
constexpr bool catalogue_fits(std::span<const Caliber> calibers) {
  for (const Caliber& c : calibers) {
    if (c.caption.empty() || c.stored_name.empty()) return false;
    if (c.stored_name.size() > static_cast<std::size_t>(cartridge_field::kCaliberName.width)) return false;
    if (c.max_case_length.empty() ||
        c.max_case_length.size() > static_cast<std::size_t>(cartridge_field::kMaxCaseLength.width))
      return false;
    if (c.trim_to_length.empty() ||
        c.trim_to_length.size() > static_cast<std::size_t>(cartridge_field::kTrimToLength.width))
      return false;
  }
  return true;
}
static_assert(catalogue_fits(kHandgunCalibers) && catalogue_fits(kRifleCalibers));

// "PL3.LOD" for handgun position 3; positions count from 1.
std::string caliber_load_file(const CaliberList& list, int position);
// Record 1 of the caliber's load file.
CartridgeLoadRecord caliber_header(const Caliber& caliber);

// Where a caliber of a list comes from.
enum class CaliberSource {
  kBuiltIn,  // a row of the table
  kUser,     // a load file past the table whose header names its caliber
  kForeign,  // a file under such a name without a caliber header: shown by its name, never written over
};

// One caliber as the lists, find, the export and the import see it.
struct ListedCaliber {
  CaliberSource source = CaliberSource::kBuiltIn;
  int number = 0;       // the number in its load file's name
  std::string file;     // "PL30.LOD"
  std::string caption;  // the list's item
  std::string name;     // the caliber name: the table's stored name, the header's, or a foreign file's name
  std::string max_case_length, trim_to_length;  // the preset lengths (none for a foreign file)
};

// Every caliber of `list` with the data folder `folder` ("." for the
// current directory): the built-in ones in table order, then the load files
// of the list numbered past them found in the folder, by number. A folder
// that cannot be listed has only the built-in ones.
std::vector<ListedCaliber> list_calibers(const CaliberList& list, const std::string& folder);

// The list box items: every caliber's caption, then "Other Caliber".
std::vector<std::string> caliber_list_items(std::span<const ListedCaliber> calibers);

// Whether two caliber names are the same to a user: case and the blanks
// around them do not count.
bool same_caliber_name(std::string_view a, std::string_view b);
// The caliber of `calibers` that `name` names: its caption, its caliber
// name or its file name, as same_caliber_name compares; the first such in
// list order, or nothing.
std::optional<ListedCaliber> caliber_named(std::span<const ListedCaliber> calibers, std::string_view name);

// A caliber found by name in either list.
struct FoundCaliber {
  const CaliberList* list;
  ListedCaliber caliber;
};
// Every caliber of the handgun and the rifle list (in that order) that
// `name` names in the folder. Some captions are in both lists ("38/40
// Winchester"); the caller decides what more than one means.
std::vector<FoundCaliber> find_calibers(const std::string& folder, std::string_view name);

// The load file number a new caliber of `list` takes: the first one past
// the table that nothing in the folder is named by; nothing when the list
// has no room left.
std::optional<int> free_caliber_number(const CaliberList& list, const std::string& folder);

// Makes a new caliber of the user's: a load file holding `header` as
// record 1 alone, at the first free number. The file is created only where
// no file of that name is (never written over, whatever comes there
// meanwhile). Nothing when the list has no room. A failed write raises its
// run-time error and leaves no file.
std::optional<ListedCaliber> add_user_caliber(const CaliberList& list, const std::string& folder,
                                              const CartridgeLoadRecord& header, FileIo& io = system_file_io());

// Whether `name` is the load file of a caliber of either list, built-in
// or the user's ("PL3.LOD", "RL92.LOD"): what reads and copies every one.
bool is_caliber_load_file(std::string_view name);

// The caliber name the load screens show for a load file: its header's;
// for a file numbered past a list's table whose header is no caliber
// header, the file's name.
std::string caliber_name_for(const CartridgeLoadRecord& header, std::string_view load_file);

}  // namespace brax
