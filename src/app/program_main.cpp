#include "app/program_main.h"

#include <cstdio>
#include <exception>

#include "devices/printer_ports.h"
#include "ui/curses_terminal.h"

namespace brax {

int run_program(const char* name, void (*body)(App&)) {
  try {
    CursesTerminal terminal;
    Toolbox toolbox(terminal);
    AppDevices devices;
    devices.clock = std::make_unique<SystemClock>();
    devices.programs = std::make_unique<ExecProgramStarter>();
    devices.printers = make_system_printer_ports();
    App app(toolbox, std::move(devices));
    try {
      body(app);
    } catch (const TerminateRequested&) {
      app.files.close_all_files();
    }
  } catch (const std::exception& e) {
    // The terminal is already restored: the message lands on a clean screen.
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
  return 0;
}

}  // namespace brax
