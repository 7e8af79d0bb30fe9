// The main program: firearms, equipment, loads, costs and printouts.
#include <cstdlib>
#include <iostream>

#include "common/folder_lock.h"
#include "app/program_arguments.h"
#include "app/program_main.h"
#include "shell/automatic_backup.h"

int main(int argc, char** argv) {
  brax::ProgramOptions options;
  if (const auto status = brax::read_program_arguments(argc, argv, brax::kMainProgramHelp, std::cout, std::cerr,
                                                       options, std::getenv("NO_COLOR")))
    return *status;
  // Before the terminal is touched: a second main program on this folder
  // would overwrite the first one's records.
  const brax::FolderLock lock = brax::lock_data_folder("brax31s");
  if (lock.refused()) return 1;
  // A folder that cannot be locked is said on the screen, after the sign-on.
  return brax::run_program("brax31s", brax::run_brax_with_backups, options.color, lock.handed_on(),
                           lock.notice_text());
}
