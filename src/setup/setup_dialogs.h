#pragma once
// The dialogs that keep SETUP.INF: owner information (Options > General
// Setup), the printer port choice (Options > Printer setup) and the serial
// port settings reached from it.
#include "app/app.h"
#include "setup/setup_file.h"

namespace brax {

void edit_owner_information(App& app);
void choose_printer_port(App& app);
void edit_serial_settings(App& app);

}  // namespace brax
