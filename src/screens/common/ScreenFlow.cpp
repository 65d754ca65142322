/*
 * Switches between screens and has GameCtrl lay out the battle that belongs to each.
 */
#include "screens/common/ScreenFlow.h"

#include "app/MessageManager.h"
#include "battle/GameCtrl.h"
#include "platform/core/Random.h"
#include "ui/UIPanelManager.h"

namespace sl::screens {

void GoHome() {
  UIPanelManager* panels = UIPanelManager::Instance();
  panels->OpenPanel(PanelType::CommonPanel);
  panels->OpenPanel(PanelType::GamePanel);
  GameCtrl::Instance()->GameReady(-1);
}

void StartPvpMatch() {
  // The upper bound is exclusive, giving 1, 2 or 3.
  const int mates = Random::Range(1, 4);
  GameCtrl::Instance()->GameReady(mates);
  UIPanelManager::Instance()->OpenPanel(PanelType::PVPPanel);
  // Sent after the panel is opened, so that it can be there to receive the number.
  MessageManager::BroadMessage<int>("OnHandleMateNum", mates);
}

}  // namespace sl::screens
