/*
 * Supplies the current time, the local zone offset and conversions between second counts and
 * calendar fields. An optional fixed moment overrides the system clock until it is cleared by its
 * setter or an engine reset. The conversions use neither the clock nor the zone, so a caller
 * wanting local dates adds the offset first.
 */
#include "platform/time/WallClock.h"

#include <chrono>
#include <ctime>

#include "platform/engine/Engine.h"

namespace sl {
namespace {

// Built on first use, so it is ready for whichever caller comes first.
std::optional<std::int64_t>& FixedNow() {
  static std::optional<std::int64_t> now;
  return now;
}

// Floor division, so moments before 1970 land on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

SL_ON_ENGINE_RESET([] { FixedNow().reset(); });

std::int64_t WallClock::NowUnixSeconds() {
  if (FixedNow()) return *FixedNow();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::UtcOffsetAt(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A moment that cannot be converted counts as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

void WallClock::SetNowForTests(std::optional<std::int64_t> unixSeconds) { FixedNow() = unixSeconds; }

// Days <-> dates after H. Hinnant's public-domain civil calendar algorithms.
CivilTime WallClock::ToCivil(std::int64_t seconds) {
  std::int64_t days = FloorDiv(seconds, 86400);
  std::int64_t rest = seconds - days * 86400;
  // Counts days from 0000-03-01, which puts the leap day at the end of a year. For seconds 0, days
  // is 719468, era 4, yoe 369, doy 306 and mp 10, giving 1 January 1970.
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  CivilTime t;
  t.year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// Fields are not checked: a day or hour past its range carries over, so 32 January gives 1
// February.
std::int64_t WallClock::FromCivil(const CivilTime& t) {
  const std::int64_t y = static_cast<std::int64_t>(t.year) - (t.month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = t.month > 2 ? t.month - 3 : t.month + 9;
  const std::int64_t doy = (153 * mp + 2) / 5 + t.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + static_cast<std::int64_t>(t.hour) * 3600 + static_cast<std::int64_t>(t.minute) * 60 + t.second;
}

}  // namespace sl
