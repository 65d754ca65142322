/*
 * Shows the soldiers and tanks in two lists, previews the one tapped and unlocks or equips it. The
 * state that ties it together is selectID, a key of 1000 times the type plus the id, which also
 * finds the profile record and the preview model. A tab or item tap goes through
 * OnHandleItemClick, which sets the key before the preview, list and detail area are redrawn from
 * it. The select, gold and ad buttons all end in Unlock, which acts on the troop that selectID
 * names at that moment.
 */
#include "screens/equip/EquipPanel.h"

#include "screens/equip/PreviewFit.h"

#include "app/Common.h"
#include "app/GameTools.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/common/ScreenWidgets.h"
#include "screens/equip/TroopText.h"
#include "services/ADManager.h"
#include "services/AtlasManager.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(EquipPanel);

namespace {
// Also the thousands of a troop key: soldier 5 is 1005 and tank 5 is 2005. Splitting a key again
// relies on ids staying below 1000.
constexpr int kSolider = 1, kTank = 2;
bool IsSoliderKey(int key) { return key >= 1000 && key <= 1999; }
}  // namespace

void EquipPanel::OnAwaken() {
  BasePanel::OnAwaken();
  PanelContainer* c = panelContainer.Get();
  if (!c) return;
  soliderBtn = c->Get<Button>("SoliderBtn");
  tankBtn = c->Get<Button>("TanksBtn");
  selectBtn = c->Get<Button>("SelectBtn");
  goldBtn = c->Get<Button>("GoldBtn");
  adBtn = c->Get<Button>("ADBtn");
  soliderNameText = c->Get<Text>("SoliderName");
  levelText = c->Get<Text>("lvText");
  goldText = c->Get<Text>("GoldText");
  propertyText = c->Get<Text>("PropertyValueText");
  infoText = c->Get<Text>("InfoText");
  propertyIconImage = c->Get<Image>("PropertyIcon");
  itemList = c->Get<ScrollRect>("ItemList");
  soliderContentTrans = c->Get<RectTransform>("SoliderContent");
  tankContentTrans = c->Get<RectTransform>("TankContent");
  equipObj = c->Get<GameObject>("EquipImage");
  screens::BindClick(soliderBtn.Get(), [this] { OnHandleSoliderBtn(); });
  screens::BindClick(tankBtn.Get(), [this] { OnHandleTankBtn(); });
  screens::BindClick(selectBtn.Get(), [this] { OnHandleSelectBtn(); });
  screens::BindClick(goldBtn.Get(), [this] { OnHandleGoldBtn(); });
  screens::BindClick(adBtn.Get(), [this] { OnHandleADBtn(); });
}

// Needs the two content handles that OnAwaken fetched; a list without its content stays empty.
void EquipPanel::Init() {
  BasePanel::Init();
  BuildList(playerItemArr, soliderContentTrans.Get(), kSolider);
  BuildList(tankItemArr, tankContentTrans.Get(), kTank);
}

void EquipPanel::BuildList(std::vector<std::unique_ptr<PlayerItem>>& items, RectTransform* content, int type) {
  items.clear();
  if (!content) return;
  // Clears what already sits under the content, so that the list holds just the rows built below.
  GameTools::ClearAllChild(content);
  ConfigData* config = ConfigData::Instance();
  auto build = [&](const auto& rows) {
    for (const PlayerConfigure& row : rows) {
      GameObject* obj = GameTools::ResourceLoadPanel(playerPath, content);
      // A template that fails to load ends this list; the items built before it stay.
      if (!obj) return;
      // The item is held by pointer so that its address stays fixed while the vector grows: its
      // click handler captures that address.
      items.push_back(std::make_unique<PlayerItem>(obj, row, type, IntTwoCallBack::Bind(this, &EquipPanel::OnHandleItemClick)));
    }
  };
  if (type == kSolider) {
    if (config->PlayerDataArr()) build(*config->PlayerDataArr());
    else Log::Error("the solider table is not loaded");
  } else {
    if (config->TankArr()) build(*config->TankArr());
    else Log::Error("the tank table is not loaded");
  }
}

void EquipPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  if (Camera* cam = Common::PlayerCamera()) cam->SetEnabled(true);
  // Opening starts on the soldier tab with the equipped soldier viewed, whichever tab was showing
  // before.
  OnHandleSoliderBtn();
}

void EquipPanel::RefreshPanel() { BasePanel::RefreshPanel(); }

void EquipPanel::ClosePanel() {
  if (Camera* cam = Common::PlayerCamera()) cam->SetEnabled(false);
  // The models go with the screen, and the map is emptied with them, so the next opening loads its
  // previews again.
  GameTools::ClearAllChildImmediate(Common::PlayerTrans());
  playerDic.clear();
  BasePanel::ClosePanel();
}

void EquipPanel::OnHandleSoliderBtn() {
  RefreshItemState(kSolider);
  OnHandleItemClick(UserDataManager::Instance()->PlayerID(), kSolider);
}

void EquipPanel::OnHandleTankBtn() {
  RefreshItemState(kTank);
  OnHandleItemClick(UserDataManager::Instance()->TankID(), kTank);
}

void EquipPanel::RefreshItemState(int state) {
  // Remembered so that a late ad reward can tell whether the list must switch tabs.
  tabState = state;
  screens::SetButtonSprite(soliderBtn.Get(), "Equip", state == kSolider ? "Bg_001c" : "Bg_001d");
  screens::SetButtonSprite(tankBtn.Get(), "Equip", state == kTank ? "Bg_001c" : "Bg_001d");
  // One scroll view serves both lists: its content is swapped and the other list hidden, so
  // neither is rebuilt on a tab change.
  if (ScrollRect* list = itemList.Get())
    list->SetContent(state == kSolider ? soliderContentTrans.Get() : tankContentTrans.Get());
  if (RectTransform* t = soliderContentTrans.Get()) t->gameObject()->SetActive(state == kSolider);
  if (RectTransform* t = tankContentTrans.Get()) t->gameObject()->SetActive(state == kTank);
}

void EquipPanel::OnHandleItemClick(int id, int type) {
  screens::PlayClick();
  // Set first, because ShowPreview and RefreshItem both read it. Tank 7 gives 7 + 1000 * 2 = 2007.
  selectID = id + 1000 * type;
  ShowPreview(id, type);
  // Only the list of this type is redrawn: the same id may stand in the other one for a different
  // troop.
  for (auto& item : type == kSolider ? playerItemArr : tankItemArr) item->RefreshSelectState(id);
  RefreshItem();
}

void EquipPanel::ShowPreview(int id, int type) {
  // Drop entries whose model went with the scene.
  for (auto it = playerDic.begin(); it != playerDic.end();) it = it->second ? std::next(it) : playerDic.erase(it);
  // At most one model stays active. When the viewed troop has none loaded yet, this hides the
  // previous one before the load below.
  for (auto& [key, model] : playerDic) model->SetActive(key == selectID);
  // A model loaded earlier in this opening was just made active again, so there is nothing to
  // load.
  if (playerDic.count(selectID)) return;
  ConfigData* config = ConfigData::Instance();
  std::string path = type == kSolider ? config->GetPlayerPrefabPath(id) : config->GetTankPrefab(id);
  if (path.empty()) return;
  if (GameObject* model = GameTools::ResourceLoad(path, Common::PlayerTrans())) {
    FitPreview(*model);
    playerDic[selectID] = model;
  }
}

