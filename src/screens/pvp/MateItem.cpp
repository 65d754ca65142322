/*
 * Drives one row of the matching list through handles to the row's own children, found once at
 * construction; the setters test their handle first, so a row without a "Colour" dot still works.
 */
#include "screens/pvp/MateItem.h"

#include "app/Strings.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "screens/common/ScreenWidgets.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace sl {

MateItem::MateItem(Transform* transform) : itemObj(transform->gameObject()), itemTrans(transform) {
  Transform* name = transform->Find("Name");
  if (name) nameText = name->gameObject()->GetComponent<Text>();
  if (!nameText) Log::Error("the mate row has no Name text " + transform->gameObject()->name());
  if (Transform* dot = transform->Find("Colour")) colourImage = dot->gameObject()->GetComponent<Image>();
}

void MateItem::SetColour(int colour) {
  // The same palette the towers and units are drawn in.
  if (colourImage) colourImage->color = TeamColor(colour);
}

void MateItem::SetItemState(bool state) {
  if (itemObj) itemObj->SetActive(state);
}

// Switches only the text component, so a name can be set while hidden and revealed later, as the
// matching screen does with opponents.
void MateItem::SetMateDataState(bool state) {
  if (nameText) nameText->SetEnabled(state);
}

void MateItem::UpdateMateItem() {
  screens::ShowPlayerName(nameText.Get(), UserDataManager::Instance()->PlayerNameId());
}

// Hands over a string-table key, not a finished name. The flag is ignored.
void MateItem::UpdateMateItem(const RandomName& name, const FlagName&) {
  if (nameText) nameText->SetKey(Strings::RowKey(name, "name"));
}

}  // namespace sl
