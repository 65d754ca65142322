#include "sim/BattleHost.h"

#include "app/Common.h"
#include "app/Game.h"
#include "app/MonoUpdateManager.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "battle/LevelConfig.h"
#include "data/ConfigData.h"
#include "data/ConfigManager.h"
#include "data/UserDataManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "services/AssetBundleManager.h"
#include "ui/UIPanelManager.h"

namespace sl {

namespace {
constexpr int kTableFrames = 600;       // the tables arrive within a few frames
}  // namespace

BattleHost::BattleHost(const BattleHostOptions& options) {
  host_ = std::make_unique<HeadlessHost>(HeadlessOptions{
      .frameSeconds = options.frameSeconds,
      .screenWidth = options.screenWidth,
      .screenHeight = options.screenHeight,
      .dataDir = options.dataDir,
      .seed = options.seed});
  GameObject* root = host_->SceneRoot();
  if (!root) {
    error_ = "the main scene did not load";
    return;
  }
  watch_.Listen();
  // The scene is bound; the screens are left out by keeping the root's
  // first frame from running, and the services start in start-up's order.
  if (Game* game = root->GetComponent<Game>()) Scene::DestroyImmediate(game);
  MonoUpdateManager::Instance()->Startup();
  ConfigManager::Instance()->StartUp();
  AssetBundleManager::Instance()->StartUp();
  ConfigData::Instance()->StartUp();
  GameCtrl::Instance()->StartUp();
  ready_ = host_->RunUntil([] { return ConfigData::Instance()->SceneArr().has_value(); }, kTableFrames);
  if (!ready_) error_ = "the configuration tables did not arrive";
}

BattleHost::~BattleHost() = default;

void BattleHost::LeaveResult() {
  // The last battle's result screen would cover the next battlefield: the
  // player leaves it first, as its buttons do in the game.
  UIPanelManager* panels = UIPanelManager::Instance();
  panels->ClosePanel(PanelType::CelebratePanel);
  panels->ClosePanel(PanelType::PVPSettlementPanel);
}

void BattleHost::PrepareLevel(int level) {
  LeaveResult();
  if (level > 0) UserDataManager::Instance()->SetLevelID(level);
  GameCtrl::Instance()->GameReady(-1);
  layoutFrame_ = Time::frameCount();
}

void BattleHost::PreparePvp(int pvpKey) {
  LeaveResult();
  GameCtrl::Instance()->GameReady(pvpKey);
  layoutFrame_ = Time::frameCount();
}

void BattleHost::PrepareLayout(const LevelConfig& layout, int pvpKey) {
  LeaveResult();
  GameCtrl::Instance()->GameReady(pvpKey, layout);
  layoutFrame_ = Time::frameCount();
}

void BattleHost::Start() {
  // The towers' first frame runs before the start, as behind the home screen.
  if (layoutFrame_ >= 0 && Time::frameCount() <= layoutFrame_) host_->RunFrames(1);
  watch_.Clear();
  GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
  startTime_ = Time::time();
}

float BattleHost::BattleTime() const {
  return startTime_ < 0 ? 0.0f : static_cast<float>(GameCtrl::Instance()->BattleTime());
}

}  // namespace sl
