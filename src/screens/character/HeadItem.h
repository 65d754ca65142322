// One head icon of the character screen: the icon, a mask and a lock button
// while it is not owned, and the mark of the head in use.
#pragma once

#include "app/Multicast.h"
#include "data/HeadConfig.h"
#include "platform/scene/Object.h"

namespace sl {

class Button;
class GameObject;
class Text;
class Transform;

class HeadItem {
 public:
  HeadItem(GameObject* obj, const HeadConfig& headConfig, IntCallBack intCallBack);

  // Mask, lock buttons and the in-use mark from the profile.
  void RefreshState();

  Handle<GameObject> itemObj;
  Handle<Transform> itemTrans;
  int itemID = 0;
  IntCallBack callBack;
  Handle<Button> headBtn;
  Handle<Button> goldBtn;
  Handle<Button> adBtn;
  Handle<GameObject> maskObj;
  Handle<GameObject> selectObj;
  Handle<Text> goldText;  // the price on the gold button
  int btnState = -1;   // lock kind: 1 gold, 2 ad
  int itemValue = -1;  // gold needed

 private:
  void OnHandleHeadBtn();
  void OnHandleADBtn();
  void OnHandleGoldBtn();
};

}  // namespace sl
