// The navigation bar: the player's head icon, name and gold at the top, and
// the shop, battle and equipment tabs at the bottom. Opening it selects the
// battle tab, which opens the home screen under it.
#pragma once

#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BasePanel.h"

namespace sl {

class CommonPanel : public BasePanel {
 public:
  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;

  void OnHandleShopBtn();
  void OnHandleBattleBtn();
  void OnHandleEquipBtn();
  void OnHandlePlayerBtn();
  void OnHandleGoldMessage();
  void OnHandleRefreshPlayer();
  // 1 shop, 2 battle, 3 equipment.
  void OnHandleBtnState(int n);

  float topValue = 34.0f;
  float topTime = 0.2f;

 private:
  Handle<RectTransform> battleRectTrans;
  Handle<RectTransform> shopRectTrans;
  Handle<RectTransform> equipRectTrans;
  Handle<Text> goldNumText;
  Handle<Text> diamondNumText;
  Handle<Text> battleText;
  Handle<Text> shopText;
  Handle<Text> equipText;
  Handle<Text> playerNameText;
  Handle<Button> battleBtn;
  Handle<Button> shopBtn;
  Handle<Button> equipBtn;
  Handle<Button> playerBtn;
  Handle<Image> playerIconImage;
};

}  // namespace sl
