/*
 * Advances a yaw by frame time and writes it as the local rotation; speed and starting angle can
 * come from template data.
 */
#include "screens/equip/TroopPreviewSpin.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(TroopPreviewSpin);

void TroopPreviewSpin::Update() {
  angle += degreesPerSecond * Time::deltaTime();
  // Keeps the yaw small: 359.5 plus 1 becomes 0.5.
  if (angle >= 360.0f) angle -= 360.0f;
  transform()->SetLocalEulerAngles({0, angle, 0});
}

void TroopPreviewSpin::Deserialize(const TemplateFields& f) {
  Behaviour::Deserialize(f);
  f.Read("degreesPerSecond", degreesPerSecond);
  f.Read("angle", angle);
}

}  // namespace sl
