// Components: behaviour attached to a scene object. The engine calls the
// lifecycle callbacks below; a component overrides those it needs.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace sl {

class GameObject;
class Transform;
class TemplateFields;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return ownerTransform_; }
  const std::string& name() const;

  // Only behaviours can be switched off; a plain component is always enabled.
  bool enabled() const { return enabled_; }
  // Enabled and its object active in the hierarchy. Inline (defined in
  // GameObject.h): the frame loop asks it of every component in every pass.
  inline bool isActiveAndEnabled() const;

  // The type name the registry knows this component by ("" when unregistered).
  const std::string& TypeName() const { return typeName_; }

  // Lifecycle (all optional):
  // Awake: once, at once when added to an active object (or when the object
  //        first becomes active). Template fields are set before it runs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Start: once, before the first Update.
  virtual void Start() {}
  // The base versions only note that the component has no such callback,
  // so the frame loop skips it from then on (most components have one of
  // the three at most, and a battle holds thousands of them).
  virtual void Update() { skip_ |= kSkipUpdate; }
  virtual void FixedUpdate() { skip_ |= kSkipFixedUpdate; }
  virtual void LateUpdate() { skip_ |= kSkipLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Reads the component's fields from a template; `fields` also resolves
  // references to other objects of the same template and reports errors.
  virtual void Deserialize(const TemplateFields& fields) { (void)fields; }

 protected:
  Component() = default;
  // A dormant component's per-frame callbacks are passed over until it
  // wakes (an idle effect waits so in its pool): it must only doze while
  // they would do nothing.
  void SetDormant(bool dormant) {
    if (dormant)
      skip_ |= kDormant;
    else
      skip_ &= static_cast<unsigned char>(~kDormant);
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class ComponentRegistry;
  friend class Behaviour;
  friend class Engine;
  friend struct EngineAccess;
  GameObject* gameObject_ = nullptr;
  Transform* ownerTransform_ = nullptr;  // the object's transform, asked for all the time
  std::string typeName_;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
  bool destroyed_ = false;
  bool enabled_ = true;  // switched only through Behaviour::SetEnabled
  long long creationOrder_ = 0;
  std::size_t orderIndex_ = 0;  // place in the scene's creation-order list
  static constexpr unsigned char kSkipUpdate = 1, kSkipFixedUpdate = 2, kSkipLateUpdate = 4, kDormant = 8;
  unsigned char skip_ = 0;
};

// A component that can be enabled and disabled.
class Behaviour : public Component {
 public:
  void SetEnabled(bool value);
};

}  // namespace sl
