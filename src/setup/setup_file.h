#pragma once
// The open-file number the setup dialogs and the printouts read and write
// SETUP.INF on (records/setup_record.h keeps its format).
#include "records/setup_record.h"

namespace brax {

inline constexpr int kSetupFileNumber = 6;

}  // namespace brax
