// Scene objects: a name, tag, layer, active flag, a transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Object.h"

namespace sl {

class Transform;
class Collider;
class RectTransform;

class GameObject : public Object {
 public:
  // Creates a root object in the scene. `rect` gives it a rectangle
  // transform (UI objects).
  static GameObject* Create(std::string name, bool rect = false);
  // A root object (first match by name) or, for "A/B/C", the descendant
  // reached by names from root A. Inactive objects are found too.
  static GameObject* Find(std::string_view path);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  // Unknown tags are refused with an error log.
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // The tag's place in the tag list: cheaper to compare in hot loops.
  int tagIndex() const { return tagIndex_; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return !destroyed_ && chainActive_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;

  // Kept when the scene is reset (objects that survive scene changes).
  void DontDestroyOnLoad() { persistent_ = true; }
  bool IsPersistent() const;

  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), true);
    return raw;
  }
  // By registered type name; none (with an error log) for an unknown type.
  Component* AddComponent(std::string_view typeName);

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Changes whenever a component is added to or destroyed at this object or
  // below it, or an object below it comes, goes, changes parent or moves
  // among its siblings; never repeats, for this object or another. A kept
  // search result stays right while it stands (see SubtreeWatch).
  std::uint64_t subtreeStamp() const { return subtreeStamp_; }

  // For builders of object trees: set the flag without callbacks, then wake
  // the finished tree once (Awake and OnEnable where active).
  void SetActiveSelfSilently(bool active) {
    activeSelf_ = active;
    RefreshChainActive();
  }
  void WakeHierarchy() {
    if (activeInHierarchy()) OnHierarchyActiveChanged(true);
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class ComponentRegistry;
  friend class PhysicsScene;
  GameObject(std::string name, bool rect);
  void Attach(std::unique_ptr<Component> c, bool awakeNow);
  void OnHierarchyActiveChanged(bool nowActive);
  // A new stamp for this object and every ancestor (Transform calls it for
  // the parents at every change of its children).
  void MarkSubtreeChanged();
  template <typename T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int tagIndex_ = 0;
  int layer_ = 0;
  std::vector<Collider*> physicsColliders_;  // this object's colliders in the physics scene
  // Whether this object and every ancestor are active themselves (the
  // destroyed flag aside). Kept up to date at every change of an active flag
  // or a parent, for this object and the subtree below it: the frame loop
  // asks it of every component on every pass.
  void RefreshChainActive();
  bool chainActive_ = true;
  std::uint64_t subtreeStamp_;

  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

inline bool Component::isActiveAndEnabled() const {
  return !destroyed_ && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace sl

#include "platform/scene/Transform.h"

namespace sl {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_->childCount(); ++i)
    if (T* t = transform_->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren(out, includeInactive);
  return out;
}

// Into one list for the whole subtree: a pooled unit asks at every spawn.
template <typename T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  for (int i = 0; i < transform_->childCount(); ++i)
    transform_->GetChild(i)->gameObject()->AppendComponentsInChildren(out, includeInactive);
}

}  // namespace sl
