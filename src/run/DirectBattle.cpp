#include "run/DirectBattle.h"

#include "battle/GameCtrl.h"
#include "battle/LevelConfigScriptObject.h"
#include "battle/LevelConfig.h"
#include "battle/PVPConfigScriptObject.h"
#include "data/ConfigData.h"
#include "platform/resources/Resources.h"
#include "screens/loading/LoadingPanel.h"
#include "ui/UIPanelManager.h"

namespace sl {

namespace {
constexpr int kTableFrames = 300;  // start-up gets this long to bring the tables
}  // namespace

DirectBattle::DirectBattle(int campaignLevel, int pvpKey) : level_(campaignLevel), pvpKey_(pvpKey) {}

std::string DirectBattle::Check() const {
  if (level_ > 0) {
    if (LevelConfigScriptObject::Instance()->GetLevelByID(level_)) return {};
    return "--battle " + std::to_string(level_) + ": " + Resources::FileOf(LevelConfigScriptObject::kResourcePath) +
           " has no campaign level " + std::to_string(level_);
  }
  if (PVPConfigScriptObject::Instance()->HasKey(pvpKey_)) return {};
  return "--pvp " + std::to_string(pvpKey_) + ": " + Resources::FileOf(PVPConfigScriptObject::kResourcePath) +
         " has no layout for " + std::to_string(pvpKey_) + (pvpKey_ == 1 ? " opponent" : " opponents");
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
  return {};
}

}  // namespace sl
