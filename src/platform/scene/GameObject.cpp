/*
 * Builds scene objects, finds them by path and keeps their tag, layer, active state and component
 * list. Each object caches whether its whole parent chain is active. SetActive refreshes that
 * cache through the subtree first and only then walks it to send Awake, OnEnable and OnDisable, so
 * callbacks see settled flags. Attach sends the same callbacks for a single new component, and the
 * per-component awoken and notified flags keep the two paths from sending one twice.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tags.h"

namespace sl {

namespace {
std::uint64_t NextStamp() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

// The transform is linked by hand as the first component; registering it with the scene is left to
// Create.
GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)), subtreeStamp_(NextStamp()) {
  std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->ownerTransform_ = transform_;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, bool rect) {
  Scene& scene = Scene::Current();
  GameObject* go = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), rect)));
  scene.AddRoot(go);
  Component* t = go->transform_;
  scene.RegisterComponent(t);
  // Marked without calling Awake, so a later activation walk does not call it either.
  t->awoken_ = true;
  return go;
}

// "A/B/C" splits into root name "A" and "B/C", which is searched below it. When that root has no
// such descendant, the next root of the same name is tried.
GameObject* GameObject::Find(std::string_view path) {
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : Scene::Current().Roots()) {
    if (root->destroyed_ || root->name_ != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform_->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

RectTransform* GameObject::rectTransform() const { return transform_->AsRect(); }

void GameObject::SetTag(std::string_view tag) {
  const int index = TagIndex(tag);
  if (index < 0) {
    Log::Error("Tag: " + std::string(tag) + " is not defined.");
    return;
  }
  tag_ = std::string(tag);
  if (index == tagIndex_) return;
  tagIndex_ = index;
  // Queries sort colliders by their object's tag: tell them at once.
  if (!physicsColliders_.empty()) PhysicsScene::Get().Regroup(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

void GameObject::MarkSubtreeChanged() {
  const std::uint64_t stamp = NextStamp();
  for (Transform* t = transform_; t; t = t->parent()) t->gameObject()->subtreeStamp_ = stamp;
}

// Expects activeSelf_ or the parent to be changed already. Switching a child under an inactive
// parent leaves its result false, so the walk stops there.
void GameObject::RefreshChainActive() {
  const Transform* parent = transform_->parent();
  bool active = activeSelf_ && (!parent || parent->gameObject()->chainActive_);
  if (active == chainActive_) return;  // the subtree below follows this object's flag
  chainActive_ = active;
  for (Transform* child : transform_->children()) child->gameObject()->RefreshChainActive();
}

bool GameObject::IsPersistent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->persistent_) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  bool before = activeInHierarchy();
  activeSelf_ = active;
  RefreshChainActive();
  bool after = activeInHierarchy();
  // Under an inactive parent both values are false: the flag is kept for later and no callback
  // runs.
  if (before != after) OnHierarchyActiveChanged(after);
}

void GameObject::OnHierarchyActiveChanged(bool nowActive) {
  // Snapshots, since callbacks may add components or children: kept on one
  // stack shared by the whole walk and read by index (it may grow beneath
  // us), so a unit taken from the pool allocates nothing.
  thread_local std::vector<Component*> comps;
  thread_local std::vector<GameObject*> kids;
  // With three components here, a walk started from a callback begins at index 3 and shrinks back
  // to 3, leaving these entries intact.
  const std::size_t compBase = comps.size();
  for (auto& c : components_) comps.push_back(c.get());
  const std::size_t compEnd = comps.size();
  for (std::size_t i = compBase; i < compEnd; ++i) {
    Component* c = comps[i];
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        Scene::Invoke(c, &Component::Awake);
      }
      // Asked again because Awake may have destroyed or disabled the component, or switched the
      // object off.
      if (!c->destroyed_ && c->enabled() && !c->enabledNotified_ && activeInHierarchy()) {
        c->enabledNotified_ = true;
        Scene::Invoke(c, &Component::OnEnable);
      }
    } else if (c->enabledNotified_) {
      // Only components that were sent OnEnable get here, so one disabled earlier hears nothing.
      c->enabledNotified_ = false;
      Scene::Invoke(c, &Component::OnDisable);
    }
  }
  comps.resize(compBase);
  const std::size_t kidBase = kids.size();
  for (Transform* k : transform_->children()) kids.push_back(k->gameObject());
  const std::size_t kidEnd = kids.size();
  for (std::size_t i = kidBase; i < kidEnd; ++i) {
    GameObject* child = kids[i];
    // A child switched off itself keeps its state, and so does everything below it.
    if (!child->destroyed_ && child->activeSelf_) child->OnHierarchyActiveChanged(nowActive);
  }
  kids.resize(kidBase);
}

// Links and registration come before Awake, so the callback can already use its object. With
// awakeNow false, awoken_ stays unset and a later walk such as WakeHierarchy sends the callbacks.
void GameObject::Attach(std::unique_ptr<Component> c, bool awakeNow) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->ownerTransform_ = transform_;
  components_.push_back(std::move(c));
  MarkSubtreeChanged();
  Scene::Current().RegisterComponent(raw);
  if (awakeNow && activeInHierarchy()) {
    raw->awoken_ = true;
    Scene::Invoke(raw, &Component::Awake);
    if (!raw->destroyed_ && raw->enabled() && activeInHierarchy()) {
      raw->enabledNotified_ = true;
      Scene::Invoke(raw, &Component::OnEnable);
    }
  }
}

Component* GameObject::AddComponent(std::string_view typeName) {
  return ComponentRegistry::Create(*this, typeName, true);
}

// Compares the registered name exactly, so unlike the template search it does not find a derived
// type by its base.
Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && c->TypeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace sl
