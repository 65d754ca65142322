/*
 * Holds the one live profile and passes the game's reads and updates to it. Each access first
 * makes sure the profile is loaded; an update then changes it through ChangeAndWrite, which writes
 * the whole file before returning. Loading and writing both end in a check for a write failure,
 * which shows the player a tip once. Gold changes also send a message and play a sound between the
 * change and the write, so listeners already see the new amounts in memory.
 */
#include "data/UserDataManager.h"

#include "app/MessageManager.h"
#include "app/Strings.h"
#include "app/Tip.h"
#include "data/JsonDataTool.h"
#include "platform/app/Application.h"
#include "services/AudioManager.h"

namespace sl {

UserDataManager::UserDataManager() : filePath("tower.pomvik") {}

void UserDataManager::Init() {
  // Replaces any profile already held, so references, lists and entry pointers handed out before
  // this call are no longer valid.
  userData = std::make_unique<UserData>(JsonDataTool::ReadJson<UserData>(filePath));
  TellIfUnsaved();
}

// Nothing is written here, as each update has already saved. A change made directly through
// HeadList or GetSoliderDataByID since the last update is lost, and the next access loads the file
// again.
void UserDataManager::Dispose() { userData.reset(); }

UserData& UserDataManager::Live() {
  if (!userData) Init();
  return *userData;
}

// A const getter may be the first access and so may have to load, which is why const is cast away;
// the caller still gets a read-only profile.
const UserData& UserDataManager::Data() const { return const_cast<UserDataManager*>(this)->Live(); }

void UserDataManager::WriteData() {
  JsonDataTool::WriteJson(filePath, Data());
  TellIfUnsaved();
}

void UserDataManager::TellIfUnsaved() {
  // The game goes on with the profile in memory; the player hears once that
  // it is not kept, and why.
  const std::string& failure = JsonDataTool::WriteFailure();
  if (failure.empty() || toldUnsaved_) return;
  // Set before the tip is shown, so a write set off by showing it cannot tell the player again.
  toldUnsaved_ = true;
  // The failure reads "<file>: <what the system said>"; the player needs the folder and the reason.
  std::size_t cut = failure.rfind(": ");
  // From "tower.pomvik: disk full" the player reads "disk full"; text without the separator is
  // shown whole.
  std::string reason = cut == std::string::npos ? failure : failure.substr(cut + 2);
  Tip::Show(Strings::Format("tip.progress_not_saved", {Application::persistentDataPath(), reason}));
}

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
// An index added straight to this list skips the duplicate check of AddHeadIndex and reaches the
// file only with the next update.
std::vector<int>& UserDataManager::HeadList() { return Live().headList; }
int UserDataManager::PointNum() const { return Data().pointNum; }
int UserDataManager::PlayerRank() const { return Data().playerRank; }
int UserDataManager::RateState() const { return Data().rateState; }
int UserDataManager::PVPBtnState() const { return Data().pvpBtnState; }

bool UserDataManager::IsSideBar() const { return Data().sideBar == 1; }
SoliderData* UserDataManager::GetSoliderDataByID(int id) { return Live().GetSoliderDataByID(id); }
bool UserDataManager::IsExistSolider(int id) const { return Data().IsExistSolider(id); }
bool UserDataManager::IsExistHead(int index) const { return Data().IsExistHead(index); }

void UserDataManager::SetLevelID(int id) {
  ChangeAndWrite([&](UserData& d) { d.levelID = id; });
}

void UserDataManager::UpdateLevelID() {
  ChangeAndWrite([&](UserData& d) { d.UpdateLevelID(); });
}

int UserDataManager::UpdateLevelWon() {
  int reward = 0;
  ChangeAndWrite([&](UserData& d) {
    // The level moves first because the reward depends on the level reached: winning level 19
    // reaches 20 and pays 40. At the last level it stays put and the reward is still paid.
    d.UpdateLevelID();
    reward = UserData::LevelReward(d.levelID);
    d.UpdateGold(reward);
    // A listener that updates the profile in turn writes the new level and gold together, since
    // both are already in place.
    MessageManager::BroadMessage("OnHandleGoldMessage");
    AudioManager::Instance()->PlayAudio("Coin_Change");
  });
  return reward;
}

void UserDataManager::UpdatePlayerID(int id) {
  ChangeAndWrite([&](UserData& d) { d.UpdatePlayerID(id); });
}

void UserDataManager::UpdateTankID(int id) {
  ChangeAndWrite([&](UserData& d) { d.UpdateTankID(id); });
}

void UserDataManager::UpdatePlayGameCount() {
  ChangeAndWrite([&](UserData& d) { d.UpdatePlayGameCount(); });
}

void UserDataManager::UpdateLevelCount() {
  ChangeAndWrite([&](UserData& d) { d.UpdateLevelCount(); });
}

void UserDataManager::UpdateSound(int sound) {
  ChangeAndWrite([&](UserData& d) { d.sound = sound; });
}

void UserDataManager::UpdateVibrate(int vibrate) {
  ChangeAndWrite([&](UserData& d) { d.vibrate = vibrate; });
}

void UserDataManager::UpdateMusic(int music) {
  ChangeAndWrite([&](UserData& d) { d.music = music; });
}

void UserDataManager::UpdateGold(int gold) {
  ChangeAndWrite([&](UserData& d) {
    // A negative amount spends. The message carries no amount, so listeners have to read the new
    // total themselves.
    d.UpdateGold(gold);
    // Heard (and the coin sound played) before the write.
    MessageManager::BroadMessage("OnHandleGoldMessage");
    AudioManager::Instance()->PlayAudio("Coin_Change");
  });
}

void UserDataManager::UpdateNewPlayer(int state) {
  ChangeAndWrite([&](UserData& d) { d.UpdateNewPlayer(state); });
}

void UserDataManager::UpdateSignTimestamp() {
  ChangeAndWrite([&](UserData& d) {
    // Both changes share one write, so the file cannot hold the new sign-in time without the day
    // it counted.
    d.UpdateSignTimestamp();
    d.UpdateSignDay();
  });
}

void UserDataManager::UpdateOpenSignTimestamp() {
  ChangeAndWrite([&](UserData& d) { d.UpdateOpenSignTimestamp(); });
}

void UserDataManager::UpdateHeadID(int id) {
  ChangeAndWrite([&](UserData& d) { d.UpdateHeadId(id); });
}

void UserDataManager::AddHeadIndex(int index) {
  ChangeAndWrite([&](UserData& d) { d.AddHeadIndex(index); });
}

void UserDataManager::UpdatePlayerNameId(int nameId) {
  ChangeAndWrite([&](UserData& d) { d.UpdatePlayerNameId(nameId); });
}

void UserDataManager::UpdatePointNum(int num) {
  ChangeAndWrite([&](UserData& d) { d.UpdatePointNum(num); });
}

void UserDataManager::UpdatePlayerRank(int rank) {
  ChangeAndWrite([&](UserData& d) { d.UpdatePlayerRank(rank); });
}

void UserDataManager::UpdateRateState(int state) {
  ChangeAndWrite([&](UserData& d) { d.UpdateRateState(state); });
}

void UserDataManager::UpdatePVPBtnState(int state) {
  ChangeAndWrite([&](UserData& d) { d.UpdatePVPBtnState(state); });
}

void UserDataManager::UpdateSideBar(int state) {
  ChangeAndWrite([&](UserData& d) { d.UpdateSideBar(state); });
}

void UserDataManager::UpdateSoliderData(int id, int type, int lv, int proType, float proValue) {
  ChangeAndWrite([&](UserData& d) { d.UpdateSoliderData(id, type, lv, proType, proValue); });
}

}  // namespace sl
