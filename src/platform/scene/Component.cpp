/*
 * Looks up a component's name through its object and turns changes of a behaviour's enabled flag
 * into OnEnable and OnDisable calls.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // OnEnable / OnDisable only matter once the component has woken up.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  if (value && !enabledNotified_ && awoken_) {
    // Set before the call, so a SetEnabled made inside the callback sees the new state.
    enabledNotified_ = true;
    Scene::Invoke(this, &Component::OnEnable);
  } else if (!value && enabledNotified_) {
    enabledNotified_ = false;
    Scene::Invoke(this, &Component::OnDisable);
  }
}

}  // namespace sl
