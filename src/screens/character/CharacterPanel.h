// The character screen: the player's head icon and name, a button that
// draws another name, and the list of head icons to pick or unlock. Every
// change is announced with "OnHandleRefreshPlayer" for the navigation bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/character/HeadItem.h"
#include "ui/BasePanel.h"

namespace sl {

class Button;
class Image;
class ScrollRect;
class Text;

class CharacterPanel : public BasePanel {
 public:
  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;

  // A head item was tapped or unlocked.
  void OnHandleItemClick(int id);
  void RefreshPlayer();

  Handle<Button> playerNameBtn;
  Handle<Image> playerIconImage;
  Handle<Text> playerNameText;
  Handle<Button> closeBtn;
  Handle<Button> close;
  Handle<ScrollRect> scrollList;
  Handle<RectTransform> contentTrans;
  std::string prerfabPath = "Panel/HeadItem";
  std::vector<std::unique_ptr<HeadItem>> headItemArr;

 private:
  void OnHandlePlayerNameBtn();
  void OnHandleCloseBtn();
};

}  // namespace sl
