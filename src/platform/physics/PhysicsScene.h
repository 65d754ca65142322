// The scene's one collision world and the colliders bound to it. Colliders
// enter when enabled on an active object and leave when disabled, made
// inactive or destroyed. Poses and layers are copied from the scene at every
// transform sync: after each physics step and whenever Physics::SyncTransforms
// asks; a collider whose transform chain did not change is skipped. A
// collider's group is its object's tag, copied when the tag changes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/CollisionWorld.h"

namespace sl {

class Collider;
class GameObject;
class Transform;

class PhysicsScene {
 public:
  // Inline: every query and every unit's flush asks for it.
  static PhysicsScene& Get() {
    static PhysicsScene scene;
    return scene;
  }

  physics::CollisionWorld& World() { return *world_; }
  const physics::CollisionWorld& World() const { return *world_; }
  static Collider* ColliderOf(std::uint64_t userValue) { return reinterpret_cast<Collider*>(userValue); }

  void Enter(Collider& c);
  void Leave(Collider& c);
  void Forget(Collider& c);
  void UpdateShape(Collider& c);
  // Copies the object's new tag into its colliders' group.
  void Regroup(GameObject& object);

  // Copies every moved pose and changed layer into the world.
  void SyncTransforms();
  // The same for the colliders on `root` and its descendants only.
  void SyncTransforms(Transform* root) {
    if (root) SyncSubtree(root);
  }
  std::size_t ActiveCount() const { return entries_.size(); }

  // A fresh, empty world (engine reset).
  void Reset();

 private:
  struct Entry {
    Collider* collider;
    Transform* transform;
    GameObject* object;
    std::uint64_t worldStamp;  // the transform's world stamp last copied
    int layer;
    int group;
  };

  PhysicsScene();
  void SyncEntry(Entry& e, bool force);
  void SyncSubtree(Transform* t);

  std::unique_ptr<physics::CollisionWorld> world_;
  std::vector<Entry> entries_;
};

}  // namespace sl
