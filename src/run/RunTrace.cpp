#include "run/RunTrace.h"

#include "battle/GameCtrl.h"

namespace sl {

std::unique_ptr<RunTrace> RunTrace::Open(const std::string& path, std::string* error) {
  std::unique_ptr<RunTrace> t(new RunTrace(path));
  if (!t->out_) {
    *error = "cannot write the trace file " + path;
    return nullptr;
  }
  return t;
}

void RunTrace::OnHostReady() { watch_.Listen(); }

void RunTrace::Close(const std::string& result) {
  trace_->Finish(result, towers_);
  trace_.reset();
}

void RunTrace::BeforeFrame() {
  if (!GameCtrl::HasInstance()) return;
  GameState state = GameCtrl::Instance()->GameState;
  if (trace_ && !decided_) {
    if (state == GameState::GameEnd) {
      // As the simulator: the towers at the decision, no snapshot after it.
      towers_ = BattleTrace::Towers();
      trace_->Stop();
      decided_ = true;
    } else if (state == GameState::GameReady || state == GameState::None) {
      Close("abandoned");  // left by the back button before a decision
    } else {
      trace_->AfterFrame();
      towers_ = BattleTrace::Towers();
    }
  }
  if (trace_ && decided_) {
    BattleWatch::Result r = watch_.Outcome();
    if (r != BattleWatch::Result::None)
      Close(r == BattleWatch::Result::Win ? "win" : "lose");
    else if (state == GameState::GameRunning)
      Close("abandoned");  // a new battle started before the result came
  }
  // A battlefield laid out is traced once it starts.
  if (state == GameState::GameReady) laidOut_ = true;
  if (!trace_ && laidOut_ && state == GameState::GameRunning) {
    laidOut_ = false;
    watch_.Clear();
    towers_ = BattleTrace::Towers();
    decided_ = false;
    trace_ = std::make_unique<BattleTrace>(out_);
  }
}

bool RunTrace::Finish() {
  if (trace_) Close("timeout");
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace sl
