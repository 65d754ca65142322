// Turns a preview model slowly about its up axis, so the player sees it
// from every side.
#pragma once

#include "platform/scene/Component.h"

namespace sl {

class TroopPreviewSpin : public Behaviour {
 public:
  float degreesPerSecond = 30.0f;
  // Yaw now; it starts facing the preview camera, a little turned.
  float angle = 200.0f;

  void Update() override;
  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl
