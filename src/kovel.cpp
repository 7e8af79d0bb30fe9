// The manual viewer.
#include <iostream>

#include "app/program_arguments.h"
#include "app/program_main.h"
#include "manual/manual.h"

int main(int argc, char** argv) {
  if (const auto status = brax::read_program_arguments(argc, argv, brax::kViewerProgramHelp, std::cout, std::cerr))
    return *status;
  return brax::run_program("kovel", brax::run_kovel);
}
