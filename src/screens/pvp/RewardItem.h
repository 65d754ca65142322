// One card of the settlement's reward wheel.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class RewardItem {
 public:
  static constexpr const char* kAtlas = "PVP";
  static constexpr const char* kSelectSprite = "Card_Bg_002";

  RewardItem(Transform* transform, int index);

  Handle<Image> itemImage;
  Handle<Transform> itemTrans;
  std::string spriteName;  // the card's normal look
  int ItemIndex = 0;
  Handle<Text> goldText;   // the card's child "Value": the gold it pays

  // Highlights this card when `index` is its own (the frame moves onto it),
  // otherwise gives it back its normal look.
  void SetSelectIndex(RectTransform* selectTrans, int index);
  void ShowGold(int gold);

 private:
  // Both looks, looked up once: the wheel swaps them on every step.
  std::shared_ptr<const Sprite> normalSprite_;
  std::shared_ptr<const Sprite> selectSprite_;
};

}  // namespace sl
