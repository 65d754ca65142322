#include "data/UserDataManager.h"

#include "app/MessageManager.h"
#include "data/JsonDataTool.h"
#include "services/AudioManager.h"

namespace sl {

UserDataManager::UserDataManager() : filePath("tower.pomvik") {}

void UserDataManager::Init() { userData = std::make_unique<UserData>(JsonDataTool::ReadJson<UserData>(filePath)); }

void UserDataManager::Dispose() { userData.reset(); }

UserData& UserDataManager::Data() {
  if (!userData) Init();
  return *userData;
}

const UserData& UserDataManager::Data() const { return const_cast<UserDataManager*>(this)->Data(); }

void UserDataManager::WriteData() { JsonDataTool::WriteJson(filePath, Data()); }

int UserDataManager::LevelID() const { return Data().levelID; }
int UserDataManager::PlayerID() const { return Data().playerId; }
int UserDataManager::TankID() const { return Data().tankId; }
int UserDataManager::PlayGameCount() const { return Data().playGameCount; }
int UserDataManager::Vibrate() const { return Data().vibrate; }
int UserDataManager::Sound() const { return Data().sound; }
int UserDataManager::Music() const { return Data().music; }
int UserDataManager::TotalGold() const { return Data().totalGold; }
int UserDataManager::NewPlayer() const { return Data().newPlayer; }
int UserDataManager::LevelCount() const { return Data().levelCount; }
int UserDataManager::SignDay() const { return Data().signDay; }
bool UserDataManager::SignDayState() const { return Data().SignDayState(); }
bool UserDataManager::OpenSignState() const { return Data().IsNewDay(); }
int UserDataManager::PlayerNameId() const { return Data().playerNameId; }
int UserDataManager::HeadID() const { return Data().headId; }
std::vector<int>& UserDataManager::HeadList() { return Data().headList; }
int UserDataManager::PointNum() const { return Data().pointNum; }
int UserDataManager::PlayerRank() const { return Data().playerRank; }
int UserDataManager::RateState() const { return Data().rateState; }
int UserDataManager::PVPBtnState() const { return Data().pvpBtnState; }

bool UserDataManager::IsSideBar() const { return Data().sideBar == 1; }
SoliderData* UserDataManager::GetSoliderDataByID(int id) { return Data().GetSoliderDataByID(id); }
bool UserDataManager::IsExistSolider(int id) const { return Data().IsExistSolider(id); }
bool UserDataManager::IsExistHead(int index) const { return Data().IsExistHead(index); }

void UserDataManager::SetLevelID(int id) {
  Data().levelID = id;
  WriteData();
}

void UserDataManager::UpdateLevelID() {
  Data().UpdateLevelID();
  WriteData();
}

void UserDataManager::UpdatePlayerID(int id) {
  Data().UpdatePlayerID(id);
  WriteData();
}

void UserDataManager::UpdateTankID(int id) {
  Data().UpdateTankID(id);
  WriteData();
}

void UserDataManager::UpdatePlayGameCount() {
  Data().UpdatePlayGameCount();
  WriteData();
}

void UserDataManager::UpdateLevelCount() {
  Data().UpdateLevelCount();
  WriteData();
}

void UserDataManager::UpdateSound(int sound) {
  Data().sound = sound;
  WriteData();
}

void UserDataManager::UpdateVibrate(int vibrate) {
  Data().vibrate = vibrate;
  WriteData();
}

void UserDataManager::UpdateMusic(int music) {
  Data().music = music;
  WriteData();
}

void UserDataManager::UpdateGold(int gold) {
  Data().UpdateGold(gold);
  MessageManager::BroadMessage("OnHandleGoldMessage");
  AudioManager::Instance()->PlayAudio("Coin_Change");
  WriteData();
}

void UserDataManager::UpdateNewPlayer(int state) {
  Data().UpdateNewPlayer(state);
  WriteData();
}

void UserDataManager::UpdateSignTimestamp() {
  Data().UpdateSignTimestamp();
  Data().UpdateSignDay();
  WriteData();
}

void UserDataManager::UpdateOpenSignTimestamp() {
  Data().UpdateOpenSignTimestamp();
  WriteData();
}

void UserDataManager::UpdateHeadID(int id) {
  Data().UpdateHeadId(id);
  WriteData();
}

void UserDataManager::AddHeadIndex(int index) {
  Data().AddHeadIndex(index);
  WriteData();
}

void UserDataManager::UpdatePlayerNameId(int nameId) {
  Data().UpdatePlayerNameId(nameId);
  WriteData();
}

void UserDataManager::UpdatePointNum(int num) {
  Data().UpdatePointNum(num);
  WriteData();
}

void UserDataManager::UpdatePlayerRank(int rank) {
  Data().UpdatePlayerRank(rank);
  WriteData();
}

void UserDataManager::UpdateRateState(int state) {
  Data().UpdateRateState(state);
  WriteData();
}

void UserDataManager::UpdatePVPBtnState(int state) {
  Data().UpdatePVPBtnState(state);
  WriteData();
}

void UserDataManager::UpdateSideBar(int state) {
  Data().UpdateSideBar(state);
  WriteData();
}

void UserDataManager::UpdateSoliderData(int id, int type, int lv, int proType, float proValue) {
  Data().UpdateSoliderData(id, type, lv, proType, proValue);
  WriteData();
}

}  // namespace sl
