// The towers of the current battlefield and the battle's referee: updates
// every tower each frame while the battle runs, reports the player's troop
// share, relays the player's drag, picks the target of an enemy tower's new
// road, decides victory and defeat and runs the result sequence. Names of
// the battle: docs/glossary.md.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/Singleton.h"
#include "platform/scene/Object.h"

namespace sl {

class ItemConfig;
class Timer;

class ItemConfigManager : public Singleton<ItemConfigManager> {
 public:
  void Dispose() override {}

  // Destroys every tower (with its roads, units and arrows); the array is none after.
  void GameClear();
  // Collects the towers under the tower root, in hierarchy (layout) order.
  void GameInit();
  // Every tower broadcasts its read-out; the first one starts its enemy timer.
  void GameStart();
  void OnUpdaten();
  // Target of the next road of the tower at `index`, or none.
  ItemConfig* FindItem(int index);
  // After every capture: ends the battle when it is decided.
  void CheckVictory();

  // The collected towers (none entries for towers destroyed meanwhile);
  // empty when no battlefield is collected.
  std::vector<ItemConfig*> Items() const;
  bool HasBattlefield() const { return itemArr.has_value(); }
  int DragIndex() const { return dragIndex; }
  // Whether this battle's result sequence has begun.
  bool ResultPending() const { return resultStarted_; }

 private:
  void OnHandleMouseState(int index, int state);
  void ShowRankPanel(bool state);
  void ShowCelebratePanel(bool state);
  void RunResultSequence(bool campaign, bool state);
  void ItemUpdaten();
  ItemConfig* At(int index) const;

  std::optional<std::vector<Handle<ItemConfig>>> itemArr;
  int dragIndex = -1;
  float totalValue = 0;
  float blueValue = 0;
  float waitTime = 1.0f;
  // The result sequence runs once per battlefield.
  bool resultStarted_ = false;
  int battleSerial_ = 0;
  std::shared_ptr<Timer> resultTimer_;
};

}  // namespace sl
