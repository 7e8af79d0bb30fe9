#pragma once
// The cartridge load files PL1.LOD-PL29.LOD and RL1.LOD-RL91.LOD: 302-byte
// records; record 1 is the caliber header, records 2 and up one load each.
// Loads are never deleted, so there is no marker and no slot reuse.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record_file.h"
#include "common/record_layout.h"

namespace brax {

constexpr int kCartridgeLoadRecordLength = 302;
// Record 1 holds the caliber; the first load is record 2.
constexpr std::int32_t kCaliberHeaderRecord = 1;

namespace cartridge_field {
inline constexpr FieldSpec kDateLoaded{0, 8, FieldKind::kText, "date loaded"};
inline constexpr FieldSpec kTimesFired{8, 4, FieldKind::kInt32, "times fired"};
inline constexpr FieldSpec kTimesTrimmed{12, 4, FieldKind::kInt32, "times trimmed"};
inline constexpr FieldSpec kMaxCaseLength{16, 5, FieldKind::kText, "maximum case length"};
inline constexpr FieldSpec kNumberOfCases{21, 4, FieldKind::kText, "number of cases"};
inline constexpr FieldSpec kCasesCulled{25, 4, FieldKind::kInt32, "cases culled"};
// Zero bytes as Save Changes writes it.
inline constexpr FieldSpec kTrimShort{29, 4, FieldKind::kText, "short trim-to length", true};
inline constexpr FieldSpec kBulletMaker{33, 14, FieldKind::kText, "bullet maker"};
inline constexpr FieldSpec kBulletWeight{47, 5, FieldKind::kText, "bullet weight"};
inline constexpr FieldSpec kBulletType{52, 6, FieldKind::kText, "bullet type"};
inline constexpr FieldSpec kBrassMaker{58, 12, FieldKind::kText, "brass maker"};
inline constexpr FieldSpec kReserved1{70, 6, FieldKind::kReserved, "reserved"};
inline constexpr FieldSpec kBrassLot{76, 12, FieldKind::kText, "brass lot number"};
inline constexpr FieldSpec kPrimerLot{88, 9, FieldKind::kText, "primer lot number"};
inline constexpr FieldSpec kPowderLot{97, 12, FieldKind::kText, "powder lot number"};
inline constexpr FieldSpec kBulletLot{109, 12, FieldKind::kText, "bullet lot number"};
inline constexpr FieldSpec kMyLot{121, 12, FieldKind::kText, "lot number"};
inline constexpr FieldSpec kPowderMaker{133, 12, FieldKind::kText, "powder maker"};
inline constexpr FieldSpec kPowderType{145, 10, FieldKind::kText, "powder type"};
inline constexpr FieldSpec kCaliberName{155, 28, FieldKind::kText, "caliber name"};
inline constexpr FieldSpec kOverallLength{183, 6, FieldKind::kText, "overall length"};
inline constexpr FieldSpec kVelocity{189, 5, FieldKind::kText, "velocity"};
inline constexpr FieldSpec kChargeWeight{194, 5, FieldKind::kText, "charge weight"};
inline constexpr FieldSpec kPrimerMaker{199, 12, FieldKind::kText, "primer maker"};
inline constexpr FieldSpec kPrimerNumber{211, 8, FieldKind::kText, "primer number"};
inline constexpr FieldSpec kPrimerType{219, 10, FieldKind::kText, "primer type"};
inline constexpr FieldSpec kReserved2{229, 3, FieldKind::kReserved, "reserved"};
inline constexpr FieldSpec kTrimToLength{232, 5, FieldKind::kText, "trim-to length"};
inline constexpr FieldSpec kReserved3{237, 65, FieldKind::kReserved, "reserved"};
}  // namespace cartridge_field

inline constexpr std::array<FieldSpec, 29> kCartridgeLoadLayout{
    cartridge_field::kDateLoaded,    cartridge_field::kTimesFired,   cartridge_field::kTimesTrimmed,
    cartridge_field::kMaxCaseLength, cartridge_field::kNumberOfCases, cartridge_field::kCasesCulled,
    cartridge_field::kTrimShort,     cartridge_field::kBulletMaker,  cartridge_field::kBulletWeight,
    cartridge_field::kBulletType,    cartridge_field::kBrassMaker,   cartridge_field::kReserved1,
    cartridge_field::kBrassLot,      cartridge_field::kPrimerLot,    cartridge_field::kPowderLot,
    cartridge_field::kBulletLot,     cartridge_field::kMyLot,        cartridge_field::kPowderMaker,
    cartridge_field::kPowderType,    cartridge_field::kCaliberName,  cartridge_field::kOverallLength,
    cartridge_field::kVelocity,      cartridge_field::kChargeWeight, cartridge_field::kPrimerMaker,
    cartridge_field::kPrimerNumber,  cartridge_field::kPrimerType,   cartridge_field::kReserved2,
    cartridge_field::kTrimToLength,  cartridge_field::kReserved3,
};
static_assert(layout_is_valid(kCartridgeLoadLayout, kCartridgeLoadRecordLength));

// One load, or the caliber header: the same layout serves both. The buffer
// starts as zero bytes; writers set only the fields they own.
class CartridgeLoadRecord : public FixedRecord<kCartridgeLoadRecordLength> {
 public:
  std::string caliber_name() const { return text(cartridge_field::kCaliberName); }
  std::string max_case_length() const { return text(cartridge_field::kMaxCaseLength); }
  std::string trim_to_length() const { return text(cartridge_field::kTrimToLength); }
  std::string lot_number() const { return text(cartridge_field::kMyLot); }
};

// Record 1 of a caliber's load file: zero bytes but for the stored name and
// the two preset lengths, blank-padded.
CartridgeLoadRecord make_caliber_header(std::string_view caliber_name, std::string_view max_case_length,
                                        std::string_view trim_to_length);

// Whether record 1 is a caliber header as the program writes one: a caliber
// name that is not blank, the two lengths, text without control bytes (zero
// bytes only as the end of a field), and zero in every other byte. A file
// left under a load file's name by something else fails it.
bool is_caliber_header(const CartridgeLoadRecord& header);

// Whole records only, the header included.
std::int32_t count_cartridge_records(const RecordFile& file);
// Where a new load goes: file length / 302 + 1 (record 2 after a bare header).
std::int32_t next_cartridge_load_number(const RecordFile& file);
void read_cartridge_record(const RecordFile& file, std::int32_t number, CartridgeLoadRecord& record);
void write_cartridge_record(RecordFile& file, std::int32_t number, const CartridgeLoadRecord& record);

}  // namespace brax
