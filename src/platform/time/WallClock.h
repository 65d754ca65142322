// The device's calendar clock and its local time zone. Game time lives in
// Time; this is the date the player sees, used for daily resets.
#pragma once

#include <cstdint>
#include <optional>

namespace sl {

// Calendar fields of a moment, month 1..12, day 1..31.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class WallClock {
 public:
  // Seconds since 1970-01-01 00:00 UTC.
  static std::int64_t NowUnixSeconds();
  // The device zone's offset from UTC at that moment, in seconds east of
  // Greenwich, with the zone's rules for that date (summer time, old offsets).
  static std::int64_t UtcOffsetAt(std::int64_t unixSeconds);

  // Calendar arithmetic on a plain count of seconds since 1970-01-01 00:00,
  // with no zone attached (proleptic Gregorian calendar).
  static CivilTime ToCivil(std::int64_t seconds);
  static std::int64_t FromCivil(const CivilTime& t);

  // Tests fix the clock (and move it back); none returns to the system
  // clock. An engine reset returns to the system clock too.
  static void SetNowForTests(std::optional<std::int64_t> unixSeconds);
};

}  // namespace sl
