// An arrow: the projectile of an arrow tower. It flies straight on at high
// speed in the physics steps; a unit it touches loses a hit point, a tower it
// touches (other than its own) takes one troop of the arrow's colour.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sl {

class GameObject;
class Material;
class MeshRenderer;

class ItemArrow : public Behaviour {
 public:
  bool IsAlive = true;

  int ItemType() const { return itemType_; }
  int TowerInstanceId() const { return towerInstanceId; }
  Vector3 MoveDirection() const { return moveDirection; }

  void Init(int itemType, Vector3 startPos, Vector3 direction, int towerId);
  void Dispose();
  void DestroyArrow();

  void FixedUpdate() override;

  // The trail colour of each owner colour.
  static Color TrailColor(int itemType);

 private:
  void CheckCollider();

  Vector3 moveDirection;
  int itemType_ = 0;
  Handle<MeshRenderer> arrowRenderer;
  Material* trailMat = nullptr;
  Handle<GameObject> trailObj;
  int towerInstanceId = -1;
  std::vector<RaycastHit> hits_;
};

}  // namespace sl
