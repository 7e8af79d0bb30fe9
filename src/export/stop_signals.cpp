/*
 * Blocks SIGINT, SIGTERM and SIGHUP for the object's lifetime and restores the saved mask
 * afterwards; check turns a pending one into StopRequested.
 */
#include "export/stop_signals.h"

#include <initializer_list>

namespace brax {

StopSignals::StopSignals() {
  sigemptyset(&held_);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held_, sig);
  sigprocmask(SIG_BLOCK, &held_, &before_);
}

StopSignals::~StopSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void StopSignals::check() const {
  sigset_t waiting;
  // An unreadable pending set reports no stop.
  if (sigpending(&waiting) != 0) return;
  for (const int sig : {SIGINT, SIGTERM, SIGHUP})
    if (sigismember(&held_, sig) && sigismember(&waiting, sig)) throw StopRequested{sig};
}

}  // namespace brax
