// Colliders: box and sphere shapes on scene objects that the physics
// queries find. A collider is in the scene's collision world while it is
// enabled and its object is active; its pose follows the object's world
// transform and its layer the object's layer (see PhysicsScene).
#pragma once

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace sl {

class GameObject;

class Collider : public Behaviour {
 public:
  // Queries find triggers too; the flag is for game code that tells them apart.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  // The id in the collision world; kNoCollider before the first enable.
  physics::ColliderId colliderId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Deserialize(const TemplateFields& fields) override;

  virtual physics::ColliderShape Shape() const = 0;

 protected:
  // Pushes a changed centre or size into the world at once.
  void ShapeChanged();

 private:
  friend class PhysicsScene;
  physics::ColliderId id_ = physics::kNoCollider;
  int entry_ = -1;  // index in the scene's list of colliders to sync, -1 while out of it
  Vector3 center_;
  bool isTrigger_ = false;
};

}  // namespace sl
