#pragma once
// The file number the load screens open a caliber's or gauge's load file
// under (records/cartridge_load_record.h and shotshell_load_record.h keep
// its format).
namespace brax {

inline constexpr int kLoadFileNumber = 1;

}  // namespace brax
