/*
 * Keeps the release functions of the created singletons in order of creation and runs them from
 * the newest back at every engine reset.
 */
#include "app/Singleton.h"

#include <utility>
#include <vector>

namespace sl {
namespace {
// A local static is built on first use, whatever the order of static initialisation.
std::vector<std::pair<void*, std::function<void()>>>& Tracked() {
  static std::vector<std::pair<void*, std::function<void()>>> list;
  return list;
}
}  // namespace

void SingletonRegistry::Track(void* key, std::function<void()> release) {
  Tracked().emplace_back(key, std::move(release));
}

void SingletonRegistry::Forget(void* key) {
  auto& list = Tracked();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->first == key) {
      list.erase(it);
      return;
    }
  }
}

void SingletonRegistry::ReleaseAll() {
  auto& list = Tracked();
  while (!list.empty()) {
    // The entry leaves the list before its release runs, so a release may itself change the list.
    auto release = std::move(list.back().second);
    list.pop_back();
    release();
  }
}

}  // namespace sl

#include "platform/engine/Engine.h"

namespace sl {
// A reset of the engine starts every service afresh.
SL_ON_ENGINE_RESET([] { SingletonRegistry::ReleaseAll(); });
}  // namespace sl
