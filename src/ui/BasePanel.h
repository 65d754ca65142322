// The view half of a panel: builds the panel's objects from its template
// under its UI layer, shows, hides and disposes of them. Screens derive from
// it, fetch their widgets from panelContainer in OnAwaken, start idle tweens
// in Init, and call the base first in every override.
//
// A screen is a line in ui/PanelList.h (its type, button group, logic class,
// layer and close type, which the build writes into the registry
// Configs/PanelConfig), its view class named like its PanelType and its
// template (with a PanelContainer on the root):
//   class GamePanel : public BasePanel { ... };
//   SL_REGISTER_PANEL(GamePanel);
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/MessageManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/PanelBtnType.h"
#include "ui/PanelConfig.h"
#include "ui/PanelContainer.h"
#include "ui/PanelType.h"

namespace sl {

class BasePanel {
 public:
  virtual ~BasePanel();
  BasePanel(const BasePanel&) = delete;
  BasePanel& operator=(const BasePanel&) = delete;

  PanelType panelType = PanelType::None;
  PanelLayer panelLayer = PanelLayer::FirstLayer;
  PanelCloseType panelCloseType = PanelCloseType::Hide;
  Handle<GameObject> panelObj;
  Handle<RectTransform> panelTrans;
  Handle<PanelContainer> panelContainer;  // none when the template has none

  // Once per build: fetch widgets, bind buttons, add listeners.
  virtual void OnAwaken() {}
  // Once per build, after OnAwaken: start idle tweens.
  virtual void Init() {}
  virtual void ForceRefresh();
  virtual void RefreshLanguage() {}
  // Every open: shown at the layer's origin, above the layer's other panels.
  virtual void OnOpenPanel();
  virtual void RefreshPanel() {}
  // Hides or destroys the panel, as its record says.
  virtual void ClosePanel();
  virtual void Dispose();

  // Copies the record and builds the objects, then OnAwaken and Init.
  // False (with the error "the panel is null") when nothing was built.
  bool InitPanel(const PanelConfig& config);
  void SetPanelLayer(const std::string& panelPath);
  // Sends a button value to the logic that owns its group.
  void SendBtnClickMessage(PanelBtnType type);

  // For answers that may come after this view is gone (a rewarded video's
  // reward, a web request, the account service): f runs only while the view
  // still holds the objects it had when it asked. The manager frees a view
  // only after its object is gone, so while the object's handle reads it the
  // view is there to call. The call says whether f ran (or, for an f that
  // answers true or false, what it answered).
  template <typename F>
  auto WhileBuilt(F f) {
    return [this, obj = panelObj, f = std::move(f)](auto&&... args) -> bool {
      if (!obj || !(panelObj == obj)) return false;
      if constexpr (std::is_same_v<decltype(f(std::forward<decltype(args)>(args)...)), bool>) {
        return f(std::forward<decltype(args)>(args)...);
      } else {
        f(std::forward<decltype(args)>(args)...);
        return true;
      }
    };
  }

  // A message listener that ends with this view: Dispose removes it, so a
  // panel built again does not leave its old view listening.
  template <typename T, typename... P>
  void AddMessageListener(const std::string& messageName, T* target, void (T::*method)(P...)) {
    MessageManager::AddListener(messageName, target, method);
    listenerRemovals_.push_back([messageName, target, method] { MessageManager::RemoveListener(messageName, target, method); });
  }

 protected:
  BasePanel() = default;

 private:
  std::vector<std::function<void()>> listenerRemovals_;
};

}  // namespace sl
