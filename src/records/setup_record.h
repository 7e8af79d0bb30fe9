#pragma once
// SETUP.INF: one 196-byte record holding the owner information that heads
// the printouts, the printer device and the serial line settings.
#include <array>
#include <span>
#include <string>

#include "common/record_file.h"
#include "common/record_layout.h"
#include "records/field_text.h"

namespace brax {

inline constexpr const char* kSetupFileName = "SETUP.INF";

// The record layout, the only place its offsets live. The reserved ranges
// are never read or written: a writer puts back the bytes it read.
namespace setup_fields {
inline constexpr FieldSpec kOwnerName{0, 35, FieldKind::kText, "owner name"};
inline constexpr FieldSpec kReservedAfterName{35, 40, FieldKind::kReserved, "reserved"};
inline constexpr FieldSpec kAddress{75, 40, FieldKind::kText, "address"};
inline constexpr FieldSpec kCity{115, 15, FieldKind::kText, "city"};
inline constexpr FieldSpec kState{130, 2, FieldKind::kText, "state"};
inline constexpr FieldSpec kZip{132, 10, FieldKind::kText, "zip code"};
inline constexpr FieldSpec kPhone{142, 12, FieldKind::kText, "phone number"};
inline constexpr FieldSpec kPrinterDevice{154, 15, FieldKind::kText, "printer device"};
inline constexpr FieldSpec kSerialPort{169, 5, FieldKind::kText, "serial port"};
inline constexpr FieldSpec kSerialBaud{174, 4, FieldKind::kText, "serial baud rate"};
inline constexpr FieldSpec kSerialParity{178, 1, FieldKind::kText, "serial parity"};
inline constexpr FieldSpec kSerialDataBits{179, 1, FieldKind::kText, "serial data bits"};
inline constexpr FieldSpec kSerialStopBits{180, 1, FieldKind::kText, "serial stop bits"};
inline constexpr FieldSpec kReservedAtEnd{181, 15, FieldKind::kReserved, "reserved"};

inline constexpr std::array kAll{kOwnerName, kReservedAfterName, kAddress,       kCity,
                                 kState,     kZip,              kPhone,         kPrinterDevice,
                                 kSerialPort, kSerialBaud,      kSerialParity,  kSerialDataBits,
                                 kSerialStopBits, kReservedAtEnd};
}  // namespace setup_fields

class SetupRecord : public FixedRecord<196> {};
static_assert(layout_is_valid(setup_fields::kAll, SetupRecord::kLength));

// Closes every open file, opens SETUP.INF for reading as `file_number` (a
// missing file is created empty where the folder allows it), reads record 1
// (missing bytes read as zero) and closes it.
// `origin` tells whether the file held the whole record (kStored) or not (kNew).
SetupRecord read_setup_record(FileTable& files, int file_number, RecordOrigin* origin = nullptr);
// The same for a caller that holds files of its own: only `file_number` is
// closed before and after.
SetupRecord read_setup_record_keeping_files(FileTable& files, int file_number);
// The record of SETUP.INF opened as `file`: record 1, missing bytes as zero.
SetupRecord read_setup_record(const RecordFile& file, RecordOrigin* origin = nullptr);
// Closes every open file, writes the whole record as record 1 and closes
// it. `written`: the fields the dialog sets (RecordFile::write).
void write_setup_record(FileTable& files, int file_number, const SetupRecord& record,
                        std::span<const FieldSpec> written);

// The printer device string the serial settings give: port, baud, ",",
// parity, ",", data bits, ",", stop bits, each at its stored width, cut to
// the device field's 15 characters.
std::string serial_device_string(const SetupRecord& record);

}  // namespace brax
