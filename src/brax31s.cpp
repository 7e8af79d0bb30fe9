// The main program: firearms, equipment, loads, costs and printouts.
#include <iostream>

#include "app/program_arguments.h"
#include "app/program_main.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  if (const auto status = brax::read_program_arguments(argc, argv, brax::kMainProgramHelp, std::cout, std::cerr))
    return *status;
  return brax::run_program("brax31s", brax::run_brax);
}
