/*
 * Plays the matching scene as one timed sequence and then starts the battle. Init turns the list's
 * children into rows, the "OnHandleMateNum" message fills them with names and colours, and opening
 * the panel runs the sequence that reveals the names, drops the banner and hands over. The
 * opponents are not searched for here: their number comes with the message and their colours from
 * the towers already laid out.
 */
#include "screens/pvp/PVPPanel.h"

#include <set>

#include "app/AppConstant.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "battle/TowerRules.h"
#include "data/ConfigData.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(PVPPanel);

void PVPPanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (panelContainer) {
    battleTrans = panelContainer->Get<RectTransform>("BattleTrans");
    searchObj = panelContainer->Get<GameObject>("SearchObj");
    waitTrans = panelContainer->Get<RectTransform>("WaitTrans");
  }
  if (searchObj) searchTrans = searchObj->rectTransform();
  AddMessageListener("OnHandleMateNum", this, &PVPPanel::OnHandleMateNum);
}

void PVPPanel::Init() {
  BasePanel::Init();
  // Child 0 is the list's frame; every later child is a row.
  if (!searchTrans) return;
  // Skipping the frame shifts the index by one: child 1 becomes itemArr[0], the player's row. A
  // list of five children gives four rows, so at most three opponents.
  for (int i = 1; i < searchTrans->childCount(); ++i) itemArr.emplace_back(searchTrans->GetChild(i));
}

void PVPPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  if (waitTrans) waitTrans->gameObject()->SetActive(true);
  // The banner waits one screen height above its resting place at y = 0, which is where the drop
  // in PlayMatchSequence ends.
  if (battleTrans) battleTrans->SetAnchoredPosition({0.0f, static_cast<float>(AppConstant::ScreenHeight())});
  if (searchObj) searchObj->SetActive(true);
  PlayMatchSequence();
}

void PVPPanel::RefreshPanel() { BasePanel::RefreshPanel(); }

void PVPPanel::ClosePanel() { BasePanel::ClosePanel(); }

// The steps add up from the opening: names at 2.0 s, list hidden at 2.5 s, banner down at 3.0 s,
// battle at 4.0 s. A sequence left from an earlier opening is killed first, or it would start the
// battle a second time.
void PVPPanel::PlayMatchSequence() {
  if (battleSequence) battleSequence.Kill();
  Handle<RectTransform> wait = waitTrans;
  battleSequence = Tweens::NewSequence(panelObj.Get());
  battleSequence.OnUpdate([wait] {
    if (wait) wait->SetLocalRotation(wait->localRotation() *
                                     Quaternion::AngleAxis(-kWaitDegreesPerSecond * Time::deltaTime(), Vector3::Forward()));
  });
  battleSequence.Wait(kSearchSeconds);
  battleSequence.Call([this] {
    if (waitTrans) waitTrans->gameObject()->SetActive(false);
    // Starts at 1 because row 0, the player's own, has shown its name since OnHandleMateNum.
    for (std::size_t i = 1; i < itemArr.size(); ++i) itemArr[i].SetMateDataState(true);
  });
  battleSequence.Wait(kRevealSeconds);
  battleSequence.Call([this] {
    if (searchObj) searchObj->SetActive(false);
  });
  if (battleTrans) battleSequence.Then(Tweens::AnchorY(battleTrans.Get(), 0.0f, kDropSeconds).WithEase(Ease::OutBounce));
  battleSequence.Wait(kLandedSeconds);
  battleSequence.Call([this] {
    ClosePanel();
    UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
    GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
  });
}

std::vector<int> PVPPanel::OpponentColours() {
  // The set drops repeats and sorts, so each opponent counts once however many towers it holds.
  // Owners 4, 2, 4, if neither is blue or grey, give {2, 4}.
  std::set<int> colours;
  for (ItemConfig* tower : ItemConfigManager::Instance()->Items()) {
    if (!tower) continue;
    const int c = tower->ItemType();
    if (c != TowerRules::kBlue && c != TowerRules::kGrey) colours.insert(c);
  }
  return {colours.begin(), colours.end()};
}

// `num` counts the opponents without the player, so rows 0 to num are shown. With num = 3 that is
// four rows, and the list is 1060 + 2 * 200 = 1460 high.
void PVPPanel::OnHandleMateNum(int num) {
  playerNum = num;
  // Row i shows the colour the i-th opponent plays on the battlefield laid
  // out behind this screen; row 0 is the player, always blue.
  const std::vector<int> colours = OpponentColours();
  if (searchTrans) searchTrans->SetSizeDelta({891.0f, 1060.0f + static_cast<float>(num - 1) * 200.0f});
  std::vector<RandomName> names = ConfigData::Instance()->GetRandomNames(num);
  for (std::size_t i = 0; i < itemArr.size(); ++i) {
    MateItem& item = itemArr[i];
    const bool shown = static_cast<int>(i) <= num;
    item.SetItemState(shown);
    if (!shown) continue;
    if (i == 0) {
      item.SetColour(TowerRules::kBlue);
      item.UpdateMateItem();
      item.SetMateDataState(true);
      continue;
    }
    // A table shorter than asked has already said so; the row keeps no stale name.
    if (i - 1 < names.size())
      item.UpdateMateItem(names[i - 1]);
    else
      item.UpdateMateItem(RandomName());
    // The name is already set but stays hidden until the sequence reveals all opponents together.
    item.SetMateDataState(false);
    if (i - 1 < colours.size()) item.SetColour(colours[i - 1]);
  }
}

}  // namespace sl
