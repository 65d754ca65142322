// The level result: win or loss, the gold a win pays, the progress through
// the current block of 20 levels over its scene's picture, and the ways
// home (plain, with triple gold, or into the next battle with the attack
// bonus). The win object holds the reward, the progress and the Gold,
// Boost and Next buttons; the loss object holds the Again button.
#pragma once

#include "ui/BasePanel.h"

namespace sl {

class Button;
class Image;
class Text;

class CelebratePanel : public BasePanel {
 public:
  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;

  // true: the level was lost.
  void SetFailObjState(bool state);
  void OnHandleGoldMessage();

  void OnHandleBoostBtn();
  void OnHandleGoldBtn();
  void OnHandleNextBtn();
  void OnHandleAgainBtn();

  // The reward of the last win.
  int GoldNum() const { return goldNum; }

 private:
  void RefreshProgress();
  // Home with a fresh campaign battlefield behind it.
  void GoHome();

  Handle<Text> goldText;
  Handle<Text> rewardText;
  Handle<GameObject> victoryObj;
  Handle<GameObject> failObj;
  Handle<Button> boostBtn;
  Handle<Button> againBtn;
  Handle<Button> goldBtn;
  Handle<Button> nextBtn;
  Handle<Image> sceneImage;
  Handle<Image> sceneMaskImage;
  Handle<Text> maskText;
  int goldNum = 50;
  // Counts the openings; `laidOut` is the battlefield the last way home laid
  // out (-1 while the screen shows).
  int opening = 0;
  int laidOut = -1;
};

}  // namespace sl
