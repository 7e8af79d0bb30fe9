/*
 * Reads the local wall clock through localtime_r, so the time zone applies; tm_year counts from
 * 1900 and tm_mon from 0, hence the adjustments.
 */
#include "devices/clock.h"

#include <ctime>

namespace brax {

Date SystemClock::today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TimeOfDay SystemClock::time_of_day() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TimeOfDay{local.tm_hour, local.tm_min};
}

}  // namespace brax
