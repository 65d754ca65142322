// A probe that writes every collider overlapping a sphere around its object
// to the error log, by object name. The game's own class of this name; it
// lives in the probe namespace and registers as "probe::SphereCollider" so it
// stays apart from the engine's sphere collider.
#pragma once

#include "platform/scene/Component.h"

namespace sl::probe {

class SphereCollider : public Behaviour {
 public:
  static constexpr const char* kTypeName = "probe::SphereCollider";
  float radius = 2.0f;

  void Update() override;
  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl::probe
