#pragma once
// Ctrl+C, SIGTERM and SIGHUP during an export: held back while it runs and
// looked at between records and between writes, so a stop unwinds the
// export (its half-written folder removed, its progress line wiped) before
// the program dies of the signal as usual.
#include <signal.h>

namespace brax {

// Thrown by StopSignals::check when one of the signals came.
struct StopRequested {
  int signal;
};

class StopSignals {
 public:
  // Holds the signals back from here on.
  StopSignals();
  // Lets them through again: one that came is delivered then.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Throws StopRequested when one of the signals is waiting.
  void check() const;

 private:
  sigset_t held_{}, before_{};
};

}  // namespace brax
