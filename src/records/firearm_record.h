#pragma once
// The firearm files HANDGUN.DAT, RIFLE.DAT and SHOTGUN.DAT: 220-byte
// records numbered from 1, no header. A deleted record stays in place with
// the marker make "DELETED RECORD" and is reused by the next new record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/money.h"
#include "common/record_file.h"
#include "common/record_layout.h"

namespace brax {

// The three firearm files, one per category.
inline constexpr const char* kHandgunFileName = "HANDGUN.DAT";
inline constexpr const char* kRifleFileName = "RIFLE.DAT";
inline constexpr const char* kShotgunFileName = "SHOTGUN.DAT";

constexpr int kFirearmRecordLength = 220;
constexpr std::string_view kDeletedRecordMarker = "DELETED RECORD";

namespace firearm_field {
inline constexpr FieldSpec kMake{0, 24, FieldKind::kText, "make"};
inline constexpr FieldSpec kModel{24, 20, FieldKind::kText, "model"};
inline constexpr FieldSpec kSerialNumber{44, 20, FieldKind::kText, "serial number"};
inline constexpr FieldSpec kCaliber{64, 20, FieldKind::kText, "caliber"};
inline constexpr FieldSpec kBarrelLength{84, 4, FieldKind::kText, "barrel length"};
inline constexpr FieldSpec kDatePurchased{88, 10, FieldKind::kText, "date purchased"};
inline constexpr FieldSpec kPurchasePrice{98, 8, FieldKind::kMoney, "purchase price"};
inline constexpr FieldSpec kAccessories{106, 23, FieldKind::kText, "accessories"};
inline constexpr FieldSpec kReserved1{129, 8, FieldKind::kReserved, "reserved"};
inline constexpr FieldSpec kReplacementCost{137, 8, FieldKind::kMoney, "replacement cost"};
inline constexpr FieldSpec kReserved2{145, 18, FieldKind::kReserved, "reserved"};
inline constexpr FieldSpec kNote{163, 57, FieldKind::kText, "note"};
}  // namespace firearm_field

inline constexpr std::array<FieldSpec, 12> kFirearmLayout{
    firearm_field::kMake,           firearm_field::kModel,         firearm_field::kSerialNumber,
    firearm_field::kCaliber,        firearm_field::kBarrelLength,  firearm_field::kDatePurchased,
    firearm_field::kPurchasePrice,  firearm_field::kAccessories,   firearm_field::kReserved1,
    firearm_field::kReplacementCost, firearm_field::kReserved2,    firearm_field::kNote,
};
static_assert(layout_is_valid(kFirearmLayout, kFirearmRecordLength));

// Text getters give the field as screens show it (trailing blanks removed,
// a field of zero bytes empty); raw_text() gives the stored bytes for
// printouts. Setters cut and blank-pad.
class FirearmRecord : public FixedRecord<kFirearmRecordLength> {
 public:
  std::string make() const { return text(firearm_field::kMake); }
  std::string model() const { return text(firearm_field::kModel); }
  std::string serial_number() const { return text(firearm_field::kSerialNumber); }
  std::string caliber() const { return text(firearm_field::kCaliber); }
  std::string barrel_length() const { return text(firearm_field::kBarrelLength); }
  std::string date_purchased() const { return text(firearm_field::kDatePurchased); }
  Money purchase_price() const { return money(firearm_field::kPurchasePrice); }
  std::string accessories() const { return text(firearm_field::kAccessories); }
  Money replacement_cost() const { return money(firearm_field::kReplacementCost); }
  std::string note() const { return text(firearm_field::kNote); }

  void set_make(std::string_view v) { set_text(firearm_field::kMake, v); }
  void set_model(std::string_view v) { set_text(firearm_field::kModel, v); }
  void set_serial_number(std::string_view v) { set_text(firearm_field::kSerialNumber, v); }
  void set_caliber(std::string_view v) { set_text(firearm_field::kCaliber, v); }
  void set_barrel_length(std::string_view v) { set_text(firearm_field::kBarrelLength, v); }
  void set_date_purchased(std::string_view v) { set_text(firearm_field::kDatePurchased, v); }
  void set_purchase_price(Money v) { set_money(firearm_field::kPurchasePrice, v); }
  void set_accessories(std::string_view v) { set_text(firearm_field::kAccessories, v); }
  void set_replacement_cost(Money v) { set_money(firearm_field::kReplacementCost, v); }
  void set_note(std::string_view v) { set_text(firearm_field::kNote, v); }

  // A free slot: the make, trailing blanks removed, is the marker.
  bool is_deleted() const;
  // Turns the buffer into a free slot: marker make, every other text
  // blank, both amounts 0; the reserved bytes stay as they are.
  void mark_deleted();
};

// Whole records only; a trailing partial record is not counted.
int32_t count_firearm_records(const RecordFile& file);
void read_firearm_record(const RecordFile& file, int32_t number, FirearmRecord& record);
void write_firearm_record(RecordFile& file, int32_t number, const FirearmRecord& record);

// The record number a new record takes: the first deleted record, else
// count + 1. `buffer` is left holding the last record read (record 1 of an
// empty file, which is all zero bytes), so a reused slot keeps its own
// reserved bytes and an appended record takes those of the last record.
int32_t find_firearm_slot(const RecordFile& file, FirearmRecord& buffer);

// Overwrites record `number` with the deleted marker, keeping its reserved bytes.
void delete_firearm_record(RecordFile& file, int32_t number);

}  // namespace brax
