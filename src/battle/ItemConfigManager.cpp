/*
 * Keeps handles to the battlefield's towers, updates them each frame and turns their ownership
 * into a result. A tower's slot in the array is also its ItemIndex, so drag callbacks and target
 * choice address towers by slot, and a destroyed tower leaves an empty handle instead of shifting
 * the rest. GameInit must run before anything else finds a tower. CheckVictory hands a decided
 * battle to RunResultSequence, whose delayed steps go on only while the battle serial is
 * unchanged.
 */
#include "battle/ItemConfigManager.h"

#include <limits>

#include "app/Common.h"
#include "app/MessageManager.h"
#include "app/Timer.h"
#include "battle/BattleServices.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/TowerRules.h"
#include "data/UserDataManager.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

// Slots are kept, so a destroyed tower comes out as null and callers must test each entry.
std::vector<ItemConfig*> ItemConfigManager::Items() const {
  std::vector<ItemConfig*> out;
  if (!itemArr) return out;
  out.reserve(itemArr->size());
  for (const auto& h : *itemArr) out.push_back(h.Get());
  return out;
}

ItemConfig* ItemConfigManager::At(int index) const {
  if (!itemArr || index < 0 || index >= static_cast<int>(itemArr->size())) return nullptr;
  return (*itemArr)[static_cast<std::size_t>(index)].Get();
}

void ItemConfigManager::GameClear() {
  if (itemArr) {
    for (const auto& h : *itemArr)
      if (ItemConfig* tower = h.Get()) tower->Destroy();
  }
  itemArr.reset();
}

void ItemConfigManager::GameInit() {
  itemArr.emplace();
  // A new battlefield: a result sequence still pending belongs to the old one.
  ++battleSerial_;
  resultStarted_ = false;
  // Cancelling covers a wait still running; once the interstitial has been requested, only the
  // raised serial stops the old sequence.
  Timer::Cancel(resultTimer_);
  resultTimer_.reset();
  Transform* root = Common::LevelTowerTrans();
  if (!root) return;
  std::vector<ItemConfig*> towers;
  for (Transform* child : root->children())
    for (ItemConfig* t : child->gameObject()->GetComponentsInChildren<ItemConfig>()) towers.push_back(t);
  // The index is given in the same pass that appends the handle, which keeps ItemIndex equal to
  // the slot.
  for (std::size_t i = 0; i < towers.size(); ++i) {
    towers[i]->mouseCallBack = IntTwoCallBack(IntTwoCallBack::Bind(this, &ItemConfigManager::OnHandleMouseState));
    towers[i]->ItemIndex = static_cast<int>(i);
    itemArr->emplace_back(towers[i]);
  }
}

void ItemConfigManager::GameStart() {
  for (ItemConfig* tower : Items())
    if (tower) tower->SendTowerDataMessage();
}

void ItemConfigManager::OnUpdaten() { ItemUpdaten(); }

void ItemConfigManager::ItemUpdaten() {
  totalValue = 0;
  blueValue = 0;
  if (itemArr) {
    for (std::size_t i = 0; i < itemArr->size(); ++i) {
      ItemConfig* tower = (*itemArr)[i].Get();
      if (!tower) continue;
      // Troops are counted after the tower's own update, so the share includes this frame's
      // changes: 30 blue of 120 in all gives 0.25.
      tower->OnUpdaten();
      totalValue += static_cast<float>(tower->BloodValue());
      if (tower->ItemType() == TowerRules::kBlue) blueValue += static_cast<float>(tower->BloodValue());
    }
  }
  // No troops at all is a share of 0, not 0/0.
  float share = totalValue > 0 ? blueValue / totalValue : 0.0f;
  MessageManager::BroadMessage<float>("OnHandleBloodMessage", share);
}

