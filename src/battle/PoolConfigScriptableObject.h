// The pool configuration asset ("Configs/PoolConfig"): which template each
// kind of pooled unit, arrow and effect is made from.
//   {"configArr": [{"poolType": "Solider", "prefabPath": "Prefabs/Solider"}, ...],
//    "effectArr": [{"effectType": "UpGradEffect", "prefabPath": "Effects/UpGradEffect"}, ...]}
// Types are written by name or by number.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/PoolType.h"
#include "platform/serial/Json.h"

namespace sl {

struct PoolClassConfig {
  PoolType poolType = PoolType::None;
  std::string prefabPath;
};

struct PoolEffectConfig {
  EffectPoolType effectType = EffectPoolType::None;
  std::string prefabPath;
};

class PoolConfigScriptableObject {
 public:
  static constexpr const char* kResourcePath = "Configs/PoolConfig";

  std::vector<PoolClassConfig> configArr;
  std::vector<PoolEffectConfig> effectArr;

  // Loads the asset on first use. A missing or broken asset is logged with
  // its file and position and leaves an empty configuration (every lookup
  // then finds nothing).
  static PoolConfigScriptableObject* Instance();
  // Drops the held asset; the next Instance() reads it again (engine reset).
  static void ResetInstance() { instance().reset(); }

  // The first record of that type, in array order; none when there is none.
  const PoolClassConfig* GetConfigByType(PoolType type) const;
  const PoolEffectConfig* GetConfigByType(EffectPoolType type) const;

  // Reads the asset's JSON; false with `error` ("origin: /pointer: what") when it is wrong.
  bool Load(const Json& json, const std::string& origin, std::string& error);

 private:
  static std::unique_ptr<PoolConfigScriptableObject>& instance();
};

}  // namespace sl
