#pragma once
// The firearm browser's "Print": the current record of the current firearm
// file on one page, read from the file (not from the screen).
#include "app/app.h"

namespace brax {

void print_firearm_record(App& app);

}  // namespace brax
