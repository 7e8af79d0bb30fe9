#pragma once
// Today's date for printouts; tests fix it.
namespace brax {

struct Date {
  int year = 1995, month = 1, day = 1;
};

// Local time to the minute, for the names of printout files.
struct TimeOfDay {
  int hour = 0, minute = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
  virtual TimeOfDay time_of_day() const = 0;
};

class SystemClock : public Clock {
 public:
  Date today() const override;
  TimeOfDay time_of_day() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(Date d, TimeOfDay t = {}) : date_(d), time_(t) {}
  Date today() const override { return date_; }
  TimeOfDay time_of_day() const override { return time_; }

 private:
  Date date_;
  TimeOfDay time_;
};

}  // namespace brax
