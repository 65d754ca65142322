// The battle HUD: gold, the campaign level, the player's share of all
// troops, a read-out over every tower, the boost / bomb / back buttons and
// the tutorial hand of the first two levels.
#pragma once

#include <map>
#include <memory>

#include "battle/TowerData.h"
#include "platform/tween/Tween.h"
#include "screens/battle/BattleHints.h"
#include "screens/battle/PauseOverlay.h"
#include "screens/battle/TowerInfo.h"
#include "ui/BasePanel.h"

namespace sl {

class Button;
class Image;
class RectTransform;
class Text;

class BattlePanel : public BasePanel {
 public:
  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void ClosePanel() override;
  void Dispose() override;

  void OnHandleBloodMessage(float pro);
  void OnHandleDisposeRoad();
  void OnHandleTowerData(TowerData towerData);

  // The bonus arrived from elsewhere (a late boost video of the level
  // result): the HUD stops offering it.
  void OnHandleAttackBonus();
  void OnHandleBombBtn();
  void OnHandleBackBtn();
  void OnHandleBoostBtn();

  // The read-outs shown now, by tower instance id.
  const std::map<int, std::unique_ptr<TowerInfo>>& TowerDic() const { return towerDic; }

 private:
  void DisposeTowerInfo();
  void StartDragHint();
  void StartCutHint();
  void HideHand();

  Handle<Button> backBtn;
  Handle<Button> bombBtn;
  Handle<Button> boostBtn;
  Handle<Text> goldNumText;
  Handle<Text> levelText;
  Handle<GameObject> levelBack;  // the plate behind the level text
  Handle<Image> blueImage;
  Handle<RectTransform> towerTrans;
  Handle<RectTransform> handTrans;
  std::map<int, std::unique_ptr<TowerInfo>> towerDic;
  Tween handleTweener;
  PauseOverlay pauseOverlay;
  BattleHints hints;
  bool leaving_ = false;  // the back button was pressed; the way out is under way
};

}  // namespace sl
