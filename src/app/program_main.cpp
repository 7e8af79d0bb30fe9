#include "app/program_main.h"

#include <cstdio>
#include <exception>

#include "common/printable_name.h"
#include "devices/printer_ports.h"
#include "terminal/curses_terminal.h"

namespace brax {

int run_program(const char* name, void (*body)(App&), std::vector<int> handed_on) {
  bool input_ended = false;
  try {
    CursesTerminal terminal;
    Toolbox toolbox(terminal);
    AppDevices devices;
    devices.clock = std::make_unique<SystemClock>();
    devices.programs = std::make_unique<ExecProgramStarter>(std::move(handed_on));
    devices.printers = make_system_printer_ports();
    App app(toolbox, std::move(devices));
    try {
      body(app);
    } catch (const TerminateRequested&) {
      app.files.close_all_files();
    }
    input_ended = terminal.input_ended();
  } catch (const std::exception& e) {
    // The terminal is already restored: the message lands on a clean screen.
    std::fprintf(stderr, "%s: %s\n", name, printable_name(e.what()).c_str());
    if (const int sig = terminating_signal()) die_of_signal(sig);
    return 1;
  }
  // Ended by a signal: files closed and terminal restored, die of it so the
  // shell sees why.
  if (const int sig = terminating_signal()) die_of_signal(sig);
  if (input_ended) {
    std::fprintf(stderr, "%s: end of input\n", name);
    return 1;
  }
  return 0;
}

}  // namespace brax
