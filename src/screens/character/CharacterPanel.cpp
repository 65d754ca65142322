/*
 * Shows the player's name and head icon and builds one HeadItem for each entry of the head table.
 * Init fills the list, and each opening refreshes the player's details from the profile. A new
 * name or a tapped item is shown here first and then broadcast, so other screens can follow.
 */
#include "screens/character/CharacterPanel.h"

#include "app/GameTools.h"
#include "app/MessageManager.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/common/ScreenWidgets.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(CharacterPanel);

void CharacterPanel::OnAwaken() {
  BasePanel::OnAwaken();
  PanelContainer* c = panelContainer.Get();
  // Without a container nothing is bound, and Init stops at the missing content.
  if (!c) return;
  playerNameBtn = c->Get<Button>("PlayerNameBtn");
  playerIconImage = c->Get<Image>("HeadIcon");
  playerNameText = c->Get<Text>("PlayerNameText");
  closeBtn = c->Get<Button>("CloseBtn");
  close = c->Get<Button>("Close");
  scrollList = c->Get<ScrollRect>("HeadList");
  contentTrans = c->Get<RectTransform>("Content");
  screens::BindClick(close.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(playerNameBtn.Get(), [this] { OnHandlePlayerNameBtn(); });
}

void CharacterPanel::Init() {
  BasePanel::Init();
  // The items are released before the objects they were built on are cleared, so a repeated Init
  // starts from an empty list.
  headItemArr.clear();
  RectTransform* content = contentTrans.Get();
  if (!content) return;
  GameTools::ClearAllChild(content);
  const auto& heads = ConfigData::Instance()->HeadArr();
  if (!heads) {
    Log::Error("the head table is not loaded");
    return;
  }
  for (const HeadConfig& head : *heads) {
    GameObject* obj = GameTools::ResourceLoadPanel(prerfabPath, content);
    // One failed load ends the filling, as the same template serves all entries; items already
    // made stay.
    if (!obj) return;
    headItemArr.push_back(std::make_unique<HeadItem>(obj, head, IntCallBack::Bind(this, &CharacterPanel::OnHandleItemClick)));
  }
}

void CharacterPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  RefreshPlayer();
}

void CharacterPanel::RefreshPanel() { BasePanel::RefreshPanel(); }
void CharacterPanel::ClosePanel() { BasePanel::ClosePanel(); }

// Also broadcasts when the screen merely opens, so listeners must accept a refresh without a
// change.
void CharacterPanel::RefreshPlayer() {
  screens::ShowPlayer(playerNameText.Get(), playerIconImage.Get());
  MessageManager::BroadMessage("OnHandleRefreshPlayer");
}

void CharacterPanel::OnHandlePlayerNameBtn() {
  screens::PlayClick();
  UserDataManager* profile = UserDataManager::Instance();
  // The current id is passed in for the draw, and the result is stored before the label and the
  // broadcast use it.
  int nameId = ConfigData::Instance()->GetRandomID(profile->PlayerNameId());
  profile->UpdatePlayerNameId(nameId);
  screens::ShowPlayerName(playerNameText.Get(), nameId);
  MessageManager::BroadMessage("OnHandleRefreshPlayer");
}

void CharacterPanel::OnHandleCloseBtn() {
  screens::PlayClick();
  ClosePanel();
}

// The id is not needed: the player's details are read again and all items refresh, not only the
// tapped one.
void CharacterPanel::OnHandleItemClick(int) {
  screens::PlayClick();
  RefreshPlayer();
  for (auto& item : headItemArr) item->RefreshState();
}

}  // namespace sl
