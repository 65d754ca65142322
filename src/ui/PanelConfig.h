// The panel registry: one record per panel type, in the configuration asset
// "Configs/PanelConfig" (the build writes the game's from ui/PanelList.h):
//   {"panelArr": [{"panelType": "GamePanel", "panelLayer": "FirstLayer",
//                  "panelCloseType": "Hide", "LogicType": "GameLogic",
//                  "panelPath": "Panel/GamePanel"}, ...]}
// The three enums may be given by name or by number.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/Json.h"
#include "ui/PanelType.h"

namespace sl {

struct PanelConfig {
  PanelType panelType = PanelType::None;
  PanelLayer panelLayer = PanelLayer::FirstLayer;
  PanelCloseType panelCloseType = PanelCloseType::Hide;
  std::string LogicType;  // class name of the logic, e.g. "GameLogic"
  std::string panelPath;  // resource path of the template
};

class PanelConfigScriptObject {
 public:
  static constexpr const char* kAssetPath = "Configs/PanelConfig";

  // Loads the asset on first use. A missing or broken asset is logged with
  // its file and leaves an empty registry.
  static PanelConfigScriptObject* Instance();
  // The registry read from an already parsed asset; `origin` names the file
  // in error texts. Records that cannot be read are logged and skipped.
  static std::unique_ptr<PanelConfigScriptObject> FromJson(const Json& asset, const std::string& origin);
  // Forgets the loaded asset (engine reset, tests that switch resources).
  static void Unload();

  // The record of a type, or none with the error "the config is not in dic".
  const PanelConfig* GetPanelConfigByType(PanelType type) const;
  // The same without a log, for callers that only ask.
  const PanelConfig* FindPanelConfig(PanelType type) const;

  std::vector<PanelConfig> panelArr;
  // Built from panelArr in order: a later record of a type replaces an earlier one.
  std::map<PanelType, PanelConfig> panelDic;
};

}  // namespace sl
