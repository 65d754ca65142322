// The profile store: the only way the game reads or changes the player
// profile. Loaded at first use from "tower.pomvik"; every update writes the
// whole profile back before it returns, so the file always matches memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "data/SoliderData.h"
#include "data/UserData.h"

namespace sl {

class UserDataManager : public Singleton<UserDataManager> {
 public:
  UserDataManager();
  void Init() override;
  void Dispose() override;

  // The save file's name, also the backup's key in the preference store.
  const std::string& FilePath() const { return filePath; }

  // Read-only properties -------------------------------------------------
  int LevelID() const;
  int PlayerID() const;
  int TankID() const;
  int PlayGameCount() const;
  int Vibrate() const;
  int Sound() const;
  int Music() const;
  int TotalGold() const;
  int NewPlayer() const;
  int LevelCount() const;
  int SignDay() const;
  bool SignDayState() const;   // the player may sign in today
  bool OpenSignState() const;  // the sign-in offer was not opened yet today
  int PlayerNameId() const;
  int HeadID() const;
  std::vector<int>& HeadList();  // the live list, not a copy
  int PointNum() const;
  int PlayerRank() const;
  int RateState() const;
  int PVPBtnState() const;

  // Queries -----------------------------------------------------------------
  bool IsSideBar() const;
  // The live entry or none; valid until the next unlock appends to the list.
  SoliderData* GetSoliderDataByID(int id);
  bool IsExistSolider(int id) const;
  bool IsExistHead(int index) const;

  // Updates: each changes the profile, then writes it ---------------------
  void SetLevelID(int id);
  void UpdateLevelID();
  // A campaign win: the level advances and its reward (UserData::LevelReward
  // of the level reached) is paid in one write, so no stop between the two
  // keeps the level and loses the gold. Broadcasts "OnHandleGoldMessage";
  // returns the reward.
  int UpdateLevelWon();
  void UpdatePlayerID(int id);
  void UpdateTankID(int id);
  void UpdatePlayGameCount();
  void UpdateLevelCount();
  void UpdateSound(int sound);
  void UpdateVibrate(int vibrate);
  void UpdateMusic(int music);
  // No lower bound: callers check the gold first. Broadcasts "OnHandleGoldMessage".
  void UpdateGold(int gold);
  void UpdateNewPlayer(int state);
  void UpdateSignTimestamp();  // also counts the sign-in day
  void UpdateOpenSignTimestamp();
  void UpdateHeadID(int id);
  void AddHeadIndex(int index);
  void UpdatePlayerNameId(int nameId);
  void UpdatePointNum(int num);
  void UpdatePlayerRank(int rank);
  void UpdateRateState(int state);
  void UpdatePVPBtnState(int state);
  void UpdateSideBar(int state);
  void UpdateSoliderData(int id, int type, int lv, int proType, float proValue);

 private:
  void WriteData();
  // After a write: a tip, the first time one failed in this run.
  void TellIfUnsaved();
  // The one way an update changes the profile: the change, then the write,
  // so a new update cannot forget to save.
  template <class Change>
  void ChangeAndWrite(Change&& change) {
    change(Live());
    WriteData();
  }
  // The live profile; loaded again from the file if Dispose dropped it.
  // Changes go through ChangeAndWrite; only the live list and troop entries
  // the queries hand out are changed by their holders (saved at the next update).
  UserData& Live();
  const UserData& Data() const;

  std::unique_ptr<UserData> userData;
  std::string filePath;
  bool toldUnsaved_ = false;
};

}  // namespace sl
