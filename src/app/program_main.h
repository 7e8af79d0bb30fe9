#pragma once
// What both programs' main() do: take the terminal, build the App with the
// machine's devices, run, and give the terminal back on every way out.
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"

namespace brax {

// `color`: the colours already chosen, if any (App::color_choice).
// `handed_on`: descriptors the program passes to the one it starts in its
// place (the data folder's lock). `notice`: App::start_notice.
int run_program(const char* name, void (*body)(App&), std::optional<bool> color, std::vector<int> handed_on = {},
                std::string notice = {});

}  // namespace brax
