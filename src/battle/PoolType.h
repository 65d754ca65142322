// Kinds of pooled units and arrows (Solider = soldier: docs/glossary.md).
#pragma once

#include <optional>
#include <string_view>

#include "battle/EffectPoolType.h"

namespace sl {

enum class PoolType {
  None = 0,
  Solider = 1,
  Tank = 2,
  Road = 3,  // never pooled: roads are loaded directly
  Arrow = 4,
  Solider2 = 5,
  Solider3 = 6,
  Solider4 = 7,
  Solider5 = 8,
  Solider6 = 9,
  Tank2 = 10,
  Tank3 = 11,
  Tank4 = 12,
  Tank5 = 13,
  Tank6 = 14,
};


// The names as the pool configuration writes them ("Solider2").
std::string_view PoolTypeName(PoolType type);
std::optional<PoolType> ParsePoolType(std::string_view name);

}  // namespace sl
