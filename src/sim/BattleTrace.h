// The simulator's trace: one JSON object per line for every capture, road
// laid or removed, unit sent or killed and arrow fired, and a snapshot of
// every tower once a game second (at the first frame of each second).
// Times are the battle's clock (GameCtrl::BattleTime), so the simulator
// and the game write the same trace for the same battle;
// towers are named by their index in the layout, units by the order they
// were sent in, so two runs of the same battle write the same text.
#pragma once

#include <map>
#include <ostream>

#include "battle/BattleEvents.h"
#include "platform/serial/Json.h"

namespace sl {

class BattleTrace : public BattleObserver {
 public:
  explicit BattleTrace(std::ostream& out);
  ~BattleTrace() override;

  // After every frame: the snapshots that fell due.
  void AfterFrame();
  // Hears nothing more (the battle is decided or over).
  void Stop();
  // The closing line, with the towers as they stood when it stopped.
  void Finish(const std::string& result, const Json& towers);

  // {"index", "color", "blood", "level", "roads"} of every tower now.
  static Json Towers();

  void OnCapture(const ItemConfig& tower, int oldColor) override;
  void OnRoadAccepted(const ItemConfig& tower, const ItemRoad& road) override;
  void OnRoadDisposed(const ItemRoad& road) override;
  void OnUnitSent(const ItemRoad& road, const ItemPlayer& unit) override;
  void OnUnitKilled(const ItemPlayer& unit) override;
  void OnArrowFired(const ItemConfig& tower, const ItemArrow& arrow) override;

 private:
  Json Line(const char* event) const;
  void Write(const Json& line);
  int IndexOf(int instanceId) const;
  int FromOf(const ItemRoad& road) const;

  std::ostream& out_;
  int nextSnapshot_ = 1;
  int nextUnit_ = 0;
  std::map<const ItemPlayer*, int> units_;  // pooled units are reused: the latest send wins
  bool stopped_ = false;
  double stoppedAt_ = 0;
  bool finished_ = false;
};

}  // namespace sl
