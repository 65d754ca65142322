// The logic half of a panel: owns the panel's button group in the router
// and its view. Built by the panel manager from the registry record.
#pragma once

#include <memory>

#include "ui/BasePanel.h"
#include "ui/PanelBtnType.h"
#include "ui/PanelConfig.h"
#include "ui/PanelType.h"

namespace sl {

class BaseLogic {
 public:
  virtual ~BaseLogic();
  BaseLogic(const BaseLogic&) = delete;
  BaseLogic& operator=(const BaseLogic&) = delete;

  std::unique_ptr<BasePanel> uiPanel;  // none when the view could not be built
  PanelLayer panelLayer = PanelLayer::FirstLayer;
  PanelBtnType btnType = PanelBtnType::None;

  virtual void RegisterPanel() {}
  // Sets btnType to the panel's button group.
  virtual void SetLogicBtnType() = 0;
  // The group's button handler: `type` is the exact value sent.
  virtual void OnHandleCallBack(PanelBtnType type) = 0;
  virtual void OnAwaken() {}
  virtual void ForeceRefresh();
  virtual void OpenPanel();
  virtual void ClosePanel();
  // Leaves the router and disposes of the view.
  virtual void Dispose();

  // Builds the view named like the panel type, then opens it.
  void InitPanel(const PanelConfig& config);
  // SetLogicBtnType, then the group's registration with the router.
  void RegisterLogicModle();

 protected:
  BaseLogic() = default;

 private:
  friend class PanelClassRegistry;
  // What the game's constructor does; C++ constructors cannot reach the
  // overrides, so the registry calls this right after constructing.
  void FinishConstruction();
};

}  // namespace sl
