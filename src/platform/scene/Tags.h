// The fixed tag list and the layer range of scene objects.
#pragma once

#include <iterator>
#include <string_view>

namespace sl {

inline constexpr std::string_view kTags[] = {"Untagged", "Blue", "Green", "Grey", "Red", "Yellow"};
inline constexpr int kLayerCount = 32;

// The tag's place in kTags, or -1 for an unknown tag.
inline int TagIndex(std::string_view tag) {
  for (int i = 0; i < static_cast<int>(std::size(kTags)); ++i)
    if (kTags[i] == tag) return i;
  return -1;
}

inline bool IsKnownTag(std::string_view tag) { return TagIndex(tag) >= 0; }

}  // namespace sl
