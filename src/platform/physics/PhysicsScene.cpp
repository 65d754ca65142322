#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {
namespace {

// A change anywhere above a collider moves it too, and Transform::version()
// only counts a transform's own changes; hash the whole chain of ancestors.
std::uint64_t ParentKey(const Transform* t) {
  std::uint64_t h = 1469598103934665603ull;
  for (const Transform* p = t->parent(); p; p = p->parent()) {
    h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 1099511628211ull;
    h = (h ^ p->version()) * 1099511628211ull;
  }
  return h;
}

physics::Pose PoseOf(const Transform* t) { return {t->position(), t->rotation(), t->lossyScale()}; }

}  // namespace

// Siblings share their parent's world frame: one sync works it out once per
// parent instead of once per collider. The results are those of the
// Transform getters, computed the same way.
struct PhysicsScene::ParentFrames {
  struct Frame {
    const Transform* parent;
    Matrix4x4 matrix;
    Quaternion rotation;
    Vector3 lossyScale;
  };
  Frame frames[4];
  int count = 0, next = 0;

  const Frame& Of(const Transform* parent) {
    for (int i = 0; i < count; ++i)
      if (frames[i].parent == parent) return frames[i];
    Frame& f = frames[next];
    next = (next + 1) % 4;
    count = count < 4 ? count + 1 : 4;
    f = {parent, parent->localToWorldMatrix(), parent->rotation(), parent->lossyScale()};
    return f;
  }

  physics::Pose PoseOf(const Transform* t) {
    const Transform* parent = t->parent();
    if (!parent) return {t->localPosition(), t->localRotation(), t->localScale()};
    const Frame& f = Of(parent);
    return {f.matrix.MultiplyPoint3x4(t->localPosition()), (f.rotation * t->localRotation()).Normalized(),
            Vector3::Scale(t->localScale(), f.lossyScale)};
  }
};

// After each physics step's FixedUpdate pass, the scene's moves reach the queries.
[[maybe_unused]] static const int kPhysicsStepSync = Engine::AddHook(FramePhase::PhysicsStep, [] { PhysicsScene::Get().SyncTransforms(); });
SL_ON_ENGINE_RESET([] { PhysicsScene::Get().Reset(); });

PhysicsScene::PhysicsScene() : world_(std::make_unique<physics::CollisionWorld>()) {}

PhysicsScene& PhysicsScene::Get() {
  static PhysicsScene scene;
  return scene;
}

void PhysicsScene::Reset() {
  // Colliders still alive here would point into the old world: forget them.
  for (Entry& e : entries_) {
    e.collider->id_ = physics::kNoCollider;
    e.collider->entry_ = -1;
  }
  entries_.clear();
  byObject_.clear();
  world_ = std::make_unique<physics::CollisionWorld>();
}

void PhysicsScene::Enter(Collider& c) {
  if (c.entry_ >= 0) return;
  Transform* t = c.transform();
  GameObject* go = c.gameObject();
  if (c.id_ == physics::kNoCollider) {
    physics::ColliderDesc desc;
    desc.shape = c.Shape();
    desc.pose = PoseOf(t);
    desc.layer = go->layer();
    desc.userValue = reinterpret_cast<std::uint64_t>(&c);
    c.id_ = world_->Add(desc);
    if (c.id_ == physics::kNoCollider) return;
  } else {
    world_->SetEnabled(c.id_, true);
  }
  c.entry_ = static_cast<int>(entries_.size());
  entries_.push_back({&c, t, go, 0, 0, -1});
  byObject_[go].push_back(&c);
  SyncEntry(entries_.back(), true, nullptr);
}

void PhysicsScene::Leave(Collider& c) {
  if (c.id_ != physics::kNoCollider) world_->SetEnabled(c.id_, false);
  if (c.entry_ < 0) return;
  // Swap-remove: the sync order does not matter, query order is by id.
  std::size_t i = static_cast<std::size_t>(c.entry_);
  if (i + 1 != entries_.size()) {
    entries_[i] = entries_.back();
    entries_[i].collider->entry_ = static_cast<int>(i);
  }
  entries_.pop_back();
  c.entry_ = -1;
  auto it = byObject_.find(c.gameObject());
  if (it != byObject_.end()) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    if (list.empty()) byObject_.erase(it);
  }
}

void PhysicsScene::Forget(Collider& c) {
  Leave(c);
  if (c.id_ != physics::kNoCollider) world_->Remove(c.id_);
  c.id_ = physics::kNoCollider;
}

void PhysicsScene::UpdateShape(Collider& c) {
  if (c.id_ != physics::kNoCollider) world_->SetShape(c.id_, c.Shape());
}

void PhysicsScene::SyncEntry(Entry& e, bool force, ParentFrames* frames) {
  unsigned v = e.transform->version();
  std::uint64_t pk = ParentKey(e.transform);
  if (force || v != e.ownVersion || pk != e.parentKey) {
    e.ownVersion = v;
    e.parentKey = pk;
    world_->SetPose(e.collider->id_, frames ? frames->PoseOf(e.transform) : PoseOf(e.transform));
  }
  int layer = e.object->layer();
  if (layer != e.layer) {
    e.layer = layer;
    world_->SetLayer(e.collider->id_, layer);
  }
}

void PhysicsScene::SyncTransforms() {
  ParentFrames frames;
  for (Entry& e : entries_) SyncEntry(e, false, &frames);
}

void PhysicsScene::SyncTransforms(Transform* root) {
  if (!root) return;
  // Walks the subtree, not the whole list: a unit flushing its own move stays cheap.
  if (auto it = byObject_.find(root->gameObject()); it != byObject_.end())
    for (Collider* col : it->second)
      if (col->entry_ >= 0) SyncEntry(entries_[static_cast<std::size_t>(col->entry_)], false, nullptr);
  for (Transform* child : root->children()) SyncTransforms(child);
}

}  // namespace sl
