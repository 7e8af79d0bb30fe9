#pragma once
// The progress line of a long run on a terminal: which file, how far, on
// one line rewritten in place (standard error), drawn a few times a second
// and only once a run has taken longer than a moment. Off the terminal it
// prints nothing.
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace brax {

class Progress {
 public:
  // `program` heads the line.
  Progress(std::ostream& out, bool on_terminal, std::string_view program = "brax-export")
      : out_(out), on_(on_terminal), program_(program) {}
  ~Progress() { clear(); }

  // Starts on a file of `total` bytes.
  void start(std::string_view file, std::int64_t total);
  void advance(std::int64_t bytes) {
    done_ += bytes;
    if (on_ && done_ >= next_look_) look();
  }
  // Wipes the line, before other output and at the end.
  void clear();

 private:
  using Clock = std::chrono::steady_clock;
  void look();

  std::ostream& out_;
  bool on_;
  std::string program_;
  Clock::time_point begun_ = Clock::now(), next_draw_ = begun_ + std::chrono::milliseconds(500);
  std::string file_;
  std::int64_t total_ = 0, done_ = 0, next_look_ = 0;
  bool drawn_ = false;
};

}  // namespace brax
