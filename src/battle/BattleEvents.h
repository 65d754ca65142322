// What happens in a battle, told to one optional observer (the simulator's
// trace, tools). The battle never depends on anyone listening.
#pragma once

namespace sl {

class ItemConfig;
class ItemRoad;
class ItemPlayer;
class ItemArrow;

class BattleObserver {
 public:
  virtual ~BattleObserver() = default;
  // `tower` has just changed from `oldColor` to its current colour.
  virtual void OnCapture(const ItemConfig& tower, int oldColor) { (void)tower, (void)oldColor; }
  // `road` joined `tower`'s road list (a player's drag or an enemy decision).
  virtual void OnRoadAccepted(const ItemConfig& tower, const ItemRoad& road) { (void)tower, (void)road; }
  // `road` stopped standing (cut, replaced, its tower captured or levelled down, cleared).
  virtual void OnRoadDisposed(const ItemRoad& road) { (void)road; }
  virtual void OnUnitSent(const ItemRoad& road, const ItemPlayer& unit) { (void)road, (void)unit; }
  // `unit` lost its last hit point.
  virtual void OnUnitKilled(const ItemPlayer& unit) { (void)unit; }
  virtual void OnArrowFired(const ItemConfig& tower, const ItemArrow& arrow) { (void)tower, (void)arrow; }
};

namespace BattleEvents {
void SetObserver(BattleObserver* observer);
BattleObserver* Observer();
}  // namespace BattleEvents

// Tells the observer, if there is one: SL_BATTLE_EVENT(OnCapture(*this, old)).
#define SL_BATTLE_EVENT(call)                                           \
  do {                                                                  \
    if (::sl::BattleObserver* o_ = ::sl::BattleEvents::Observer()) o_->call; \
  } while (0)

}  // namespace sl
