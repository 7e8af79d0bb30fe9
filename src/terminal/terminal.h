#pragma once
// What the toolbox needs of a terminal: show a frame, deliver input, beep.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <vector>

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
  // The same, but it also ends (with nothing) as soon as one of `fds` is
  // readable: a wait on another process the user may leave. This one looks
  // at `fds` between short waits for input; a back end that can wait on
  // both at once does so.
  virtual std::optional<InputEvent> wait_event_or_ready(std::span<const int> fds, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    for (;;) {
      std::vector<pollfd> polled;
      for (const int fd : fds) polled.push_back(pollfd{fd, POLLIN, 0});
      if (::poll(polled.data(), polled.size(), 0) > 0) return std::nullopt;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      if (auto ev = wait_event_for(std::min(left, std::chrono::milliseconds(50)))) return ev;
    }
  }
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
