/*
 * Keeps the latest state and running counts from the battle's broadcast messages. Listen registers
 * the handlers once; Clear then resets the values between battles and leaves the listeners in
 * place.
 */
#include "sim/BattleWatch.h"

#include "app/MessageManager.h"

namespace sl {

void BattleWatch::Listen() {
  MessageManager::AddListener("OnHandleTowerData", this, &BattleWatch::OnHandleTowerData);
  MessageManager::AddListener("OnHandleBloodMessage", this, &BattleWatch::OnHandleBloodMessage);
  MessageManager::AddListener("SetFailObjState", this, &BattleWatch::SetFailObjState);
  MessageManager::AddListener("OnHandleRankState", this, &BattleWatch::OnHandleRankState);
  MessageManager::AddListener("OnHandleDisposeRoad", this, &BattleWatch::OnHandleDisposeRoad);
}

void BattleWatch::Clear() {
  readouts_.clear();
  readoutCount_ = 0;
  share_.reset();
  result_ = Result::None;
  resultCount_ = 0;
  disposeRoad_ = 0;
}

void BattleWatch::OnHandleTowerData(TowerData data) {
  // Overwrites the tower's previous read-out, while the count grows with every message.
  readouts_[data.instanceID] = data;
  ++readoutCount_;
}
void BattleWatch::OnHandleBloodMessage(float share) { share_ = share; }
// The flag means failure here, so true is a loss; in OnHandleRankState true is a win.
void BattleWatch::SetFailObjState(bool failed) {
  result_ = failed ? Result::Lose : Result::Win;
  ++resultCount_;
}
void BattleWatch::OnHandleRankState(bool won) {
  result_ = won ? Result::Win : Result::Lose;
  ++resultCount_;
}
void BattleWatch::OnHandleDisposeRoad() { ++disposeRoad_; }

}  // namespace sl
