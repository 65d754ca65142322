/*
 * Ties a collider's lifecycle to the shared physics scene: enabling enters it, disabling leaves it
 * and destruction makes it forget the collider. The setters store the new value before calling
 * ShapeChanged, because the scene is handed the collider itself; without an id that call does
 * nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"

namespace sl {

SL_REGISTER_COMPONENT(BoxCollider);
SL_REGISTER_COMPONENT(SphereCollider);

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (id_ != physics::kNoCollider) PhysicsScene::Get().UpdateShape(*this);
}

void Collider::OnEnable() { PhysicsScene::Get().Enter(*this); }
void Collider::OnDisable() { PhysicsScene::Get().Leave(*this); }
void Collider::OnDestroy() { PhysicsScene::Get().Forget(*this); }

void Collider::Deserialize(const TemplateFields& f) {
  // Fields are written directly, with no ShapeChanged, so loading alone pushes nothing to the
  // scene.
  f.Read("center", center_);
  f.Read("isTrigger", isTrigger_);
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Deserialize(const TemplateFields& f) {
  Collider::Deserialize(f);
  f.Read("size", size_);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::Deserialize(const TemplateFields& f) {
  Collider::Deserialize(f);
  f.Read("radius", radius_);
}

}  // namespace sl
