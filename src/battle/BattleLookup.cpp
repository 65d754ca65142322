#include "battle/BattleLookup.h"

#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

namespace {
std::unordered_map<const GameObject*, ItemConfig*>& Towers() {
  static std::unordered_map<const GameObject*, ItemConfig*> m;
  return m;
}
std::unordered_map<const GameObject*, ItemPlayer*>& Units() {
  static std::unordered_map<const GameObject*, ItemPlayer*> m;
  return m;
}
}  // namespace

SL_ON_ENGINE_RESET([] {
  Towers().clear();
  Units().clear();
});

ItemConfig* BattleLookup::TowerOf(const GameObject* go) {
  auto it = Towers().find(go);
  return it == Towers().end() ? nullptr : it->second;
}

ItemPlayer* BattleLookup::UnitOf(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    auto it = Units().find(t->gameObject());
    if (it != Units().end()) return it->second;
  }
  return nullptr;
}

void BattleLookup::Add(const GameObject* go, ItemConfig* tower) { Towers()[go] = tower; }
void BattleLookup::Add(const GameObject* go, ItemPlayer* unit) { Units()[go] = unit; }
void BattleLookup::Remove(const GameObject* go) {
  Towers().erase(go);
  Units().erase(go);
}

}  // namespace sl
