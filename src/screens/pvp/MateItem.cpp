/*
 * Wraps one row of the matching list, so that the row and its name text can be shown or hidden
 * separately.
 */
#include "screens/pvp/MateItem.h"

#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/core/Log.h"

namespace sl {

// The transform must not be null. A row without a name text is logged and kept; the methods then
// skip the text.
MateItem::MateItem(Transform* transform) : itemObj(transform->gameObject()), itemTrans(transform) {
  Transform* name = transform->Find("Name");
  if (name) nameText = name->gameObject()->GetComponent<Text>();
  if (!nameText) Log::Error("the mate row has no Name text " + transform->gameObject()->name());
}

void MateItem::SetItemState(bool state) {
  if (itemObj) itemObj->SetActive(state);
}

void MateItem::SetMateDataState(bool state) {
  if (nameText) nameText->SetEnabled(state);
}

void MateItem::UpdateMateItem() {
  // The user data holds only a name id; the text itself comes from the config table.
  if (nameText) nameText->SetText(ConfigData::Instance()->GetPlayerNameByID(UserDataManager::Instance()->PlayerNameId()));
}

void MateItem::UpdateMateItem(const RandomName& name, const FlagName&) {
  if (nameText) nameText->SetText(name.name);
}

}  // namespace sl