// Fills the detail area for selectID. A profile record means the troop is owned; without one the
// table's lock kind picks the unlock button.
void EquipPanel::RefreshItem() {
  UserDataManager* profile = UserDataManager::Instance();
  const SoliderData* record = profile->GetSoliderDataByID(selectID);
  // A troop not yet owned shows level 1.
  if (Text* t = levelText.Get()) t->SetText(record ? std::to_string(record->lv) : "1");
  bool tank = !IsSoliderKey(selectID);
  // Undoes the key: 2007 is not a soldier key, and 2007 % 1000 = 7 is the id in the tank table.
  int c = selectID % 1000;
  ConfigData* tables = ConfigData::Instance();
  const PlayerConfigure* config = tank ? tables->GetTankConfigureByID(c) : tables->GetPlayerConfigureByID(c);
  // Without a table row the price, texts and buttons keep what the last troop left there.
  if (!config) return;
  // Kept for OnHandleGoldBtn, which charges this price without looking it up again.
  goldNum = config->lockValue;
  if (Text* t = propertyText.Get()) t->SetText(BonusText(config->propertyValue));
  if (Text* t = soliderNameText.Get()) t->SetKey(TroopTextKey(tank, config->id, "name"));
  if (Text* t = infoText.Get()) t->SetKey(TroopTextKey(tank, config->id, "info"));
  if (Image* img = propertyIconImage.Get())
    img->SetSprite(AtlasManager::Instance()->LoadSprite("Equip", BonusIconName(config->propertyType)));
  // Ownership comes before the lock kind, so an owned troop never offers an unlock button.
  if (record) {
    int equipped = tank ? profile->TankID() : profile->PlayerID();
    SetBtnState(c == equipped ? 1 : 0);
  } else if (config->lockType == 2) {
    SetBtnState(3);
  } else if (config->lockType == 1) {
    SetBtnState(2);
    if (Text* t = goldText.Get()) t->SetText(std::to_string(goldNum));
  }
  // Any other lock kind offers no unlock: the buttons stay as they were.
}

// Each state from 0 to 3 shows one of the four widgets and hides the others.
void EquipPanel::SetBtnState(int state) {
  screens::SetShown(selectBtn.Get(), state == 0);
  if (GameObject* mark = equipObj.Get()) mark->SetActive(state == 1);
  screens::SetShown(goldBtn.Get(), state == 2);
  screens::SetShown(adBtn.Get(), state == 3);
}

// Stores the record for selectID and equips that troop. The callers have to see to payment first
// and make sure selectID is the troop they mean.
void EquipPanel::Unlock() {
  UserDataManager* profile = UserDataManager::Instance();
  profile->UpdateSoliderData(selectID, selectID / 1000, 1, 1, 1.0f);
  if (IsSoliderKey(selectID)) {
    profile->UpdatePlayerID(selectID % 1000);
    // The whole list is redrawn, since the in-use mark leaves one item and appears on another.
    for (auto& item : playerItemArr) item->RefreshState();
  } else {
    profile->UpdateTankID(selectID % 1000);
    for (auto& item : tankItemArr) item->RefreshState();
  }
  SetBtnState(1);
}

void EquipPanel::OnHandleSelectBtn() {
  screens::PlayClick();
  Unlock();
}

void EquipPanel::OnHandleGoldBtn() {
  screens::PlayClick();
  // Gold equal to the price is enough: at a price of 300, 299 opens the lack-of-gold dialog and
  // 300 pays.
  if (UserDataManager::Instance()->TotalGold() < goldNum) {
    UIPanelManager::Instance()->OpenPanel(PanelType::LackPanel);
    return;
  }
  UserDataManager::Instance()->UpdateGold(-goldNum);
  Unlock();
}

void EquipPanel::OnHandleADBtn() {
  screens::PlayClick();
  // The reward comes later: it unlocks the troop viewed when the video was
  // asked for, and only while this screen still stands.
  int key = selectID;
  ADManager::Instance()->ShowRewardVideo(WhileBuilt([this, key] {
    // The player may have changed tabs meanwhile: the list follows the
    // troop unlocked, so the detail and the list never disagree.
    const int kind = key / 1000;
    // The tab has to switch here, because OnHandleItemClick does not do it. For key 2003 the kind
    // is 2 and the id 3.
    if (tabState != kind) RefreshItemState(kind);
    // Brings selectID back to the troop asked for, since Unlock works on selectID and not on key.
    if (selectID != key) OnHandleItemClick(key % 1000, kind);
    Unlock();
  }));
}

}  // namespace sl
