// Kinds of pooled particle effects.
#pragma once

#include <optional>
#include <string_view>

namespace sl {

enum class EffectPoolType {
  None = 0,
  UpGradEffect = 1,
  SmokeEffect = 2,
  BlueFragmentEffect = 3,
  GreenFragmentEffect = 4,
  GreyFragmentEffect = 5,
  RedFragmentEffect = 6,
  YellowFragmentEffect = 7,
  CaptureEffect = 8,  // a tower changing hands, tinted with the new owner's colour
};

// The names as the pool configuration writes them ("UpGradEffect").
std::string_view EffectPoolTypeName(EffectPoolType type);
std::optional<EffectPoolType> ParseEffectPoolType(std::string_view name);

}  // namespace sl
