/*
 * Handles one wheel card: its two looks, its gold text and the selection frame it takes over when
 * chosen.
 */
#include "screens/pvp/RewardItem.h"

#include "platform/scene/GameObject.h"
#include "services/AtlasManager.h"

namespace sl {

// The normal look is whatever sprite the image carries at this moment, so build the item before
// changing it.
RewardItem::RewardItem(Transform* transform, int index) : itemTrans(transform), ItemIndex(index) {
  itemImage = transform->gameObject()->GetComponent<Image>();
  if (itemImage && itemImage->sprite) spriteName = itemImage->sprite->name;
  if (itemImage) {
    normalSprite_ = AtlasManager::Instance()->LoadSprite(kAtlas, spriteName);
    selectSprite_ = AtlasManager::Instance()->LoadSprite(kAtlas, kSelectSprite);
  }
  if (Transform* value = transform->Find("Value")) goldText = value->gameObject()->GetComponent<Text>();
}

// Pass the same index to every card: the match takes the shared frame, the others only restore
// their sprite.
void RewardItem::SetSelectIndex(RectTransform* selectTrans, int index) {
  if (index == ItemIndex) {
    if (selectTrans) {
      selectTrans->SetParent(itemTrans.Get(), false);
      selectTrans->SetAnchoredPosition({0.0f, 0.0f});
      selectTrans->gameObject()->SetActive(true);
    }
    if (itemImage) itemImage->SetSprite(selectSprite_);
  } else if (itemImage) {
    itemImage->SetSprite(normalSprite_);
  }
}

void RewardItem::ShowGold(int gold) {
  if (goldText) goldText->SetText(std::to_string(gold));
}

}  // namespace sl
