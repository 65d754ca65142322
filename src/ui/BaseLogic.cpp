#include "ui/BaseLogic.h"

#include "app/Multicast.h"
#include "platform/core/Log.h"
#include "ui/EventCallBack.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

BaseLogic::~BaseLogic() = default;

void BaseLogic::FinishConstruction() {
  RegisterLogicModle();
  OnAwaken();
}

void BaseLogic::RegisterLogicModle() {
  SetLogicBtnType();
  EventCallBack::Instance()->RegisterEventCallBack(
      btnType, EventCallBack::OnHandleClick::Bind(this, &BaseLogic::OnHandleCallBack));
}

// A logic whose view was not built answers opens and closes with nothing.
void BaseLogic::ForeceRefresh() {
  if (uiPanel) uiPanel->ForceRefresh();
}

void BaseLogic::OpenPanel() {
  if (uiPanel) uiPanel->OnOpenPanel();
}

void BaseLogic::ClosePanel() {
  if (uiPanel) uiPanel->ClosePanel();
}

void BaseLogic::Dispose() {
  EventCallBack::Instance()->RemoveEventCallBack(btnType);
  if (uiPanel) {
    Handle<GameObject> obj = uiPanel->panelObj;
    uiPanel->Dispose();
    // The view may be running right now (a view closes itself), and its
    // object lingers for a moment: the manager frees it once that is gone.
    UIPanelManager::Instance()->RetireView(std::move(uiPanel), obj);
  }
}

void BaseLogic::InitPanel(const PanelConfig& config) {
  panelLayer = config.panelLayer;
  std::string viewName = EnumName(config.panelType);
  std::unique_ptr<BasePanel> view = PanelClassRegistry::CreatePanel(viewName);
  if (!view) {
    Log::Error("the panelType is null or the panelType is subClass of BasePanel" + viewName);
    return;
  }
  if (!view->InitPanel(config)) return;  // no objects: the logic stays without a view
  uiPanel = std::move(view);
  RegisterPanel();
  OpenPanel();
}

}  // namespace sl
