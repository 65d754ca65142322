/*
 * Loads the pool configuration once and answers which template belongs to a type. Instance creates
 * the object on first use and fills it through Load, which reads both lists with the same ReadList
 * and ReadType templates. Lookups return pointers into the arrays, so they end with the next Load
 * or reset.
 */
#include "battle/PoolConfigScriptableObject.h"

#include "app/RequiredAsset.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace sl {

SL_ON_ENGINE_RESET([] { PoolConfigScriptableObject::ResetInstance(); });

std::unique_ptr<PoolConfigScriptableObject>& PoolConfigScriptableObject::instance() {
  static std::unique_ptr<PoolConfigScriptableObject> held;
  return held;
}

PoolConfigScriptableObject* PoolConfigScriptableObject::Instance() {
  auto& held = instance();
  if (!held) {
    // Held before the file is read, so a failed load stays as an empty configuration and is not
    // tried again until ResetInstance.
    held = std::make_unique<PoolConfigScriptableObject>();
    std::string origin = Resources::FileOf(kResourcePath);
    auto json = Resources::LoadJson(kResourcePath);  // logs a broken file itself
    std::string error;
    if (!json) {
      RequiredAsset::ResourceFailed(kResourcePath, "pool configuration");
    } else if (!held->Load(*json, origin, error)) {
      RequiredAsset::Fail(origin, error);
    }
  }
  return held.get();
}

const PoolClassConfig* PoolConfigScriptableObject::GetConfigByType(PoolType type) const {
  for (const PoolClassConfig& c : configArr)
    if (c.poolType == type) return &c;
  return nullptr;
}

const PoolEffectConfig* PoolConfigScriptableObject::GetConfigByType(EffectPoolType type) const {
  for (const PoolEffectConfig& c : effectArr)
    if (c.effectType == type) return &c;
  return nullptr;
}

namespace {

// Takes a type by name through parse, or by number from 0 to maxValue; out is written only on
// success.
template <typename E, typename Parse>
bool ReadType(const Json& j, E& out, Parse parse, int maxValue) {
  if (j.is_string()) {
    auto v = parse(j.get<std::string>());
    if (!v) return false;
    out = *v;
    return true;
  }
  if (!j.is_number_integer()) return false;
  int n = j.get<int>();
  // Checked before the cast, which would turn a number outside the range into a type without
  // complaint.
  if (n < 0 || n > maxValue) return false;
  out = static_cast<E>(n);
  return true;
}

// Checks the shape and prefabPath that both kinds of record share and leaves the type to fill. The
// first bad record ends the reading.
template <typename Record, typename Fill>
bool ReadList(const Json& root, const char* key, const std::string& origin, std::vector<Record>& out,
              std::string& error, Fill fill) {
  out.clear();
  // A missing list is allowed and counts as empty.
  if (!root.contains(key)) return true;
  const Json& list = root[key];
  if (!list.is_array()) return error = origin + ": /" + key + ": expected a list", false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string at = origin + ": /" + key + "/" + std::to_string(i);
    const Json& j = list[i];
    Record r;
    if (!j.is_object() || !j.contains("prefabPath") || !j["prefabPath"].is_string())
      return error = at + ": expected an object with a \"prefabPath\"", false;
    r.prefabPath = j["prefabPath"].get<std::string>();
    if (!fill(j, r)) return error = at + ": unknown or missing type", false;
    out.push_back(std::move(r));
  }
  return true;
}

}  // namespace

// Both arrays are emptied first and set only when both lists are read, so an error in effectArr
// also discards the good units.
bool PoolConfigScriptableObject::Load(const Json& json, const std::string& origin, std::string& error) {
  configArr.clear();
  effectArr.clear();
  if (!json.is_object()) return error = origin + ": /: expected an object", false;
  std::vector<PoolClassConfig> units;
  std::vector<PoolEffectConfig> effects;
  bool ok = ReadList(json, "configArr", origin, units, error, [](const Json& j, PoolClassConfig& r) {
    // The contains test has to come first, since a const tree must not be indexed with a missing
    // key.
    return j.contains("poolType") && ReadType(j["poolType"], r.poolType, ParsePoolType, 14);
  }) && ReadList(json, "effectArr", origin, effects, error, [](const Json& j, PoolEffectConfig& r) {
    return j.contains("effectType") && ReadType(j["effectType"], r.effectType, ParseEffectPoolType, 7);
  });
  if (!ok) return false;
  configArr = std::move(units);
  effectArr = std::move(effects);
  return true;
}

}  // namespace sl
