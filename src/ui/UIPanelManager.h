// Builds every panel on its first open from its registry record, keeps its
// logic for later opens, and hides or destroys it on close.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "platform/scene/GameObject.h"
#include "ui/PanelConfig.h"
#include "ui/PanelType.h"

namespace sl {

class BaseLogic;
class BasePanel;

class UIPanelManager : public Singleton<UIPanelManager> {
 public:
  UIPanelManager();
  ~UIPanelManager() override;

  void Init() override;
  // Forgets the registry and disposes of every built panel.
  void Dispose() override;

  // Builds the panel on its first open; opens it again (on top, refreshed) later.
  void OpenPanel(PanelType type);
  void ClosePanel(PanelType type);
  void DestroyPanel(PanelType type);
  // Every built panel refreshes its texts.
  void RefreshLanguage();
  // Opens the panel only once its record and template exist; otherwise says
  // so in the information log (start-up, while screens are being authored).
  void OpenPanelIfAuthored(PanelType type);
  // Opens the tip dialog, then hands it the text (its strip must be there
  // to take it).
  void ShowTip(const std::string& text);

  // The built logic of a type, or none.
  BaseLogic* GetLogic(PanelType type) const;

  // The open panels in the order they were last opened. Views report their
  // opening, hiding and disposal here.
  const std::vector<PanelType>& OpenOrder() const { return openOrder_; }
  void NotePanelOpened(PanelType type);
  void NotePanelClosed(PanelType type);

  // Panels disposed of while they may still be running are freed later:
  // logics at the end of the frame, views once their objects are gone.
  void RetireLogic(std::unique_ptr<BaseLogic> logic);
  void RetireView(std::unique_ptr<BasePanel> view, Handle<GameObject> obj);

 private:
  struct RetiredView {
    std::unique_ptr<BasePanel> view;
    Handle<GameObject> obj;
  };
  void ReleaseRetired();

  std::map<PanelType, std::unique_ptr<BaseLogic>> panelDic_;
  PanelConfigScriptObject* panelConfigScript_ = nullptr;
  std::vector<std::unique_ptr<BaseLogic>> retiredLogics_;
  std::vector<RetiredView> retiredViews_;
  std::vector<PanelType> openOrder_;
  // Types whose template was found missing once: said once, not per open.
  std::set<PanelType> missingTemplates_;
};

}  // namespace sl
