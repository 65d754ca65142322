// File-system paths and the screen size.
#pragma once

#include <string>

namespace sl {

class AppConstant {
 public:
  static constexpr float ResolutionWidth = 720.0f;
  static constexpr float ResolutionHeight = 1560.0f;
  // Read once, when first asked for.
  static int ScreenWidth();
  static int ScreenHeight();
  // The streaming-assets folder followed by "/".
  static std::string StreamingAsset();
  // "file://" + the persistent data folder + "/".
  static std::string PersistentDataPath();
  // The persistent data folder + "/json/" (where the profile lives).
  static std::string JsonDataPath();
};

}  // namespace sl
