/*
 * Runs a battle from its state changes: OnHandleGameState records the new state, then calls the
 * handler that lays out, starts, ends, freezes or resumes the battle. PrepareBattlefield has to
 * come before GameStart, because it wipes the last battle and builds the towers that GameStart
 * sets going. OnUpdaten, registered in Init, then advances the battle clock each frame and, in
 * GameRunning only, updates the towers and looks for a cutting swipe. Score and gold gather here
 * during a battle and go back to zero with the next layout.
 */
#include "battle/GameCtrl.h"

#include <string>

#include "app/Common.h"
#include "app/GameTools.h"
#include "app/MessageManager.h"
#include "app/MonoUpdateManager.h"
#include "app/RequiredAsset.h"
#include "battle/BattlePause.h"
#include "battle/BattleServices.h"
#include "battle/EffectManager.h"
#include "battle/GamePoolManager.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "battle/ItemRoad.h"
#include "battle/LevelConfigScriptObject.h"
#include "battle/PVPConfigScriptObject.h"
#include "battle/TowerRules.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl {

namespace {
// Base seconds between two roads of an enemy tower. ItemConfig::AutoAttack multiplies them by the
// tower's level, so a level 2 tower waits 16 seconds in the campaign and 4 in PVP.
constexpr float kCampaignInterval = 8.0f;
constexpr float kPVPInterval = 2.0f;
}  // namespace

void GameCtrl::Init() {
  Singleton<GameCtrl>::Init();
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(this, &GameCtrl::OnUpdaten));
}

void GameCtrl::OnHandleGameState(sl::GameState _gameState) {
  // Recorded before the handler runs, because some handlers replace it: GameStart and GameResume
  // both leave GameRunning behind.
  GameState = _gameState;
  switch (_gameState) {
    // A state change can only ask for the campaign; a PVP match has to call GameReady with its
    // number of opponents.
    case sl::GameState::GameReady: GameReady(-1); break;
    case sl::GameState::GameStart: GameStart(); break;
    case sl::GameState::GameEnd: GameEnd(); break;
    case sl::GameState::GamePause: GamePause(); break;
    case sl::GameState::GameDie: GameDie(); break;
    case sl::GameState::GameResume: GameResume(); break;
    default: break;  // only recorded
  }
}

void GameCtrl::GameReady(int pvpType) { PrepareBattlefield(pvpType, nullptr); }

void GameCtrl::GameReady(int pvpType, const LevelConfig& layout) { PrepareBattlefield(pvpType, &layout); }

void GameCtrl::PrepareBattlefield(int pvpType, const LevelConfig* layout) {
  // The manager lets go of its towers first, while their objects still exist; the level's children
  // are cleared further down.
  ItemConfigManager::Instance()->GameClear();
  ++battlefieldSerial_;
  // Whatever the last battle left behind goes with it: units still walking
  // (a cut road's), parked ones, arrows, and a press held on a tower.
  GamePoolManager::Instance()->Dispose();
  ItemConfig::IsDragging = false;
  battleTime_ = 0;
  battleClockRuns_ = false;
  gold_ = 0;
  GameState = sl::GameState::GameReady;
  score_ = 0;
  starCount_ = 0;
  Common::AdditionalAttack = 0;
  // Read anew for each battlefield, and before LoadLevel, which looks the layout up by it.
  levelID_ = UserDataManager::Instance()->LevelID();
  GameTools::ClearAllChildImmediate(Common::LevelSceneTrans());
  GameTools::ClearAllChildImmediate(Common::LevelTowerTrans());
  GameTools::ClearAllChildImmediate(Common::LevelBlockTrans());
  EffectManager::Instance()->Dispose();
  // Kept for GameEnd, which picks its closing panel by it.
  pvpState_ = pvpType;
  if (pvpType == -1) {
    Common::IntervalTime = kCampaignInterval;
    // A layout from the caller replaces the asset lookup alone; the interval still follows
    // pvpType.
    if (layout)
      LoadLayout(*layout);
    else
      LoadLevel();
  } else {
    Common::IntervalTime = kPVPInterval;
    if (layout)
      LoadLayout(*layout);
    else
      LoadPVPLevel(pvpType);
  }
  // Comes last, once the new towers are in the scene.
  ItemConfigManager::Instance()->GameInit();
}

void GameCtrl::LoadLevel() {
  const LevelConfig* config = LevelConfigScriptObject::Instance()->GetLevelByID(levelID_);
  if (!config) {
    NoLayout(LevelConfigScriptObject::kResourcePath, "no campaign level " + std::to_string(levelID_));
    return;
  }
  LoadLayout(*config);
}

void GameCtrl::LoadPVPLevel(int playerNum) {
  const LevelConfig* config = PVPConfigScriptObject::Instance()->GetLevelByKey(playerNum);
  if (!config) {
    NoLayout(PVPConfigScriptObject::kResourcePath, "no layout for " + std::to_string(playerNum) + " opponents");
    return;
  }
  LoadLayout(*config);
}

void GameCtrl::NoLayout(const char* asset, const std::string& what) {
  // A battle without its layout cannot be played: the asset is at fault.
  std::string file = Resources::FileOf(asset);
  // A file that has already failed is not logged a second time.
  if (RequiredAsset::Failed(file)) return;
  Log::Error("the levelconfig is null, the level" + std::to_string(levelID_));
  RequiredAsset::Fail(file, "the layouts have " + what);
}

