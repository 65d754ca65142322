/*
 * Keeps the collision world in step with the scene's colliders. Enter gives a collider a world id
 * and a row in entries_, SyncEntry copies pose, layer and group when they differ from the row,
 * Leave disables it but keeps the id, and Forget gives the id up. Three records must agree at all
 * times: the collider's entry_ index, its object's physicsColliders_ list, and the collidersBelow_
 * count on its transform and every ancestor. SyncSubtree depends on those counts to prune its
 * walk.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tags.h"
#include "platform/scene/Transform.h"

namespace sl {
namespace {

// Enter and SyncEntry pass an object's tag index straight through as the collider's group, so the
// tag table may not outgrow the groups.
static_assert(std::size(kTags) <= physics::kGroupCount, "every tag needs a collider group");

physics::Pose PoseOf(const Transform* t) { return {t->position(), t->rotation(), t->lossyScale()}; }

}  // namespace

// After each physics step's FixedUpdate pass, the scene's moves reach the queries.
[[maybe_unused]] static const int kPhysicsStepSync = Engine::AddHook(FramePhase::PhysicsStep, [] { PhysicsScene::Get().SyncTransforms(); });
SL_ON_ENGINE_RESET([] { PhysicsScene::Get().Reset(); });

PhysicsScene::PhysicsScene() : world_(std::make_unique<physics::CollisionWorld>()) {}

void PhysicsScene::Reset() {
  // Colliders still alive here would point into the old world: forget them.
  for (Entry& e : entries_) {
    e.collider->id_ = physics::kNoCollider;
    e.collider->entry_ = -1;
    e.object->physicsColliders_.clear();
    for (Transform* p = e.transform; p; p = p->parent_) p->collidersBelow_ = 0;
  }
  entries_.clear();
  world_ = std::make_unique<physics::CollisionWorld>();
}

void PhysicsScene::Enter(Collider& c) {
  // Entering twice must do nothing, or the collider would get a second row and be counted twice in
  // collidersBelow_.
  if (c.entry_ >= 0) return;
  Transform* t = c.transform();
  GameObject* go = c.gameObject();
  if (c.id_ == physics::kNoCollider) {
    physics::ColliderDesc desc;
    desc.shape = c.Shape();
    desc.pose = PoseOf(t);
    desc.layer = go->layer();
    desc.group = go->tagIndex();
    desc.userValue = reinterpret_cast<std::uint64_t>(&c);
    c.id_ = world_->Add(desc);
    // If the world refuses the collider it gets no row and no counts; with the id still
    // kNoCollider, a later Enter tries Add again.
    if (c.id_ == physics::kNoCollider) return;
  } else {
    world_->SetEnabled(c.id_, true);
  }
  c.entry_ = static_cast<int>(entries_.size());
  // Layer and group start at -1, which no real layer or tag index equals, so the sync below copies
  // both. The forced pose copy matters for a collider coming back: its object may have moved, or
  // changed layer or tag, while it had no row.
  entries_.push_back({&c, t, go, 0, -1, -1});
  go->physicsColliders_.push_back(&c);
  for (Transform* p = t; p; p = p->parent_) ++p->collidersBelow_;
  SyncEntry(entries_.back(), true);
}

void PhysicsScene::Leave(Collider& c) {
  if (c.id_ != physics::kNoCollider) world_->SetEnabled(c.id_, false);
  if (c.entry_ < 0) return;
  // Swap-remove: the sync order does not matter, query order is by id.
  std::size_t i = static_cast<std::size_t>(c.entry_);
  // With five rows, removing row 1 moves row 4 into its place, and that collider's entry_ must
  // become 1 or its next sync would use the wrong row.
  if (i + 1 != entries_.size()) {
    entries_[i] = entries_.back();
    entries_[i].collider->entry_ = static_cast<int>(i);
  }
  entries_.pop_back();
  c.entry_ = -1;
  auto& list = c.gameObject()->physicsColliders_;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  // Takes back what Enter added, but along the parents as they are now; whoever changes a parent
  // must carry the counts over to the new chain.
  for (Transform* p = c.transform(); p; p = p->parent_) --p->collidersBelow_;
}

// Leave comes first because it needs the id to disable the collider. Clearing the id afterwards
// makes a later Enter add it afresh.
void PhysicsScene::Forget(Collider& c) {
  Leave(c);
  if (c.id_ != physics::kNoCollider) world_->Remove(c.id_);
  c.id_ = physics::kNoCollider;
}

void PhysicsScene::UpdateShape(Collider& c) {
  if (c.id_ != physics::kNoCollider) world_->SetShape(c.id_, c.Shape());
}

void PhysicsScene::SyncEntry(Entry& e, bool force) {
  std::uint64_t stamp = e.transform->worldStamp();
  if (force || stamp != e.worldStamp) {
    e.worldStamp = stamp;
    world_->SetPose(e.collider->id_, PoseOf(e.transform));
  }
  int layer = e.object->layer();
  if (layer != e.layer) {
    e.layer = layer;
    world_->SetLayer(e.collider->id_, layer);
  }
  int group = e.object->tagIndex();
  if (group != e.group) {
    e.group = group;
    world_->SetGroup(e.collider->id_, group);
  }
}

// Goes through SyncEntry, so a pending move or layer change of these colliders is copied along
// with the tag.
void PhysicsScene::Regroup(GameObject& object) {
  for (Collider* c : object.physicsColliders_)
    if (c->entry_ >= 0) SyncEntry(entries_[static_cast<std::size_t>(c->entry_)], false);
}

void PhysicsScene::SyncTransforms() {
  for (Entry& e : entries_) SyncEntry(e, false);
}

// Walks the subtree, not the whole list: a unit flushing its own move stays
// cheap.
void PhysicsScene::SyncSubtree(Transform* t) {
  // The count includes this object's own colliders, so zero means there is nothing here or further
  // down.
  if (t->collidersBelow_ == 0) return;
  const auto& own = t->gameObject()->physicsColliders_;
  for (Collider* col : own)
    if (col->entry_ >= 0) SyncEntry(entries_[static_cast<std::size_t>(col->entry_)], false);
  // All of the subtree's colliders on this object (a unit's box on its root):
  // the children need no visit.
  if (static_cast<std::size_t>(t->collidersBelow_) == own.size()) return;
  for (Transform* child : t->children()) SyncSubtree(child);
}

}  // namespace sl
