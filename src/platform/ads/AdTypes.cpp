/*
 * Gives each ad kind a fixed lower-case text; a value outside the enum yields "unknown".
 */
#include "platform/ads/AdTypes.h"

namespace sl {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Splash:
      return "splash";
    case AdKind::Banner:
      return "banner";
    case AdKind::Reward:
      return "reward";
    case AdKind::FullScreen:
      return "full-screen";
  }
  return "unknown";
}

}  // namespace sl
