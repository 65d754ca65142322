#include "ui/UIPanelManager.h"

#include <algorithm>

#include "app/MessageManager.h"
#include "app/Tip.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

namespace {
// Code below the screens shows its tips through here (app/Tip.h).
const bool kTipsInstalled =
    (Tip::Install([](const std::string& text) { UIPanelManager::Instance()->ShowTip(text); }), true);
}  // namespace

UIPanelManager::UIPanelManager() = default;
UIPanelManager::~UIPanelManager() = default;

void UIPanelManager::Init() {
  Singleton::Init();
  panelConfigScript_ = PanelConfigScriptObject::Instance();
  panelDic_.clear();
  // Hooks outlive engine resets, so one registration serves the process.
  static const bool hooked = [] {
    Engine::AddHook(FramePhase::EndOfFrame, [] {
      if (HasInstance()) Instance()->ReleaseRetired();
    });
    return true;
  }();
  (void)hooked;
}

void UIPanelManager::Dispose() {
  panelConfigScript_ = nullptr;
  openOrder_.clear();
  auto built = std::move(panelDic_);
  panelDic_.clear();
  for (auto& [type, logic] : built) {
    logic->Dispose();
    RetireLogic(std::move(logic));
  }
}

void UIPanelManager::OpenPanel(PanelType type) {
  if (auto it = panelDic_.find(type); it != panelDic_.end()) {
    it->second->OpenPanel();
    return;
  }
  if (!panelConfigScript_) panelConfigScript_ = PanelConfigScriptObject::Instance();
  const PanelConfig* found = panelConfigScript_->GetPanelConfigByType(type);
  if (!found) {
    Log::Error("the panel type is not exist" + EnumName(type));
    return;
  }
  const PanelConfig config = *found;  // a copy: building may reach the registry again
  // A template not authored yet has been reported; a later build of the
  // same type (after a destroy) would only repeat it.
  bool templateMissing = !Resources::Exists(config.panelPath);
  if (templateMissing && missingTemplates_.count(type)) return;
  if (templateMissing) missingTemplates_.insert(type);
  std::unique_ptr<BaseLogic> logic = PanelClassRegistry::CreateLogic(config.LogicType);
  if (!logic) {
    Log::Error("the logicType is null or is not the subClass of baselogic");
    return;
  }
  BaseLogic* raw = logic.get();
  raw->InitPanel(config);
  // Building may have opened other panels, even this type again: the one
  // built here takes the place, and one built meanwhile is disposed of.
  auto& slot = panelDic_[type];
  if (slot && slot.get() != raw) {
    slot->Dispose();
    RetireLogic(std::move(slot));
    // The old view's closing took the type off the open list.
    if (raw->uiPanel && raw->uiPanel->panelObj && raw->uiPanel->panelObj->activeSelf()) NotePanelOpened(type);
  }
  slot = std::move(logic);
}

void UIPanelManager::ClosePanel(PanelType type) {
  auto it = panelDic_.find(type);
  if (it == panelDic_.end()) {
    Log::Info("the Panel type is not in dic" + EnumName(type));
    return;
  }
  it->second->ClosePanel();
}

void UIPanelManager::DestroyPanel(PanelType type) {
  auto it = panelDic_.find(type);
  if (it == panelDic_.end()) {
    Log::Info("the Panel type is not in dic" + EnumName(type));
    return;
  }
  BaseLogic* logic = it->second.get();
  logic->Dispose();
  // Dispose may have reached the manager again; remove this logic only.
  it = panelDic_.find(type);
  if (it != panelDic_.end() && it->second.get() == logic) {
    RetireLogic(std::move(it->second));
    panelDic_.erase(it);
  }
}

void UIPanelManager::RefreshLanguage() {
  for (auto& [type, logic] : panelDic_) logic->ForeceRefresh();
}

void UIPanelManager::OpenPanelIfAuthored(PanelType type) {
  if (!panelConfigScript_) panelConfigScript_ = PanelConfigScriptObject::Instance();
  const PanelConfig* config = panelConfigScript_->FindPanelConfig(type);
  if (!config) {
    Log::Info("the " + EnumName(type) + " is not opened: the panel registry has no record for it yet");
    return;
  }
  if (!Resources::Exists(config->panelPath)) {
    Log::Info("the " + EnumName(type) + " is not opened: its template \"" + config->panelPath +
              "\" does not exist yet");
    return;
  }
  OpenPanel(type);
}

void UIPanelManager::ShowTip(const std::string& text) {
  OpenPanel(PanelType::TipPanel);
  MessageManager::BroadMessage<std::string>("OnHandleTipMessage", text);
}

BaseLogic* UIPanelManager::GetLogic(PanelType type) const {
  auto it = panelDic_.find(type);
  return it == panelDic_.end() ? nullptr : it->second.get();
}

void UIPanelManager::NotePanelOpened(PanelType type) {
  openOrder_.erase(std::remove(openOrder_.begin(), openOrder_.end(), type), openOrder_.end());
  openOrder_.push_back(type);
}

void UIPanelManager::NotePanelClosed(PanelType type) {
  openOrder_.erase(std::remove(openOrder_.begin(), openOrder_.end(), type), openOrder_.end());
}

void UIPanelManager::RetireLogic(std::unique_ptr<BaseLogic> logic) {
  if (logic) retiredLogics_.push_back(std::move(logic));
}

void UIPanelManager::RetireView(std::unique_ptr<BasePanel> view, Handle<GameObject> obj) {
  if (view) retiredViews_.push_back({std::move(view), std::move(obj)});
}

void UIPanelManager::ReleaseRetired() {
  retiredLogics_.clear();
  // A view lives as long as its lingering object: tweens and callbacks on
  // that object may still call into it.
  retiredViews_.erase(std::remove_if(retiredViews_.begin(), retiredViews_.end(),
                                     [](const RetiredView& r) { return !r.obj; }),
                      retiredViews_.end());
}

}  // namespace sl
