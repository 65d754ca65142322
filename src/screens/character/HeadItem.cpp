/*
 * Binds one head's config row to its template object and handles picking or unlocking it. Each
 * handler changes the profile first and calls back last, so the owner can redraw from the profile.
 * RefreshState derives everything visible from ownership, the head in use and the lock kind.
 */
#include "screens/character/HeadItem.h"

#include <string>

#include "data/UserDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/common/ScreenWidgets.h"
#include "ui/PanelContainer.h"
#include "ui/UIPanelManager.h"

namespace sl {

HeadItem::HeadItem(GameObject* obj, const HeadConfig& headConfig, IntCallBack intCallBack)
    : itemObj(obj), itemTrans(obj ? obj->transform() : nullptr), callBack(std::move(intCallBack)) {
  PanelContainer* container = obj ? obj->GetComponent<PanelContainer>() : nullptr;
  // Without a container the item keeps its defaults and empty handles, and no click is bound.
  if (!container) {
    Log::Error("the item has no PanelContainer ->" + (obj ? obj->name() : std::string("none")));
    return;
  }
  container->PackDic();
  headBtn = container->Get<Button>("HeadItem");
  goldBtn = container->Get<Button>("GoldBtn");
  adBtn = container->Get<Button>("ADBtn");
  maskObj = container->Get<GameObject>("MaskObj");
  selectObj = container->Get<GameObject>("SelectObj");
  goldText = container->Get<Text>("GoldText");
  screens::SetButtonSprite(headBtn.Get(), "Head", headConfig.icon);
  itemID = headConfig.id;
  btnState = headConfig.lockType;
  itemValue = headConfig.lockValue;
  if (Text* t = goldText.Get()) t->SetText(std::to_string(itemValue));
  // The handlers capture `this`, so the item has to stay at one address for as long as its buttons
  // can be clicked.
  screens::BindClick(headBtn.Get(), [this] { OnHandleHeadBtn(); });
  screens::BindClick(adBtn.Get(), [this] { OnHandleADBtn(); });
  screens::BindClick(goldBtn.Get(), [this] { OnHandleGoldBtn(); });
  // Comes last because it reads the id and lock kind set above.
  RefreshState();
}

// With lock kind 2, an unowned head shows the mask and the ad button; once owned, both go and the
// mark depends on HeadID. An unowned head of a kind other than 1 or 2 shows the mask with no
// button.
void HeadItem::RefreshState() {
  UserDataManager* profile = UserDataManager::Instance();
  bool owned = profile->IsExistHead(itemID);
  if (GameObject* o = maskObj.Get()) o->SetActive(!owned);
  if (GameObject* o = selectObj.Get()) o->SetActive(owned && profile->HeadID() == itemID);
  screens::SetShown(adBtn.Get(), !owned && btnState == 2);
  screens::SetShown(goldBtn.Get(), !owned && btnState == 1);
}

void HeadItem::OnHandleHeadBtn() {
  UserDataManager* profile = UserDataManager::Instance();
  // Tapping a head that is not owned leaves the profile alone but still calls back.
  if (profile->IsExistHead(itemID)) profile->UpdateHeadID(itemID);
  callBack(itemID);
}

void HeadItem::OnHandleADBtn() {
  // Unlocked at once: this button shows no video.
  UserDataManager* profile = UserDataManager::Instance();
  profile->AddHeadIndex(itemID);
  profile->UpdateHeadID(itemID);
  callBack(itemID);
}

void HeadItem::OnHandleGoldBtn() {
  UserDataManager* profile = UserDataManager::Instance();
  // Gold equal to the price is enough: with a price of 500, 500 passes and 499 opens LackPanel,
  // without a callback.
  if (profile->TotalGold() < itemValue) {
    UIPanelManager::Instance()->OpenPanel(PanelType::LackPanel);
    return;
  }
  // The gold has to be there, but the head does not cost it.
  profile->AddHeadIndex(itemID);
  profile->UpdateHeadID(itemID);
  callBack(itemID);
}

}  // namespace sl
