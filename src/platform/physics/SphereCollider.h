// A sphere collider of `radius` around `center`; the largest component of
// the object's world scale scales the radius.
#pragma once

#include "platform/physics/Collider.h"

namespace sl {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  physics::ColliderShape Shape() const override { return physics::ColliderShape::Sphere(center(), radius_); }
  void Deserialize(const TemplateFields& fields) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sl