void ItemConfigManager::OnHandleMouseState(int index, int state) {
  if (state == ItemConfig::kDragBegan) {
    dragIndex = index;
  } else if (state == ItemConfig::kDragAccepted) {
    // dragIndex keeps the last origin after a drag ends; -1 means no drag has begun yet.
    if (dragIndex == -1) return;
    ItemConfig* dragged = At(dragIndex);
    if (!dragged) return;
    if (index == dragIndex)
      dragged->DisposeRoad();
    else
      dragged->SetRoadTarget(At(index));
  }
}

// Prefers the nearest tower of another colour, neutral ones included, and falls back to an ally.
// Squared distances suffice for comparing: 9 beats 16, and on a tie the earlier slot stays.
ItemConfig* ItemConfigManager::FindItem(int index) {
  if (!itemArr || itemArr->empty()) return nullptr;
  ItemConfig* self = At(index);
  if (!self) return nullptr;
  int nearest = -1, lastOther = -1, ally = -1;
  float best = std::numeric_limits<float>::max();
  for (int j = 0; j < static_cast<int>(itemArr->size()); ++j) {
    if (j == index) continue;
    ItemConfig* other = At(j);
    if (!other || !TowerRules::AcceptsRoad(*self, *other)) continue;
    if (other->ItemType() == self->ItemType()) {
      // An ally already feeding this tower is passed over, since SetRoadTarget would remove that
      // ally's road. Among several allies the last slot wins.
      if (!other->IsExistLine(self->InstanceID())) ally = j;
    } else {
      float d = (self->TransPos() - other->TransPos()).SqrLength();
      lastOther = j;
      if (d < best) {
        nearest = j;
        best = d;
      }
    }
  }
  if (nearest != -1) return At(nearest);
  // Reached only if no distance compared below the float maximum.
  if (lastOther != -1) return At(lastOther);
  if (ally != -1) return At(ally);
  return nullptr;
}

void ItemConfigManager::CheckVictory() {
  int blue = 0, enemy = 0, count = 0;
  for (ItemConfig* tower : Items()) {
    if (!tower) continue;
    ++count;
    if (tower->ItemType() == TowerRules::kBlue)
      ++blue;
    else if (tower->ItemType() != TowerRules::kGrey)
      ++enemy;
  }
  // With three blue and two grey towers, state -1 plays on while the other states count it as won.
  if (GameCtrl::Instance()->PVPState() == -1) {
    if (blue == 0)
      ShowCelebratePanel(true);
    else if (blue == count)
      ShowCelebratePanel(false);  // neutral towers must fall too
  } else {
    if (blue == 0)
      ShowRankPanel(false);
    else if (enemy == 0)
      ShowRankPanel(true);  // neutral towers may stand
  }
}

// The flags run opposite ways: true means defeat here but victory in ShowRankPanel.
void ItemConfigManager::ShowCelebratePanel(bool state) { RunResultSequence(true, state); }
void ItemConfigManager::ShowRankPanel(bool state) { RunResultSequence(false, state); }

void ItemConfigManager::RunResultSequence(bool campaign, bool state) {
  // Captures during the wait may meet an end condition again; one result per battle.
  if (resultStarted_) return;
  resultStarted_ = true;
  // Set before the wait, so CanLayRoad refuses new roads from this moment.
  GameCtrl::Instance()->GameState = GameState::GameEnd;
  int serial = battleSerial_;
  auto stillThisBattle = [serial] { return ItemConfigManager::Instance()->battleSerial_ == serial; };
  resultTimer_ = Timer::Register(waitTime, [=] {
    if (!stillThisBattle()) return;
    BattleServices::ShowInterstitial([=] {
      // Checked again because a new battlefield may have been collected while the interstitial was
      // up.
      if (!stillThisBattle()) return;
      // The level and its gold in one save; the result screen shows the reward.
      if (campaign && !state) UserDataManager::Instance()->UpdateLevelWon();
      GameCtrl::Instance()->OnHandleGameState(GameState::GameEnd);
      if (campaign)
        MessageManager::BroadMessage<bool>("SetFailObjState", state);
      else
        MessageManager::BroadMessage<bool>("OnHandleRankState", state);
    });
  });
}

}  // namespace sl
