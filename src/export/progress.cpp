/*
 * Draws the progress line: advance counts bytes and calls look once per step, and look redraws
 * only when the next draw time has come.
 */
#include "export/progress.h"

#include <algorithm>

namespace brax {

namespace {
// The clock is read once per this many bytes, not once per record.
constexpr std::int64_t kLookEvery = 256 * 1024;
}  // namespace

void Progress::start(std::string_view file, std::int64_t total) {
  file_ = file;
  total_ = total;
  done_ = 0;
  next_look_ = 0;
}

void Progress::look() {
  // The first draw waits 500 ms from construction, and later draws come at least 200 ms apart.
  next_look_ = done_ + kLookEvery;
  const auto now = Clock::now();
  if (now < next_draw_) return;
  next_draw_ = now + std::chrono::milliseconds(200);
  // A file of zero bytes shows 100%.
  const int percent = total_ > 0 ? static_cast<int>(std::min<std::int64_t>(100, done_ * 100 / total_)) : 100;
  std::string line = program_ + ": " + file_ + " " + std::to_string(percent) + "%";
  if (line.size() > 79) line.resize(79);
  // The line is padded to 79 characters so a shorter line blanks out a longer one drawn before it.
  line.resize(79, ' ');
  out_ << '\r' << line << '\r' << std::flush;
  drawn_ = true;
}

void Progress::clear() {
  if (!drawn_) return;
  out_ << '\r' << std::string(79, ' ') << '\r' << std::flush;
  drawn_ = false;
}

}  // namespace brax
