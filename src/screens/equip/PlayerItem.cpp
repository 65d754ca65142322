/*
 * One entry of a troop list: it fills its widgets from a table row and the profile, and passes
 * taps on to its owner. The constructor sets what stays fixed, the icon and the name, and
 * RefreshState redraws what the profile can change. The item's background is separate: it follows
 * the troop being viewed, which need not be the equipped one.
 */
#include "screens/equip/PlayerItem.h"

#include <string>

#include "data/UserDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/common/ScreenWidgets.h"
#include "screens/equip/TroopText.h"
#include "services/AtlasManager.h"
#include "ui/PanelContainer.h"

namespace sl {

PlayerItem::PlayerItem(GameObject* obj, const PlayerConfigure& config, int type, IntTwoCallBack callBack)
    : itemObj(obj),
      itemTrans(obj ? obj->transform() : nullptr),
      itemID(config.id),
      itemType(type),
      clickCallBack(std::move(callBack)),
      propertyType(config.propertyType),
      propertyValue(config.propertyValue) {
  PanelContainer* container = obj ? obj->GetComponent<PanelContainer>() : nullptr;
  // Without a container the widget handles stay unset, and the refresh methods then skip the
  // missing widgets.
  if (!container) {
    Log::Error("the item has no PanelContainer ->" + (obj ? obj->name() : std::string("none")));
    return;
  }
  // Comes before the lookups, which find the widgets by name.
  container->PackDic();
  itemBtn = container->Get<Button>("PlayerItem");
  playerIconImage = container->Get<Image>("PlayerIcon");
  propertyImage = container->Get<Image>("PropertyIcon");
  powerText = container->Get<Text>("PowerValue");
  propertyText = container->Get<Text>("PropertyValue");
  levelText = container->Get<Text>("LevelText");
  playerNameText = container->Get<Text>("PlayerName");
  selectObj = container->Get<GameObject>("SelectImage");

  if (Image* icon = playerIconImage.Get()) icon->SetSprite(AtlasManager::Instance()->LoadSprite("Player", config.icon));
  if (Text* name = playerNameText.Get()) name->SetKey(TroopTextKey(type == 2, config.id, "name"));
  // The handler captures this item, so the item must stay at one address for as long as its button
  // can be clicked.
  screens::BindClick(itemBtn.Get(), [this] { OnHandleItemBtn(); });
  RefreshState();
}

void PlayerItem::OnHandleItemBtn() { clickCallBack(itemID, itemType); }

void PlayerItem::RefreshState() {
  UserDataManager* profile = UserDataManager::Instance();
  int equipped = itemType == 1 ? profile->PlayerID() : profile->TankID();
  if (GameObject* mark = selectObj.Get()) mark->SetActive(itemID == equipped);
  // The profile keys its records by type and id together: tank 4 is 2 * 1000 + 4 = 2004.
  const SoliderData* record = profile->GetSoliderDataByID(itemType * 1000 + itemID);
  if (Text* lv = levelText.Get()) lv->SetText(record ? std::to_string(record->lv) : "1");
  // Property type 0 means no bonus, so the icon and its value are both switched off.
  bool hasBonus = propertyType != 0;
  if (Image* icon = propertyImage.Get()) {
    icon->SetEnabled(hasBonus);
    icon->SetSprite(AtlasManager::Instance()->LoadSprite("Equip", BonusIconName(propertyType)));
  }
  if (Text* bonus = propertyText.Get()) {
    bonus->SetEnabled(hasBonus);
    bonus->SetText(BonusText(propertyValue));
  }
  if (Text* power = powerText.Get()) power->SetText("500");
}

// Compares the id alone, so the caller must pass it only to items of the matching type.
void PlayerItem::RefreshSelectState(int id) {
  screens::SetButtonSprite(itemBtn.Get(), "Equip", id == itemID ? "Bg_007a" : "Bg_007b");
}

}  // namespace sl
