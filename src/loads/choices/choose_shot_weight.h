#pragma once
#include "app/app.h"

namespace brax {

// The shot weight list: a choice sets the program-wide shot weight label
// and ounces; Cancel leaves both as they were.
void choose_shot_weight(App& app);

}  // namespace brax
