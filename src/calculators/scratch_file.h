#pragma once
// TEMP.DAT, the calculators' scratch file: the results lines as text lines
// ended by CR LF, written afresh on every calculation. Nothing reads it
// back; the alert is built in memory.
#include <string>
#include <vector>

#include "common/record_file.h"

namespace brax {

inline constexpr const char* kScratchFileName = "TEMP.DAT";

// Replaces `name` in the current directory with `lines`. The old file is
// removed first and the new one created exclusively, so a symbolic link
// there is removed, never followed, and a directory there is left alone.
// False when the file could not be written (read-only folder, full disk,
// a directory in the way).
// Goes through `io`, like the record files.
bool write_scratch_file(FileIo& io, const std::vector<std::string>& lines, const char* name = kScratchFileName);

}  // namespace brax
