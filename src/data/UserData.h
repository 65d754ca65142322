// The player profile: everything the game remembers between runs. A plain
// record; UserDataManager owns the live one and writes it after each change.
// Its names (playerId = chosen soldier model, Solider...): docs/glossary.md.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "data/IData.h"
#include "data/SoliderData.h"
#include "platform/serial/Record.h"

namespace sl {

class UserData : public IData {
 public:
  // Declaration order is the key order of the save file.
  int levelID = 1;
  int playerId = 1;
  int tankId = 1;
  int playGameCount = 0;
  int vibrate = 1;
  int sound = 1;
  int music = 1;
  int totalGold = 0;
  int newPlayer = 1;  // tutorial step 1..4
  int levelCount = 0;
  int signTimestamp = 0;  // profile timestamp, 0 = never
  int signDay = 0;
  int openSignTimestamp = 0;
  int headId = 1;
  int playerNameId = 1;
  int pointNum = 0;
  int playerRank = 300;
  int rateState = 0;
  int pvpBtnState = 0;
  int sideBar = 0;
  std::vector<int> headList;
  std::vector<SoliderData> soliderDataList;

  // A fresh profile: head 1 and the first soldier and tank owned.
  UserData();

  void UpdateLevelID();
  // The gold a campaign win pays once the profile has reached `levelReached`
  // (the level after the one won; 120 stays): 30, and 10 more per 20 levels.
  static int LevelReward(int levelReached);
  void UpdatePlayerID(int id);
  void UpdateTankID(int id);
  void UpdateGold(int gold);
  void UpdateNewPlayer(int state);
  void UpdatePlayGameCount();
  void UpdateLevelCount();
  void UpdateHeadId(int id);
  void UpdatePlayerNameId(int nameId);
  void UpdatePointNum(int num);
  void UpdatePlayerRank(int rank);
  void UpdateRateState(int state);
  void UpdatePVPBtnState(int state);
  void UpdateSideBar(int state);

  // Overwrites the entry with key id, or appends a new one.
  void UpdateSoliderData(int id, int type, int lv, int proType, float proValue);
  // The live entry, or none. It stays valid until an unlock appends to the list.
  SoliderData* GetSoliderDataByID(int id);
  const SoliderData* GetSoliderDataByID(int id) const;
  bool IsExistSolider(int id) const;
  void AddHeadIndex(int index);
  bool IsExistHead(int index) const;

  void UpdateSignTimestamp();
  void UpdateSignDay();
  void UpdateOpenSignTimestamp();
  // Whether the last sign-in lies on an earlier local day.
  bool SignDayState() const;
  // Whether the sign-in offer was last opened on an earlier local day.
  bool IsNewDay() const;
  void Dispose();

  static constexpr auto Fields() {
    return std::tuple{Field("levelID", &UserData::levelID),
                      Field("playerId", &UserData::playerId),
                      Field("tankId", &UserData::tankId),
                      Field("playGameCount", &UserData::playGameCount),
                      Field("vibrate", &UserData::vibrate),
                      Field("sound", &UserData::sound),
                      Field("music", &UserData::music),
                      Field("totalGold", &UserData::totalGold),
                      Field("newPlayer", &UserData::newPlayer),
                      Field("levelCount", &UserData::levelCount),
                      Field("signTimestamp", &UserData::signTimestamp),
                      Field("signDay", &UserData::signDay),
                      Field("openSignTimestamp", &UserData::openSignTimestamp),
                      Field("headId", &UserData::headId),
                      Field("playerNameId", &UserData::playerNameId),
                      Field("pointNum", &UserData::pointNum),
                      Field("playerRank", &UserData::playerRank),
                      Field("rateState", &UserData::rateState),
                      Field("pvpBtnState", &UserData::pvpBtnState),
                      Field("sideBar", &UserData::sideBar),
                      Field("headList", &UserData::headList),
                      Field("soliderDataList", &UserData::soliderDataList)};
  }

 private:
  // Seconds from the local epoch (1970-01-01 00:00 UTC seen in today's
  // zone) to the local now.
  static int ToTimestamp();
  static bool IsNewDay(int recordTime);
};

}  // namespace sl
