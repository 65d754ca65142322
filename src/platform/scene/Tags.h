// The fixed tag list and the layer range of scene objects.
#pragma once

#include <string_view>

namespace sl {

inline constexpr std::string_view kTags[] = {"Untagged", "Blue", "Green", "Grey", "Red", "Yellow"};
inline constexpr int kLayerCount = 32;

inline bool IsKnownTag(std::string_view tag) {
  for (auto t : kTags)
    if (t == tag) return true;
  return false;
}

}  // namespace sl
