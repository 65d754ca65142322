// The PVP settlement screen: a loss costs points and places at once; a win
// shows the points to be gained and a wheel of five gold cards to spin, an
// extra spin for a rewarded video, and then the rank list, where the points
// and the better rank are written.
#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/pvp/RankItem.h"
#include "screens/pvp/RewardItem.h"
#include "ui/BasePanel.h"

namespace sl {

class PVPSettlementPanel : public BasePanel {
 public:
  static constexpr int rankItemCount = 6;
  static constexpr int reducePointNum = 8;
  static constexpr int maxPointNum = 5;  // exclusive bound of a step draw: 1 to 4
  static constexpr float kViewSeconds = 0.3f;
  static constexpr float kStopRate = 0.3f;      // the step interval a spin slows down to
  static constexpr float kNoBtnDelay = 2.0f;

  ~PVPSettlementPanel() override;

  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;
  void Dispose() override;

  void OnHandleRankState(bool won);
  // The per-frame step of the highlight, once per registration.
  void OnUpdaten();

  void OnHandleSpinBtn();
  void OnHandleADBtn();
  void OnHandleNoBtn();
  void OnHandleOKBtn();
  void OnHandleCloseBtn();
  void OnHandleAgainBtn();

  // Read-outs of the wheel's state.
  int StartIndex() const { return startIndex; }
  int RewardIndex() const { return rewardIndex; }
  float RateTime() const { return rateTime; }
  bool Spinning() const { return startSpin; }
  int AddPointNum() const { return addPointNum; }
  int GoldNum() const { return goldNum; }
  const std::vector<RewardItem>& Cards() const { return itemArr; }

 private:
  void ADBtnState(bool show);
  // A spin still running when its settlement ends pays its stop card now,
  // once; a stopped spin has paid already.
  void SettleSpin();
  void PayCard(int gold);
  bool IsShowing() const;
  void SetRewardIndex(int index);
  void ShowRankList();
  void GoHome();
  // Draws 1..4 until the sum reaches `atLeast`; the number of draws.
  static int CountSteps(int atLeast);
  static void ScaleIn(const Handle<RectTransform>& trans);

  Handle<Button> closeBtn, againBtn, homeBtn, spinBtn, adBtn, noBtn, okBtn;
  Handle<Text> goldNumText, pointNumText, failInfoText;
  Handle<RectTransform> selectTrans, rewardTrans;
  Handle<GameObject> failObj, rankObj, victoryObj;
  Handle<RectTransform> failTrans, rankTrans, victoryTrans;
  Handle<RectTransform> rankItemTrans;
  std::vector<RewardItem> itemArr;
  std::vector<RankItem> rankItemArr;

  float rateTime = 0.5f;
  int startIndex = -1;
  float startTime = 0.0f;
  bool startSpin = false;
  int rewardIndex = -1;
  int goldNum = 0;
  int addPointNum = 30;
  // Counts the results shown, so late timers and videos know their own.
  int settlement = 0;
};

}  // namespace sl
