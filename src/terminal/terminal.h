#pragma once
// What the toolbox needs of a terminal: show a frame, deliver input, beep.
#include <chrono>
#include <optional>

#include "terminal/keys.h"
#include "terminal/screen.h"

namespace brax {

struct CursorPlace {
  int row = 0, col = 0;  // 0: hidden
  bool operator==(const CursorPlace&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Makes the terminal show `frame`; only changed cells need to be sent.
  virtual void present(const Grid& frame, CursorPlace cursor) = 0;
  // Blocks until the next key or mouse action; never spins.
  virtual InputEvent wait_event() = 0;
  // The same, but for at most `limit`: nothing when the time ran out
  // without input. Blocks like wait_event; never spins.
  virtual std::optional<InputEvent> wait_event_for(std::chrono::milliseconds limit) = 0;
  virtual void beep() = 0;
  // Whether an underlined cell shows its underline in the colours in use
  // (the Linux console cannot underline coloured text). Where it does not,
  // the toolbox marks access letters by colour instead.
  virtual bool underline_shows() const = 0;
  // Gives the terminal back to the shell (before another program runs);
  // the next present() takes it again.
  virtual void suspend() = 0;
};

}  // namespace brax
