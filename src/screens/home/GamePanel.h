// The home screen: the current level, the start button (and the start area
// over the battlefield), the PVP button with its lock and pointing hand, and
// the row of small buttons. It sits under the navigation bar's battle tab,
// over the campaign battlefield already laid out behind it.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "ui/BasePanel.h"

namespace sl {

class GamePanel : public BasePanel {
 public:
  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;

  void OnHandleStartBtn();
  void OnHandleSettingBtn();
  void OnHandleSignBtn();
  void OnHandleWifiBtn();
  void OnHandlePVPBtn();
  void OnHandleShareBtn();
  void OnHandleRankBtn();
  void OnHandleSideBtn();
  void OnHandlePointDown(PointerEventData& eventData);
  void OnHandleCheckState(bool state);

  bool netState = false;

 private:

  Handle<Text> levelText;
  Handle<Button> startBtn;
  Handle<Button> settingBtn;
  Handle<Button> signBtn;
  Handle<Button> pvpBtn;
  Handle<Button> wifiBtn;
  Handle<Button> shareBtn;
  Handle<Button> rankBtn;
  Handle<Button> sideBtn;
  Handle<GameObject> startObj;
  Handle<GameObject> unlockObj;
  Handle<RectTransform> handTrans;
  Handle<RectTransform> sideTrans;
};

}  // namespace sl
