/*
 * Keeps the player's profile as plain numbers and lists, with the rules for changing them in
 * memory; saving is left to the caller. Counters, gold and points go through one clamped addition.
 * Sign-in times are stored as seconds on the local calendar, and the day checks turn them back
 * into dates to compare with the current one. Lookups by key serve both the existence checks and
 * the updates that add or overwrite.
 */
#include "data/UserData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Common.h"
#include "platform/time/WallClock.h"

namespace sl {
namespace {

// Counters and gold stop at the ends of the int range rather than wrapping
// (a loaded or edited profile may sit next to them).
int AddClamped(int a, int b) {
  // The sum is taken in 64 bits, where two ints cannot overflow: 2147483647 + 1 gives 2147483648,
  // which the clamp brings back to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// 1970-01-01 00:00 UTC as a local date-time, in seconds on the local calendar.
std::int64_t LocalEpoch() { return WallClock::UtcOffsetAt(0); }

std::int64_t LocalNow() {
  const std::int64_t now = WallClock::NowUnixSeconds();
  return now + WallClock::UtcOffsetAt(now);
}

}  // namespace

UserData::UserData() : headList{1}, soliderDataList{SoliderData(1001, 1, 1, 1, 1.0f), SoliderData(2001, 2, 1, 1, 1.0f)} {}

// Adds first and caps second; the clamped add keeps a huge stored level from wrapping negative and
// slipping under the cap.
void UserData::UpdateLevelID() { levelID = std::min(AddClamped(levelID, 1), Common::MaxLevel); }
// Integer division makes the steps: level 19 pays 30, level 20 pays 40 and level 120 pays 90.
int UserData::LevelReward(int levelReached) { return 30 + 10 * (levelReached / 20); }
void UserData::UpdatePlayerID(int id) { playerId = id; }
void UserData::UpdateTankID(int id) { tankId = id; }
void UserData::UpdateGold(int gold) { totalGold = AddClamped(totalGold, gold); }
void UserData::UpdateNewPlayer(int state) { newPlayer = state; }
void UserData::UpdatePlayGameCount() { playGameCount = AddClamped(playGameCount, 1); }
void UserData::UpdateLevelCount() { levelCount = AddClamped(levelCount, 1); }
void UserData::UpdateHeadId(int id) { headId = id; }
void UserData::UpdatePlayerNameId(int nameId) { playerNameId = nameId; }
// Points stop at zero: 5 points and a change of -8 give 0. Gold has no such floor.
void UserData::UpdatePointNum(int num) { pointNum = std::max(0, AddClamped(pointNum, num)); }
void UserData::UpdatePlayerRank(int rank) { playerRank = rank; }
void UserData::UpdateRateState(int state) { rateState = state; }
void UserData::UpdatePVPBtnState(int state) { pvpBtnState = state; }
void UserData::UpdateSideBar(int state) { sideBar = state; }

void UserData::UpdateSoliderData(int id, int type, int lv, int proType, float proValue) {
  if (SoliderData* data = GetSoliderDataByID(id)) {
    data->UpdateSoliderData(type, lv, proType, proValue);
    return;
  }
  soliderDataList.emplace_back(id, type, lv, proType, proValue);
}

SoliderData* UserData::GetSoliderDataByID(int id) {
  auto it = std::find_if(soliderDataList.begin(), soliderDataList.end(), [id](const SoliderData& d) { return d.id == id; });
  return it == soliderDataList.end() ? nullptr : &*it;
}

const SoliderData* UserData::GetSoliderDataByID(int id) const { return const_cast<UserData*>(this)->GetSoliderDataByID(id); }

bool UserData::IsExistSolider(int id) const { return GetSoliderDataByID(id) != nullptr; }

void UserData::AddHeadIndex(int index) {
  if (!IsExistHead(index)) headList.push_back(index);
}

bool UserData::IsExistHead(int index) const { return std::find(headList.begin(), headList.end(), index) != headList.end(); }

void UserData::UpdateSignTimestamp() { signTimestamp = ToTimestamp(); }
void UserData::UpdateSignDay() { signDay = AddClamped(signDay, 1); }
void UserData::UpdateOpenSignTimestamp() { openSignTimestamp = ToTimestamp(); }
bool UserData::SignDayState() const { return IsNewDay(signTimestamp); }
bool UserData::IsNewDay() const { return IsNewDay(openSignTimestamp); }
void UserData::Dispose() {}

int UserData::ToTimestamp() {
  // A double holds each int exactly, so the clamp's bounds are the true int limits and the cast
  // stays in range.
  const double seconds = static_cast<double>(LocalNow() - LocalEpoch());
  // Truncated toward zero; a clock beyond the int range stops at its end.
  return static_cast<int>(std::clamp(std::trunc(seconds), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

bool UserData::IsNewDay(int recordTime) {
  // Adds back the epoch that ToTimestamp took off, so the record is a local date again. A record
  // of 0 falls at the epoch and so counts as an earlier day under a present-day clock.
  const CivilTime r = WallClock::ToCivil(LocalEpoch() + recordTime);
  const CivilTime n = WallClock::ToCivil(LocalNow());
  // Each comparison stands alone, in this order, as the stored sign-in
  // state has always been judged.
  if (r.year < n.year) return true;
  if (r.month < n.month) return true;
  return r.day < n.day;
}

}  // namespace sl
