// The troop-equipment screen: every soldier and tank kind in two tabs, the
// detail of the one viewed with its 3D model turning in the preview, and
// unlocking by gold or rewarded video, which also equips.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "screens/equip/PlayerItem.h"
#include "ui/BasePanel.h"

namespace sl {

class Button;
class Image;
class ScrollRect;
class Text;

class EquipPanel : public BasePanel {
 public:
  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;

  // Views a troop: its preview model, the list's selected look, the detail area.
  void OnHandleItemClick(int id, int type);
  // 1 soldier tab, 2 tank tab.
  void RefreshItemState(int state);
  // 0 select, 1 equipped, 2 gold, 3 ad.
  void SetBtnState(int state);

  Handle<Button> soliderBtn, tankBtn, selectBtn, goldBtn, adBtn;
  Handle<Text> soliderNameText, levelText, goldText, propertyText, infoText;
  Handle<Image> propertyIconImage;
  Handle<ScrollRect> itemList;
  Handle<RectTransform> soliderContentTrans, tankContentTrans;
  Handle<GameObject> equipObj;
  std::vector<std::unique_ptr<PlayerItem>> playerItemArr;
  std::vector<std::unique_ptr<PlayerItem>> tankItemArr;
  std::string playerPath = "Panel/PlayerItem";
  std::map<int, Handle<GameObject>> playerDic;
  int selectID = -1;
  int goldNum = -1;
  // The tab whose list shows: 1 soldiers, 2 tanks.
  int tabState = 1;

 private:
  void BuildList(std::vector<std::unique_ptr<PlayerItem>>& items, RectTransform* content, int type);
  void ShowPreview(int id, int type);
  void RefreshItem();
  void Unlock();
  void OnHandleSoliderBtn();
  void OnHandleTankBtn();
  void OnHandleSelectBtn();
  void OnHandleGoldBtn();
  void OnHandleADBtn();
};

}  // namespace sl
