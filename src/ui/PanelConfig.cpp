/*
 * Loads the panel registry from its asset and answers lookups by panel type. Instance parses the
 * asset on the first call and keeps the result in one process-wide slot; FromJson turns the JSON
 * into panelArr and then indexes it in panelDic, which the lookups read. Unload empties the slot,
 * and the engine reset hook calls it, so the next Instance call reads the asset afresh. Pointers
 * handed out by Instance or by the lookups must not be used after an Unload.
 */
#include "ui/PanelConfig.h"

#include <optional>

#include "app/RequiredAsset.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace sl {
namespace {

// A function-local static is built on the first call, so the slot does not depend on the order in
// which other files' statics are initialised.
std::unique_ptr<PanelConfigScriptObject>& Slot() {
  static std::unique_ptr<PanelConfigScriptObject> instance;
  return instance;
}

// An enum member given by name or by number.
template <typename E>
bool ReadEnum(const Json& record, const char* key, std::optional<E> (*named)(std::string_view), E& out) {
  auto it = record.find(key);
  if (it == record.end()) return true;  // keeps the default
  if (it->is_number_integer()) {
    out = static_cast<E>(it->template get<int>());
    return true;
  }
  if (it->is_string()) {
    if (auto v = named(it->template get<std::string>())) {
      out = *v;
      return true;
    }
  }
  // Reached by a name the enum does not have, and by a value that is neither integer nor string,
  // such as 1.5 or null; the caller then rejects the whole record.
  return false;
}

bool ReadString(const Json& record, const char* key, std::string& out) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

SL_ON_ENGINE_RESET([] { PanelConfigScriptObject::Unload(); });

PanelConfigScriptObject* PanelConfigScriptObject::Instance() {
  auto& slot = Slot();
  if (!slot) {
    std::string origin = std::string(kAssetPath) + ".json";
    auto asset = Resources::LoadJson(kAssetPath);  // a broken file is logged by the loader
    if (!asset) {
      if (!Resources::Exists(kAssetPath)) Log::Error("the panel registry " + origin + " is missing");
      // No screen opens without it.
      RequiredAsset::ResourceFailed(kAssetPath, "panel registry");
      // The empty registry fills the slot, so later calls neither load nor report again until
      // Unload.
      slot = std::make_unique<PanelConfigScriptObject>();
    } else {
      slot = FromJson(*asset, origin);
    }
  }
  return slot.get();
}

std::unique_ptr<PanelConfigScriptObject> PanelConfigScriptObject::FromJson(const Json& asset,
                                                                            const std::string& origin) {
  auto registry = std::make_unique<PanelConfigScriptObject>();
  const Json* arr = nullptr;
  if (asset.is_object()) {
    auto it = asset.find("panelArr");
    if (it != asset.end() && it->is_array()) arr = &*it;
  }
  if (!arr) {
    Log::Error(origin + ": the panel registry needs an array \"panelArr\"");
    RequiredAsset::Fail(Resources::FileOf(kAssetPath), "the panel registry needs an array \"panelArr\"", true);
    return registry;
  }
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const Json& j = (*arr)[i];
    PanelConfig c;
    // The first unreadable field ends the chain. An absent key is no failure: {"panelType":
    // "GamePanel"} is accepted with FirstLayer, Hide and two empty strings.
    bool ok = j.is_object() && ReadEnum(j, "panelType", &PanelTypeNamed, c.panelType) &&
              ReadEnum(j, "panelLayer", &PanelLayerNamed, c.panelLayer) &&
              ReadEnum(j, "panelCloseType", &PanelCloseTypeNamed, c.panelCloseType) &&
              ReadString(j, "LogicType", c.LogicType) && ReadString(j, "panelPath", c.panelPath);
    if (!ok) {
      // The index counts positions in the asset, so it still finds the record after earlier ones
      // were skipped.
      Log::Error(origin + ": /panelArr/" + std::to_string(i) + " is not a panel record; it is skipped");
      RequiredAsset::Fail(Resources::FileOf(kAssetPath), "/panelArr/" + std::to_string(i) + " is not a panel record",
                          true);
      continue;
    }
    registry->panelArr.push_back(std::move(c));
  }
  // The map holds copies, so a later change to panelArr does not reach the lookups.
  for (const PanelConfig& c : registry->panelArr) registry->panelDic[c.panelType] = c;
  return registry;
}

void PanelConfigScriptObject::Unload() { Slot().reset(); }

const PanelConfig* PanelConfigScriptObject::FindPanelConfig(PanelType type) const {
  auto it = panelDic.find(type);
  return it == panelDic.end() ? nullptr : &it->second;
}

const PanelConfig* PanelConfigScriptObject::GetPanelConfigByType(PanelType type) const {
  const PanelConfig* c = FindPanelConfig(type);
  if (!c) Log::Error("the config is not in dic" + EnumName(type));
  return c;
}

}  // namespace sl
