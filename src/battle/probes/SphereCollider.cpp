/*
 * Queries the physics world every frame for colliders within the radius and logs their names;
 * nothing is remembered, so an object that stays inside is logged again each frame.
 */
#include "battle/probes/SphereCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl::probe {

SL_REGISTER_COMPONENT_AS(SphereCollider, SphereCollider::kTypeName);

void SphereCollider::Deserialize(const TemplateFields& f) { f.Read("radius", radius); }

void SphereCollider::Update() {
  for (Collider* c : Physics::OverlapSphere(transform()->position(), radius)) Log::Error(c->gameObject()->name());
}

}  // namespace sl::probe
