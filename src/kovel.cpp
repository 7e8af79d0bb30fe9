// The manual viewer.
#include <cstdio>
#include <exception>

#include "app/app.h"
#include "manual/manual.h"
#include "ui/curses_terminal.h"

int main() {
  using namespace brax;
  try {
    CursesTerminal terminal;
    Toolbox toolbox(terminal);
    AppDevices devices;
    devices.clock = std::make_unique<SystemClock>();
    devices.programs = std::make_unique<ExecProgramStarter>();
    App app(toolbox, std::move(devices));
    try {
      run_kovel(app);
    } catch (const TerminateRequested&) {
      app.files.close_all_files();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kovel: %s\n", e.what());
    return 1;
  }
  return 0;
}
