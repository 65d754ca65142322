// Listens to the battle's messages where the battle HUD and the result
// screens would: the towers' read-outs, the player's troop share and the
// result message. Headless runs read the battle's outcome here.
#pragma once

#include <map>
#include <optional>

#include "battle/TowerData.h"

namespace sl {

class BattleWatch {
 public:
  enum class Result { None, Win, Lose };

  // Registers the listeners; call again after an engine reset.
  void Listen();
  void Clear();

  // The read-out last broadcast by each tower, by its instance id.
  const std::map<int, TowerData>& Readouts() const { return readouts_; }
  int ReadoutCount() const { return readoutCount_; }
  std::optional<float> Share() const { return share_; }
  Result Outcome() const { return result_; }
  // Result messages heard (one per battle).
  int ResultCount() const { return resultCount_; }
  int DisposeRoadCount() const { return disposeRoad_; }

 private:
  void OnHandleTowerData(TowerData data);
  void OnHandleBloodMessage(float share);
  void SetFailObjState(bool failed);
  void OnHandleRankState(bool won);
  void OnHandleDisposeRoad();

  std::map<int, TowerData> readouts_;
  int readoutCount_ = 0;
  std::optional<float> share_;
  Result result_ = Result::None;
  int resultCount_ = 0;
  int disposeRoad_ = 0;
};

}  // namespace sl
