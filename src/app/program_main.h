#pragma once
// What both programs' main() do: take the terminal, build the App with the
// machine's devices, run, and give the terminal back on every way out.
#include "app/app.h"

namespace brax {

int run_program(const char* name, void (*body)(App&));

}  // namespace brax