void GameCtrl::LoadLayout(const LevelConfig& config) {
  std::string scenePath = "Scenes/" + ConfigData::Instance()->GetScenePrefabPath(config.SceneID);
  // A scene that fails to load is passed over, and the towers are still laid out.
  if (GameObject* scene = GameTools::ResourceLoad(scenePath, Common::LevelSceneTrans()))
    scene->SetLayer(TowerRules::kSceneLayer);
  for (const LevelItem& item : config.ItemArr) {
    GameObject* go = GameTools::ResourceLoad("Prefabs/" + item.ItemPrefabName, Common::LevelTowerTrans());
    if (!go) continue;
    auto* tower = go->GetComponent<ItemConfig>();
    go->transform()->SetPosition(item.ItemPos);
    go->transform()->SetRotation(Quaternion::Euler(item.ItemAngle));
    // A prefab without an ItemConfig still stands at its place, but takes no troops or colour.
    if (!tower) continue;
    // The tower's own copy: a battle never changes the layout asset.
    tower->itemConfig.ItemPos = item.ItemPos;
    tower->itemConfig.ItemAngle = item.ItemAngle;
    tower->itemConfig.ItemPrefabName = item.ItemPrefabName;
    tower->itemConfig.ItemBlood = item.ItemBlood;
    tower->itemConfig.ItemColor = item.ItemColor;
    tower->itemConfig.ItemAttack = item.ItemAttack;
    // Paints by the colour copied just above, so it has to follow the copying.
    tower->InitColor();
  }
  for (const LevelBlock& block : config.BlockArr) {
    GameObject* go = GameTools::ResourceLoad("Prefabs/" + block.ItemPrefabName, Common::LevelBlockTrans());
    if (!go) continue;
    go->transform()->SetPosition(block.ItemPos);
    go->transform()->SetRotation(Quaternion::Euler(block.ItemAngle));
  }
}

void GameCtrl::GameStart() {
  // The battle's clock and its units' physics steps start with it, so it
  // plays the same after any run of screens and battles.
  battleTime_ = 0;
  battleClockRuns_ = true;
  Engine::RestartPhysicsSteps();
  // GameStart is only a passing state; without this line OnUpdaten would leave the battlefield
  // standing still.
  GameState = sl::GameState::GameRunning;
  ItemConfigManager::Instance()->GameStart();
}

void GameCtrl::GameEnd() {
  ItemConfigManager::Instance()->GameClear();
  BattleServices::ClosePanel(PanelType::BattlePanel);
  BattleServices::OpenPanel(pvpState_ == -1 ? PanelType::CelebratePanel : PanelType::PVPSettlementPanel);
}

// The state recorded by OnHandleGameState is what halts the towers and the swipe; only the sound
// needs a call.
void GameCtrl::GamePause() { BattleServices::PauseAudio(); }

void GameCtrl::GameResume() { GameState = sl::GameState::GameRunning; }

void GameCtrl::GameDie() {
  // Leaving GameRunning freezes the battlefield behind the panel until GameResume sets it again.
  GameState = sl::GameState::GameDie;
  BattleServices::PauseAudio();
  BattleServices::OpenPanel(PanelType::DiePanel);
}

void GameCtrl::OnUpdaten() {
  // The clock stops when the battle is decided (and, with the game's time,
  // while the player pauses).
  if (battleClockRuns_ && GameState != sl::GameState::GameEnd) battleTime_ += Time::deltaTime();
  // The player's pause stops the battlefield, the cutting swipe included.
  if (GameState != sl::GameState::GameRunning || BattlePause::IsPaused()) return;
  ItemConfigManager::Instance()->OnUpdaten();
  DragLine();
}

// Cuts at most one road a frame. Nothing ends the swipe after a cut, so one long swipe can cut
// several roads in turn.
void GameCtrl::DragLine() {
  // While a tower is being dragged the same press is drawing a road, so it must not cut one.
  if (ItemConfig::IsDragging || !Input::GetMouseButton(0)) return;
  Vector2 pointer = Input::mousePosition();
  // The swipe is measured from where the press began. Until the pointer is DragLimit away from
  // there, the press counts as a tap and cuts nothing.
  if (Input::GetMouseButtonDown(0)) mousePos = {pointer.x, pointer.y, 0};
  if (Vector2::Distance(pointer, {mousePos.x, mousePos.y}) < Common::DragLimit) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  RaycastHit hit;
  // Only the road layer is asked, so a tower or unit in front of a road does not shield it.
  if (!Physics::Raycast(cam->ScreenPointToRay(pointer), hit, Common::RayDistance, TowerRules::kRoads)) return;
  GameObject* go = hit.gameObject();
  auto* road = go ? go->GetComponent<ItemRoad>() : nullptr;
  // Only the player's own roads can be cut.
  if (!road || road->playerColor != TowerRules::kBlue) return;
  if (UserDataManager::Instance()->LevelID() == 2) MessageManager::BroadMessage("OnHandleDisposeRoad");
  road->Dispose();
}

void GameCtrl::OnHandleHitCount(int count) {
  // A count of 0 earns one point and any other count two, whatever its size: counts of 0 and then
  // 5 make a score of 3.
  score_ += count != 0 ? 2 : 1;
  MessageManager::BroadMessage<int, int>("OnHandleScore", score_, count);
}

void GameCtrl::OnHandleGold(int num) { gold_ += num; }

}  // namespace sl
