// The tower or unit a scene object belongs to, for the hit tests of every
// physics step (a table lookup instead of searching the object's components).
#pragma once

namespace sl {

class GameObject;
class ItemConfig;
class ItemPlayer;

namespace BattleLookup {

// The tower on this very object, or none.
ItemConfig* TowerOf(const GameObject* go);
// The unit on this object or the nearest ancestor that carries one, or none.
ItemPlayer* UnitOf(const GameObject* go);

void Add(const GameObject* go, ItemConfig* tower);
void Add(const GameObject* go, ItemPlayer* unit);
void Remove(const GameObject* go);

}  // namespace BattleLookup
}  // namespace sl
