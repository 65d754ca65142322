// The profile record on its own: defaults, update rules, the profile
// timestamp and the local new-day test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "data/UserData.h"
#include "platform/time/WallClock.h"

namespace sl {
namespace {

std::vector<int> Keys(const UserData& d) {
  std::vector<int> keys;
  for (const auto& s : d.soliderDataList) keys.push_back(s.id);
  return keys;
}

TEST(UserData, FreshProfileHoldsTheDefaults) {
  UserData d;
  EXPECT_EQ(d.levelID, 1);
  EXPECT_EQ(d.playerId, 1);
  EXPECT_EQ(d.tankId, 1);
  EXPECT_EQ(d.vibrate + d.sound + d.music, 3);
  EXPECT_EQ(d.totalGold, 0);
  EXPECT_EQ(d.newPlayer, 1);
  EXPECT_EQ(d.signTimestamp, 0);
  EXPECT_EQ(d.openSignTimestamp, 0);
  EXPECT_EQ(d.headId, 1);
  EXPECT_EQ(d.playerNameId, 1);
  EXPECT_EQ(d.playerRank, 300);
  EXPECT_EQ(d.pointNum + d.rateState + d.pvpBtnState + d.sideBar, 0);
  EXPECT_EQ(d.headList, std::vector<int>{1});
  ASSERT_EQ(Keys(d), (std::vector<int>{1001, 2001}));
  for (const auto& s : d.soliderDataList) {
    EXPECT_EQ(s.type, s.id / 1000);
    EXPECT_EQ(s.lv, 1);
    EXPECT_EQ(s.propertyType, 1);
    EXPECT_EQ(s.propertyValue, 1.0f);
  }
}

TEST(UserData, BoundedUpdates) {
  UserData d;
  d.levelID = 119;
  d.UpdateLevelID();
  EXPECT_EQ(d.levelID, 120);
  d.UpdateLevelID();
  EXPECT_EQ(d.levelID, 120);
  d.levelID = std::numeric_limits<int>::max();  // an edited file: no overflow on the way to the cap
  d.UpdateLevelID();
  EXPECT_EQ(d.levelID, 120);

  d.pointNum = 5;
  d.UpdatePointNum(-8);
  EXPECT_EQ(d.pointNum, 0);
  d.UpdatePointNum(std::numeric_limits<int>::min());
  EXPECT_EQ(d.pointNum, 0);

  d.totalGold = 10;
  d.UpdateGold(-25);  // callers check first; the record does not
  EXPECT_EQ(d.totalGold, -15);
  d.totalGold = std::numeric_limits<int>::max() - 1;
  d.UpdateGold(30);
  EXPECT_EQ(d.totalGold, std::numeric_limits<int>::max());

  d.UpdatePlayerRank(-4);  // unbounded here: the settlement screen bounds it
  EXPECT_EQ(d.playerRank, -4);
}

TEST(UserData, TroopUpsertAndHeadAddKeepKeysUnique) {
  UserData d;
  d.UpdateSoliderData(2001, 2, 3, 4, 0.5f);
  ASSERT_EQ(Keys(d), (std::vector<int>{1001, 2001}));
  const SoliderData& tank = d.soliderDataList[1];
  EXPECT_EQ(tank.type, 2);
  EXPECT_EQ(tank.lv, 3);
  EXPECT_EQ(tank.propertyType, 4);
  EXPECT_EQ(tank.propertyValue, 0.5f);

  d.UpdateSoliderData(1003, 1, 1, 1, 1.0f);
  EXPECT_EQ(Keys(d), (std::vector<int>{1001, 2001, 1003}));
  EXPECT_TRUE(d.IsExistSolider(1003));
  EXPECT_FALSE(d.IsExistSolider(2003));
  EXPECT_EQ(d.GetSoliderDataByID(2003), nullptr);
  d.GetSoliderDataByID(1003)->lv = 9;  // the live entry, not a copy
  EXPECT_EQ(d.soliderDataList[2].lv, 9);

  d.AddHeadIndex(4);
  d.AddHeadIndex(1);
  d.AddHeadIndex(4);
  EXPECT_EQ(d.headList, (std::vector<int>{1, 4}));
  EXPECT_TRUE(d.IsExistHead(4));
  EXPECT_FALSE(d.IsExistHead(2));
}

// Sets the process time zone for one test and puts the old one back.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    WallClock::SetNowForTests(std::nullopt);
  }

 private:
  std::optional<std::string> old_;
};

bool HasZone(const char* name) { return std::getenv("TZDIR") || std::ifstream(std::string("/usr/share/zoneinfo/") + name).good(); }

// The Unix time of a local wall-clock reading in the current zone.
std::int64_t AtLocal(int y, int mo, int d, int h, int mi) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

