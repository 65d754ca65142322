// One entry of the troop lists: icon, name, level, bonus and the equipped
// mark of a soldier or tank kind. Tapping it views that troop.
#pragma once

#include "app/Multicast.h"
#include "data/PlayerConfigure.h"
#include "platform/scene/Object.h"

namespace sl {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

class PlayerItem {
 public:
  PlayerItem(GameObject* obj, const PlayerConfigure& config, int type, IntTwoCallBack callBack);

  // Equipped mark, level and bonus from the profile.
  void RefreshState();
  // The selected look when `id` is this item's kind id.
  void RefreshSelectState(int id);

  Handle<GameObject> itemObj;
  Handle<Transform> itemTrans;
  int itemID = 0;
  int itemType = 0;  // 1 soldier, 2 tank
  IntTwoCallBack clickCallBack;
  int propertyType = 0;
  int propertyValue = 0;

  Handle<Button> itemBtn;
  Handle<Image> playerIconImage;
  Handle<Image> propertyImage;
  Handle<Text> powerText;
  Handle<Text> propertyText;
  Handle<Text> levelText;
  Handle<Text> playerNameText;
  Handle<GameObject> selectObj;

 private:
  void OnHandleItemBtn();
};

}  // namespace sl
