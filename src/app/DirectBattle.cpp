#include "app/DirectBattle.h"


#include "app/Common.h"
#include "battle/GameCtrl.h"
#include "battle/LevelConfigScriptObject.h"
#include "battle/LevelConfig.h"
#include "battle/sim/PointerDriver.h"
#include "data/ConfigData.h"
#include "screens/loading/LoadingPanel.h"
#include "platform/input/Input.h"
#include "services/ADManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "ui/UIPanelManager.h"

namespace sl {

namespace {
constexpr int kTableFrames = 300;       // start-up gets this long to bring the tables
constexpr float kPressHeight = 2.5f;    // the middle of a tower's body
// Gestures take as many frames as the simulator's hand takes for them.
constexpr int kDragSteps = PointerDriver::kDragSteps;
constexpr int kCutSteps = PointerDriver::kCutSteps;

}  // namespace

DirectBattle::DirectBattle(int campaignLevel, int pvpKey, SimScript script)
    : level_(campaignLevel), pvpKey_(pvpKey), script_(std::move(script)) {}

Vector2 DirectBattle::TowerPoint(int index) const {
  Transform* towers = Common::LevelTowerTrans();
  Camera* cam = Common::GameCamera();
  if (!towers || !cam || index >= towers->childCount()) return {-1, -1};
  Transform* t = towers->GetChild(index);
  Vector3 s = cam->WorldToScreenPoint(t->position() + t->up() * kPressHeight);
  return {s.x, s.y};
}

void DirectBattle::QueueGesture(Vector2 from, Vector2 to, int steps) {
  pending_.push_back({0, from});
  for (int i = 1; i <= steps; ++i) pending_.push_back({1, Vector2::Lerp(from, to, static_cast<float>(i) / steps)});
  pending_.push_back({2, to});
}

std::string DirectBattle::BeforeFrame() {
  if (failed_) return {};
  if (laidOut_ && !started_) {
    // A frame after the layout, as the start button comes after it in the game.
    // The HUD opens first: it hears the towers' first read-outs at the start.
    UIPanelManager::Instance()->OpenPanelIfAuthored(PanelType::BattlePanel);
    GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
    // Past the loading screen now: it gives way to the battle, and a late
    // splash must not cover it.
    UIPanelManager::Instance()->ClosePanel(PanelType::LoadingPanel);
    LoadingPanel::GameStart = true;
    started_ = true;
    startTime_ = Time::time();
    return {};
  }
  if (!started_) {
    if (!GameCtrl::HasInstance() || !ConfigData::Instance()->SceneArr()) {
      if (++waitedFrames_ > kTableFrames) {
        failed_ = true;
        return "the configuration tables did not arrive";
      }
      return {};
    }
    if (level_ > 0) {
      const LevelConfig* layout = LevelConfigScriptObject::Instance()->GetLevelByID(level_);
      if (!layout) {
        failed_ = true;
        return "there is no campaign level " + std::to_string(level_);
      }
      GameCtrl::Instance()->GameReady(-1, *layout);
    } else {
      GameCtrl::Instance()->GameReady(pvpKey_);
    }
    laidOut_ = true;
    return {};
  }
  if (!pending_.empty()) {
    auto [kind, p] = pending_.front();
    pending_.erase(pending_.begin());
    if (kind == 0) Input::QueuePointerDown(p);
    if (kind == 1) Input::QueuePointerMove(p);
    if (kind == 2) Input::QueuePointerUp(p);
    return {};
  }
  if (next_ < script_.actions.size() && Time::time() - startTime_ >= script_.actions[next_].t) {
    const SimAction& a = script_.actions[next_++];
    Vector2 from = TowerPoint(a.from), to = TowerPoint(a.to);
    if (a.kind == SimAction::Drag) {
      QueueGesture(from, to, kDragSteps);
    } else {
      // A swipe across the middle of the road, square to it on screen.
      Vector2 mid = Vector2::Lerp(from, to, 0.5f), along = to - from;
      float len = along.Length();
      Vector2 side = len > 0 ? Vector2{-along.y / len, along.x / len} * 60.0f : Vector2{60, 0};
      QueueGesture(mid - side, mid + side, kCutSteps);
    }
  }
  return {};
}

}  // namespace sl
