// The main program: firearms, equipment, loads, costs and printouts.
#include <cstdio>
#include <exception>

#include "app/app.h"
#include "devices/printer_ports.h"
#include "shell/shell.h"
#include "ui/curses_terminal.h"

int main() {
  using namespace brax;
  try {
    CursesTerminal terminal;
    Toolbox toolbox(terminal);
    AppDevices devices;
    devices.clock = std::make_unique<SystemClock>();
    devices.programs = std::make_unique<ExecProgramStarter>();
    devices.printers = make_system_printer_ports();
    App app(toolbox, std::move(devices));
    try {
      run_brax(app);
    } catch (const TerminateRequested&) {
      app.files.close_all_files();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brax31s: %s\n", e.what());
    return 1;
  }
  return 0;
}
