#include "run/ScriptedRun.h"

#include "battle/GameCtrl.h"
#include "sim/PointerDriver.h"
#include "sim/SimPlayer.h"
#include "platform/account/SimulatedAccountService.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "ui/UiQuery.h"

namespace sl {

namespace {
// A tap waits this long for its widget to show up (a panel opening in the
// same frame as the step, a button sliding in) before it counts as missing.
constexpr float kTapGraceSeconds = 0.5f;
constexpr int kTapGraceFrames = 60;
// A drag, cut or bot step waits this long for its battle before it fails.
constexpr float kBattleWaitSeconds = 120.0f;
}  // namespace

void ApplyRunServiceOptions(const RunServiceOptions& options) {
  AccountScript& account = SimulatedAccountService::Script();
  if (options.compliance) account.complianceCode = *options.compliance;
  if (!options.login.empty()) account.SetLoginOption(options.login);
  if (options.ads.empty()) return;
  AdScript ads = AdScript::NoFill();
  for (AdKind kind : {AdKind::Splash, AdKind::Banner, AdKind::Reward, AdKind::FullScreen}) {
    AdFill& fill = ads.For(kind);
    fill.fill = true;
    if (options.ads == "watch") {
      fill.viewer = AdViewer::WatchToEnd;
      fill.viewSeconds = 1.0f;
    } else {
      fill.viewer = options.ads == "skip" ? AdViewer::Skip : AdViewer::Close;
      fill.viewSeconds = 0.0f;
    }
  }
  SimulatedAdNetwork::Script() = ads;
}

ScriptedRun::ScriptedRun(RunScript script)
    : script_(std::move(script)), hand_(std::make_unique<PointerDriver>(static_cast<BattleView&>(*this))) {}

ScriptedRun::~ScriptedRun() = default;

float ScriptedRun::BattleTime() const {
  return battleStart_ < 0 ? 0.0f : static_cast<float>(GameCtrl::Instance()->BattleTime());
}

void ScriptedRun::Gesture(Vector2 from, Vector2 to, int steps) {
  steps = steps < 1 ? 1 : steps;
  pointer_.push_back({0, from});
  for (int i = 1; i <= steps; ++i)
    pointer_.push_back({1, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))});
  pointer_.push_back({2, to});
}

int ScriptedRun::FramesRun() const { return Time::frameCount(); }

bool ScriptedRun::HandFree() const { return pointer_.empty() && !sentThisFrame_ && !hand_->Busy(); }

bool ScriptedRun::BattleRunning() const {
  if (!GameCtrl::HasInstance()) return false;
  GameState s = GameCtrl::Instance()->GameState;
  return s == GameState::GameRunning || s == GameState::GamePause || s == GameState::GameResume;
}

void ScriptedRun::TrackBattle() {
  bool running = BattleRunning();
  if (running && !battleRunning_) battleStart_ = Time::time();
  if (!running && battleRunning_) {
    battleStart_ = -1;
    bot_.reset();  // the bot plays one battle
  }
  battleRunning_ = running;
}

void ScriptedRun::Fail(const std::string& why) {
  error_ = why;
  status_ = Status::Failed;
  Log::Error(why);
}