// Signs in at `then` and asks the new-day question at `now`.
bool NewDayAfterSignIn(std::int64_t then, std::int64_t now) {
  UserData d;
  WallClock::SetNowForTests(then);
  d.UpdateSignTimestamp();
  d.UpdateOpenSignTimestamp();
  WallClock::SetNowForTests(now);
  EXPECT_EQ(d.SignDayState(), d.IsNewDay());
  return d.SignDayState();
}

TEST(UserDataClock, TimestampIsSecondsFromTheLocalEpoch) {
  ZoneGuard utc("UTC0");
  UserData d;
  WallClock::SetNowForTests(1700000000);
  d.UpdateSignTimestamp();
  EXPECT_EQ(d.signTimestamp, 1700000000);  // same offset as in 1970: plain Unix time

  {
    ZoneGuard east("XST-8");  // a fixed UTC+8
    d.UpdateSignTimestamp();
    EXPECT_EQ(d.signTimestamp, 1700000000);
  }
  if (HasZone("Europe/London")) {
    // London kept UTC+1 all through 1970 and is on UTC+0 in winter.
    ZoneGuard london("Europe/London");
    WallClock::SetNowForTests(1700000000);
    d.UpdateSignTimestamp();
    EXPECT_EQ(d.signTimestamp, 1700000000 - 3600);
    EXPECT_FALSE(d.SignDayState());
  }
  WallClock::SetNowForTests(std::int64_t{1} << 40);  // far beyond 2038: stops at the end of the range
  d.UpdateSignTimestamp();
  EXPECT_EQ(d.signTimestamp, std::numeric_limits<int>::max());
}

TEST(UserDataClock, NewDayFollowsTheLocalCalendar) {
  ZoneGuard zone("XST-8");
  struct Case {
    const char* what;
    int then[5];
    int now[5];
    bool newDay;
  };
  const Case cases[] = {
      {"earlier the same local day", {2024, 3, 5, 0, 30}, {2024, 3, 5, 23, 59}, false},
      {"23:59 the day before", {2024, 3, 4, 23, 59}, {2024, 3, 5, 0, 0}, true},
      {"last day of the month before", {2024, 2, 29, 12, 0}, {2024, 3, 1, 8, 0}, true},
      {"new year", {2023, 12, 31, 23, 0}, {2024, 1, 1, 1, 0}, true},
      {"clock set back a month, day below", {2024, 3, 5, 9, 0}, {2024, 2, 10, 9, 0}, true},
      {"clock set back, day above", {2024, 1, 20, 9, 0}, {2024, 1, 10, 9, 0}, false},
      // The same UTC moment is a different local day than it is in UTC.
      {"00:30 here is still the same day in UTC", {2024, 6, 1, 23, 0}, {2024, 6, 2, 0, 30}, true},
  };
  for (const Case& c : cases) {
    const auto then = AtLocal(c.then[0], c.then[1], c.then[2], c.then[3], c.then[4]);
    const auto now = AtLocal(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]);
    EXPECT_EQ(NewDayAfterSignIn(then, now), c.newDay) << c.what;
  }

  UserData never;
  WallClock::SetNowForTests(AtLocal(2024, 3, 5, 12, 0));
  EXPECT_TRUE(never.SignDayState());
  EXPECT_TRUE(never.IsNewDay());
}

TEST(UserDataClock, NewDayAcrossSummerTimeChanges) {
  if (!HasZone("America/New_York")) GTEST_SKIP() << "no zone data";
  ZoneGuard zone("America/New_York");
  // Summer time began at 02:00 on 10 March 2024.
  EXPECT_FALSE(NewDayAfterSignIn(AtLocal(2024, 3, 10, 1, 30), AtLocal(2024, 3, 10, 23, 30)));
  EXPECT_TRUE(NewDayAfterSignIn(AtLocal(2024, 3, 10, 1, 30), AtLocal(2024, 3, 11, 0, 10)));
  // And ended at 02:00 on 3 November.
  EXPECT_FALSE(NewDayAfterSignIn(AtLocal(2024, 11, 3, 0, 10), AtLocal(2024, 11, 3, 23, 50)));
  EXPECT_TRUE(NewDayAfterSignIn(AtLocal(2024, 11, 2, 23, 50), AtLocal(2024, 11, 3, 0, 10)));
}

TEST(UserDataClock, CivilCalendarRoundTrips) {
  for (std::int64_t s : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{951782400}, std::int64_t{1709596800},
                         std::int64_t{-2208988800}, std::int64_t{4102444799}}) {
    EXPECT_EQ(WallClock::FromCivil(WallClock::ToCivil(s)), s) << s;
  }
  const CivilTime leap = WallClock::ToCivil(951782400);  // 2000-02-29 00:00
  EXPECT_EQ(leap.year, 2000);
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
  const CivilTime before = WallClock::ToCivil(-1);
  EXPECT_EQ(before.year, 1969);
  EXPECT_EQ(before.day, 31);
  EXPECT_EQ(before.second, 59);
}

}  // namespace
}  // namespace sl
