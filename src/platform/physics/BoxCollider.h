// A box collider: `size` is the full edge length in the object's frame,
// centred on `center`; the object's world scale stretches it.
#pragma once

#include "platform/physics/Collider.h"

namespace sl {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

  physics::ColliderShape Shape() const override { return physics::ColliderShape::Box(center(), size_); }
  void Deserialize(const TemplateFields& fields) override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace sl
