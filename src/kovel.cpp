// The manual viewer.
#include "app/program_main.h"
#include "manual/manual.h"

int main() { return brax::run_program("kovel", brax::run_kovel); }
