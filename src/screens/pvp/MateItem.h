// One row of the matching list: a player taking part and the name shown.
#pragma once

#include "data/RandomName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class MateItem {
 public:
  explicit MateItem(Transform* transform);

  Handle<GameObject> itemObj;
  Handle<Transform> itemTrans;
  Handle<Text> nameText;  // the text of the row's child "Name"
  Handle<Image> colourImage;  // the row's child "Colour": the dot of the colour played

  void SetItemState(bool state);
  // The dot takes the battlefield's colour of owner `colour` (0..4).
  void SetColour(int colour);
  // The name text shown or hidden (the row itself stays).
  void SetMateDataState(bool state);
  // The player's own name.
  void UpdateMateItem();
  // An opponent: the name record is shown, the flag is not.
  void UpdateMateItem(const RandomName& name, const FlagName& flag = FlagName());
};

}  // namespace sl
