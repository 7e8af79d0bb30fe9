// The main program: firearms, equipment, loads, costs and printouts.
#include "app/program_main.h"
#include "shell/shell.h"

int main() { return brax::run_program("brax31s", brax::run_brax); }
