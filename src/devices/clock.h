#pragma once
// Today's date for printouts; tests fix it.
namespace brax {

struct Date {
  int year = 1995, month = 1, day = 1;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
};

class SystemClock : public Clock {
 public:
  Date today() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(Date d) : date_(d) {}
  Date today() const override { return date_; }

 private:
  Date date_;
};

}  // namespace brax
