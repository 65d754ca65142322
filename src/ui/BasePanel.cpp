/*
 * Carries a panel's objects from template to removal: InitPanel builds them under a layer,
 * OnOpenPanel and ClosePanel show and hide them, and Dispose drops them. All of these share
 * panelObj, whose empty handle means there is nothing to show or free. The panel manager is told
 * of openings and closings along the way.
 */
#include "ui/BasePanel.h"

#include "app/Common.h"
#include "app/GameTools.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "ui/EventCallBack.h"
#include "ui/UIPanelManager.h"

namespace sl {

BasePanel::~BasePanel() = default;

void BasePanel::ForceRefresh() { RefreshLanguage(); }

void BasePanel::OnOpenPanel() {
  if (!panelObj) return;
  panelObj->SetActive(true);
  Transform* t = panelObj->transform();
  // A hidden panel was moved to Common::HidePos, so each open has to bring it back.
  t->SetLocalPosition(Vector3::Zero());
  t->SetAsLastSibling();  // drawn above every other panel of the layer
  UIPanelManager::Instance()->NotePanelOpened(panelType);
  RefreshLanguage();
  RefreshPanel();
}

void BasePanel::ClosePanel() {
  switch (panelCloseType) {
    case PanelCloseType::Destroy:
      UIPanelManager::Instance()->DestroyPanel(panelType);
      break;
    case PanelCloseType::Hide:
      if (panelObj) {
        panelObj->SetActive(false);
        panelObj->transform()->SetLocalPosition(Common::HidePos);
        if (UIPanelManager::HasInstance()) UIPanelManager::Instance()->NotePanelClosed(panelType);
      }
      break;
  }
}

// Listeners go first, even when the object is already gone. Clearing the list and the handles
// makes a second call do nothing.
void BasePanel::Dispose() {
  for (auto& remove : listenerRemovals_) remove();
  listenerRemovals_.clear();
  if (GameObject* obj = panelObj.Get()) {
    if (UIPanelManager::HasInstance()) UIPanelManager::Instance()->NotePanelClosed(panelType);
    // Destroy is delayed by ClosePanelTime, so the object is switched off now.
    obj->SetActive(false);
    Scene::Destroy(obj, Common::ClosePanelTime);
    // The object may outlive this call, but an emptied handle already makes WhileBuilt callbacks
    // refuse to run.
    panelObj.Reset();
    panelTrans.Reset();
  }
}

bool BasePanel::InitPanel(const PanelConfig& config) {
  panelType = config.panelType;
  panelLayer = config.panelLayer;
  panelCloseType = config.panelCloseType;
  // Reads panelLayer, so the record must be copied first.
  SetPanelLayer(config.panelPath);
  if (!panelObj) {
    Log::Error("the panel is null" + EnumName(panelType));
    return false;
  }
  panelTrans = panelObj->rectTransform();
  panelContainer = panelObj->GetComponent<PanelContainer>();
  // Must come before OnAwaken, where screens fetch their widgets from the container.
  if (panelContainer) panelContainer->PackDic();
  OnAwaken();
  Init();
  return true;
}

void BasePanel::SetPanelLayer(const std::string& panelPath) {
  GameObject* parent = nullptr;
  switch (panelLayer) {
    case PanelLayer::FirstLayer: parent = Common::FirstLayerObj(); break;
    case PanelLayer::SeondLayer: parent = Common::SecondLayerObj(); break;
    case PanelLayer::ThirdLayer: parent = Common::ThirdLayerObj(); break;
    case PanelLayer::RankLayer: parent = Common::RankLayerObj(); break;
    // panelObj stays empty, which InitPanel reports as a failed build.
    default: return;  // no such layer: nothing is built
  }
  panelObj = GameTools::ResourceLoadPanel(panelPath, parent);
}

void BasePanel::SendBtnClickMessage(PanelBtnType type) { EventCallBack::Instance()->OnHandleBtnClick(type); }

}  // namespace sl