bool ScriptedRun::Step(const RunStep& step) {
  float now = Time::time();
  if (step.t && now + 1e-5f < *step.t) return false;
  if (step.after && now + 1e-5f < lastRan_ + *step.after) return false;
  if (eligibleSince_ < 0) {
    eligibleSince_ = now;
    eligibleFrame_ = Time::frameCount();
  }
  float waited = now - eligibleSince_;
  switch (step.kind) {
    case RunStep::Tap: {
      if (!HandFree()) return false;
      std::string why;
      auto at = UiQuery::FindTapPoint(step.name, &why);
      bool graceOver = waited >= kTapGraceSeconds || Time::frameCount() - eligibleFrame_ >= kTapGraceFrames;
      if (!at) {
        if (graceOver) Fail("line " + std::to_string(step.line) + ": tap " + step.name + ": " + why);
        return false;
      }
      // A widget still sliding in or covered gets its grace, then the tap.
      if (!UiQuery::TapReaches(step.name) && !graceOver) return false;
      pointer_.push_back({0, *at});
      pointer_.push_back({2, *at});
      return true;
    }
    case RunStep::Wait:
      if (UiQuery::IsOpen(step.panel)) return true;
      if (waited >= step.timeout)
        Fail("line " + std::to_string(step.line) + ": wait " + EnumName(step.panel) + ": not open after " +
             std::to_string(static_cast<int>(step.timeout)) + " s");
      return false;
    case RunStep::Drag:
    case RunStep::Cut: {
      int most = step.from > step.to ? step.from : step.to;
      if (!BattleRunning()) {
        if (waited >= kBattleWaitSeconds)
          Fail("line " + std::to_string(step.line) + ": " + step.Describe() + ": no battle is running");
        return false;
      }
      // The running battle's layout is all there is: waiting would not bring more towers.
      if (Tower(most) == nullptr) {
        int count = static_cast<int>(Towers().size());
        Fail("line " + std::to_string(step.line) + ": " + step.Describe() + ": the battle has " +
             std::to_string(count) + (count == 1 ? " tower" : " towers") +
             (count > 0 ? " (0 to " + std::to_string(count - 1) + ")" : ""));
        return false;
      }
      if (!HandFree()) return false;
      if (step.kind == RunStep::Drag) {
        hand_->Drag(step.from, step.to);
      } else if (!hand_->Cut(step.from, step.to)) {
        Log::Info("line " + std::to_string(step.line) + ": " + step.Describe() + ": no such road; skipped");
      }
      return true;
    }
    case RunStep::Bot:
      if (step.name == "none") {
        bot_.reset();
        return true;
      }
      if (!BattleRunning()) {
        if (waited >= kBattleWaitSeconds) Fail("line " + std::to_string(step.line) + ": " + step.Describe() + ": no battle is running");
        return false;
      }
      bot_ = MakeBot(step.name);
      return true;
    case RunStep::Quit:
      if (!HandFree()) return false;  // a tap under way lands first
      status_ = Status::Finished;
      return true;
  }
  return false;
}

void ScriptedRun::ActBot() {
  // From the battle's first frame on, as the simulator's hand: a battle the
  // matching screen starts after its frame's battlefield update runs it from
  // the next frame only.
  if (!GameCtrl::HasInstance() || GameCtrl::Instance()->BattleTime() <= 0) return;
  if (bot_ && pointer_.empty() && !hand_->Busy()) bot_->Act(*this, *hand_);
}

void ScriptedRun::SendPointerEvent() {
  sentThisFrame_ = !pointer_.empty();
  if (pointer_.empty()) return;
  PointerEvent e = pointer_.front();
  pointer_.pop_front();
  if (e.kind == 0) Input::QueuePointerDown(e.at);
  if (e.kind == 1) Input::QueuePointerMove(e.at);
  if (e.kind == 2) Input::QueuePointerUp(e.at);
}

ScriptedRun::Status ScriptedRun::BeforeFrame() {
  if (status_ != Status::Running) return status_;
  TrackBattle();
  // The bot's hand moves before this frame's pointer event goes out, as the
  // simulator's does: its gestures land on the frames they land on there.
  ActBot();
  // One pointer event per frame: a press, each move, the release. The hand
  // is busy until the frame that carries the last one has run.
  SendPointerEvent();
  bool hadBot = bot_ != nullptr;
  while (status_ == Status::Running && next_ < script_.steps.size()) {
    if (!Step(script_.steps[next_])) break;
    ++next_;
    lastRan_ = Time::time();
    eligibleSince_ = -1;
  }
  // A bot that has just joined plays from this frame on.
  if (!hadBot && bot_ && !sentThisFrame_) {
    ActBot();
    SendPointerEvent();
  }
  return status_;
}

}  // namespace sl
