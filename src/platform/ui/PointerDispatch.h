// Delivery of one pointer event to the handlers of an object, shared by the
// UI event system and the world pointer.
#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

// Calls every enabled component of `go` that implements H. The list is
// snapshotted first: a handler may add, remove or destroy components.
template <typename H, typename Fn>
void SendPointerEvent(GameObject* go, Fn&& call) {
  if (!go || !go->IsAlive()) return;
  std::vector<Handle<Component>> targets;
  for (const auto& c : go->Components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (const Handle<Component>& h : targets) {
    Component* c = h.Get();
    if (!c || !c->enabled()) continue;
    call(*dynamic_cast<H*>(c));
  }
}

}  // namespace sl
