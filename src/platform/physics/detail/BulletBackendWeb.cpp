// The browser build leaves the Bullet reference backend out: the game's
// queries run on the grid backend everywhere, and only native tests and
// benchmarks compare the two.
#ifdef __EMSCRIPTEN__
#include "platform/core/Log.h"
#include "platform/physics/detail/CollisionBackend.h"

namespace sl::physics {

std::unique_ptr<CollisionBackend> MakeBulletBackend() {
  static bool told = false;
  if (!told) Log::Warning("the Bullet reference backend is not in the browser build; the grid answers instead");
  told = true;
  return MakeGridBackend();
}

}  // namespace sl::physics
#endif
