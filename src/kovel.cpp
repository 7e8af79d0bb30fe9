// The manual viewer.
#include <cstdlib>
#include <iostream>

#include "app/program_arguments.h"
#include "app/program_main.h"
#include "manual/manual.h"

// The viewer's entry point: arguments first, then the program run.
int main(int argc, char** argv) {
  brax::ProgramOptions options;
  // A status from the argument reader ends the program with it; NO_COLOR is passed as found, null
  // when unset.
  if (const auto status = brax::read_program_arguments(argc, argv, brax::kViewerProgramHelp, std::cout, std::cerr,
                                                       options, std::getenv("NO_COLOR")))
    return *status;
  // The colour choice settled by the arguments reaches the viewer.
  return brax::run_program("kovel", brax::run_kovel, options.color);
}
