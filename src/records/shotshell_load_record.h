#pragma once
// The shotshell load files SG1.LOD-SG6.LOD: a 24-byte gauge header, read and
// written as record 1 at record length 24, and loads of 259 bytes addressed
// at record length 259, the first load being record 2. Bytes 24-258 of the
// file belong to neither and are never touched. Loads are never deleted.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record_file.h"
#include "common/record_layout.h"

namespace brax {

constexpr int kGaugeHeaderLength = 24;
constexpr int kShotshellLoadRecordLength = 259;
// The header is record 1 at length 24; loads start at record 2 at length 259.
constexpr std::int32_t kGaugeHeaderRecord = 1;
constexpr std::int32_t kFirstShotshellLoad = 2;

namespace gauge_header_field {
inline constexpr FieldSpec kTitle{0, 24, FieldKind::kText, "gauge title"};
}  // namespace gauge_header_field

inline constexpr std::array<FieldSpec, 1> kGaugeHeaderLayout{gauge_header_field::kTitle};
static_assert(layout_is_valid(kGaugeHeaderLayout, kGaugeHeaderLength));

namespace shotshell_field {
inline constexpr FieldSpec kDateLoaded{0, 8, FieldKind::kText, "date loaded"};
inline constexpr FieldSpec kLoadNumber{8, 8, FieldKind::kText, "load number"};
inline constexpr FieldSpec kWeaponPatterned{16, 24, FieldKind::kText, "weapon patterned"};
inline constexpr FieldSpec kChoke{40, 10, FieldKind::kText, "choke"};
inline constexpr FieldSpec kPattern{50, 4, FieldKind::kText, "pattern"};
inline constexpr FieldSpec kPrimerMaker{54, 12, FieldKind::kText, "primer maker"};
inline constexpr FieldSpec kPrimerNumber{66, 6, FieldKind::kText, "primer number"};
inline constexpr FieldSpec kShotMaker{72, 12, FieldKind::kText, "shot maker"};
inline constexpr FieldSpec kShotSize{84, 6, FieldKind::kText, "shot size"};
inline constexpr FieldSpec kShotWeight{90, 6, FieldKind::kText, "shot weight"};
inline constexpr FieldSpec kWad{96, 15, FieldKind::kText, "wad"};
inline constexpr FieldSpec kPowderMaker{111, 12, FieldKind::kText, "powder maker"};
inline constexpr FieldSpec kPowderType{123, 12, FieldKind::kText, "powder type"};
inline constexpr FieldSpec kChargeWeight{135, 6, FieldKind::kText, "charge weight"};
inline constexpr FieldSpec kHull{141, 12, FieldKind::kText, "hull"};
inline constexpr FieldSpec kBushingNumber{153, 6, FieldKind::kText, "bushing number"};
inline constexpr FieldSpec kVelocity{159, 5, FieldKind::kText, "velocity"};
inline constexpr FieldSpec kDramEquivalent{164, 6, FieldKind::kText, "dram equivalent"};
inline constexpr FieldSpec kRemarks{170, 65, FieldKind::kText, "remarks"};
// Written (blanks by new-load entry, zero bytes by Save Changes), never read.
inline constexpr FieldSpec kNotUsed{235, 24, FieldKind::kText, "not used", true};
}  // namespace shotshell_field

inline constexpr std::array<FieldSpec, 20> kShotshellLoadLayout{
    shotshell_field::kDateLoaded,    shotshell_field::kLoadNumber,    shotshell_field::kWeaponPatterned,
    shotshell_field::kChoke,         shotshell_field::kPattern,       shotshell_field::kPrimerMaker,
    shotshell_field::kPrimerNumber,  shotshell_field::kShotMaker,     shotshell_field::kShotSize,
    shotshell_field::kShotWeight,    shotshell_field::kWad,           shotshell_field::kPowderMaker,
    shotshell_field::kPowderType,    shotshell_field::kChargeWeight,  shotshell_field::kHull,
    shotshell_field::kBushingNumber, shotshell_field::kVelocity,      shotshell_field::kDramEquivalent,
    shotshell_field::kRemarks,       shotshell_field::kNotUsed,
};
static_assert(layout_is_valid(kShotshellLoadLayout, kShotshellLoadRecordLength));

// Record 1 of a gauge's load file at record length 24.
class GaugeHeaderRecord : public FixedRecord<kGaugeHeaderLength> {
 public:
  // As the screens show it: cut at the first zero byte, trailing blanks gone.
  std::string title() const { return text(gauge_header_field::kTitle); }
};

// One load. The buffer starts as zero bytes; writers set the fields they own.
class ShotshellLoadRecord : public FixedRecord<kShotshellLoadRecordLength> {
 public:
  std::string load_number() const { return text(shotshell_field::kLoadNumber); }
};

// The stored title, blank-padded to 24 bytes (and cut there).
GaugeHeaderRecord make_gauge_header(std::string_view stored_title);

// Both take the load file opened with record length 24.
void read_gauge_header(const RecordFile& file, GaugeHeaderRecord& header);
void write_gauge_header(RecordFile& file, const GaugeHeaderRecord& header);

// The rest take the load file opened with record length 259.
// Records for browsing, the header's slot included: the file length / 259
// rounded to the nearest whole number, so a header-only file counts 0 and a
// last record short by less than half still counts.
std::int32_t count_shotshell_records(const RecordFile& file);
// Where a new load goes: file length / 259 rounded down, plus 1, at least 2.
std::int32_t next_shotshell_load_number(const RecordFile& file);
void read_shotshell_record(const RecordFile& file, std::int32_t number, ShotshellLoadRecord& record);
// Records below 2 would overwrite the header and the bytes after it.
void write_shotshell_record(RecordFile& file, std::int32_t number, const ShotshellLoadRecord& record);

}  // namespace brax
