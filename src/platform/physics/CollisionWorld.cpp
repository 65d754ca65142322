/*
 * Keeps a record per collider in a slot table and mirrors the enabled, finite ones into a query
 * backend. Ids pack a slot with a generation, and Live turns an id into its record or null when it
 * is stale. Changes to pose, shape, enabled state, layer or group are written to the record first,
 * then Sync brings the backend in line. Queries check their input, let the backend collect raw
 * results, then add user values and sort by slot, so the answer does not depend on the backend's
 * order. Records, user values and backend entries share the slot as their key and must stay in
 * step.
 */
#include "platform/physics/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/detail/CollisionBackend.h"
#include "platform/physics/WorldShape.h"

namespace sl::physics {

namespace {

constexpr std::uint32_t kMaxSlots = 1u << kSlotBits;
// With 20 slot bits, 12 are left for the generation: 1048576 slots and generations below 4096.
constexpr std::uint32_t kGenerationLimit = 1u << (32 - kSlotBits);

// Slot 5 with generation 3 gives 5 + 3 * 1048576 = 3145733. The slot must be below kMaxSlots, or
// it would spill into the generation bits.
ColliderId MakeId(std::uint32_t slot, std::uint32_t generation) { return slot | (generation << kSlotBits); }

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
bool ValidGroup(int group) { return group >= 0 && group < kGroupCount; }

// Unit direction, or false for a zero or non-finite one.
bool UnitDirection(Vector3 v, Vector3& unit) {
  if (!IsFinite(v)) return false;
  float len = v.Length();
  // Written as a negated comparison so that a NaN length is refused as well.
  if (!(len > kEpsilon)) return false;
  unit = v / len;
  return true;
}

// NaN also becomes 0, since the comparison is false for it.
float NonNegative(float v) { return v > 0 ? v : 0.0f; }

// Slots, not whole ids: a slot's generation counts what the world held
// before, and the order of equal hits must not depend on that.
inline bool BySlot(ColliderId a, ColliderId b) { return SlotOf(a) < SlotOf(b); }
// Distances are compared exactly: a tolerance would not be a consistent order for sorting.
inline bool ByDistanceThenId(const Hit& a, const Hit& b) {
  return a.distance < b.distance || (a.distance == b.distance && BySlot(a.collider, b.collider));
}

std::unique_ptr<CollisionBackend> MakeBackend(BackendKind kind) {
  return kind == BackendKind::Bullet ? MakeBulletBackend() : MakeGridBackend();
}

}  // namespace

struct CollisionWorld::Record {
  ColliderDesc desc;
  // Outlives the collider: it stays in the freed slot so that the next Add can step past it and
  // old ids stop matching.
  std::uint32_t generation = 0;
  bool alive = false;
  // Whether the backend holds this id now. Sync picks insert, update or erase from it, so it must
  // change together with the backend.
  bool inBackend = false;
  // The world shape last synced, the rotation and scale it was made with,
  // the extent of its bounds and whether all but its centre is finite: a
  // walking unit moves, it rarely turns, and a move only changes the centre.
  bool worldKnown = false;
  Quaternion worldRotation;
  Vector3 worldScale;
  WorldShape world;
  Vector3 extent;
  bool finiteApartFromCenter = false;
};

CollisionWorld::CollisionWorld(BackendKind backend) : backendKind_(backend), backend_(MakeBackend(backend)) {}

// Defined here because the backend and Record are incomplete types in the header, and the members'
// destructors need them complete.
CollisionWorld::~CollisionWorld() = default;

// An id passes only if its slot exists, is occupied and has the same generation. After slot 5 goes
// from generation 3 to 4, the old id finds null instead of the new collider. The pointer goes
// stale when Add grows the records.
CollisionWorld::Record* CollisionWorld::Live(ColliderId id) {
  std::uint32_t slot = SlotOf(id);
  if (slot >= records_.size()) return nullptr;
  Record& r = records_[slot];
  return r.alive && MakeId(slot, r.generation) == id ? &r : nullptr;
}

const CollisionWorld::Record* CollisionWorld::Live(ColliderId id) const {
  // Casting const away is harmless here, as the other overload changes nothing.
  return const_cast<CollisionWorld*>(this)->Live(id);
}

ColliderId CollisionWorld::Add(const ColliderDesc& desc) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    // The lowest free slot: which slots a new collider gets depends only on
    // what stands now, not on the order things were removed in before.
    std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    // pop_heap has moved the smallest slot to the back; with slots 7, 2 and 9 free, 2 is taken.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    if (records_.size() >= kMaxSlots) {
      Log::Error("CollisionWorld: too many colliders");
      return kNoCollider;
    }
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
    // Grows together with the records, so one slot indexes both.
    userValues_.push_back(0);
  }
  Record& r = records_[slot];
  // Generation 0 never occurs, so no live id is ever kNoCollider.
  r.generation = r.generation + 1 >= kGenerationLimit ? 1 : r.generation + 1;
  r.desc = desc;
  userValues_[slot] = desc.userValue;
  // A bad layer or group does not fail the Add: the collider is stored under 0, whereas the
  // setters keep the old value.
  if (!ValidLayer(desc.layer)) {
    Log::Error("CollisionWorld: layer " + std::to_string(desc.layer) + " is outside 0..31, using 0");
    r.desc.layer = 0;
  }
  if (!ValidGroup(desc.group)) {
    Log::Error("CollisionWorld: group " + std::to_string(desc.group) + " is outside 0.." +
               std::to_string(kGroupCount - 1) + ", using 0");
    r.desc.group = 0;
  }
  r.alive = true;
  r.inBackend = false;
  // A reused slot still holds the previous collider's world shape. Without this, a new collider
  // with the same rotation and scale would take over the old extents.
  r.worldKnown = false;
  ++count_;
  // Inserts the collider if it is enabled and finite; otherwise it stays out of the backend but
  // its id is valid.
  Sync(r);
  return MakeId(slot, r.generation);
}

bool CollisionWorld::Remove(ColliderId id) {
  Record* r = Live(id);
  if (!r) return false;
  // The backend knows the collider by its full id, so it is erased before the slot is offered for
  // reuse.
  if (r->inBackend) backend_->Erase(id);
  r->inBackend = false;
  r->alive = false;
  freeSlots_.push_back(SlotOf(id));
  std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
  --count_;
  return true;
}

void CollisionWorld::SetPose(ColliderId id, const Pose& pose) {
  if (Record* r = Live(id)) {
    r->desc.pose = pose;
    Sync(*r);
  }
}

void CollisionWorld::SetShape(ColliderId id, const ColliderShape& shape) {
  if (Record* r = Live(id)) {
    r->desc.shape = shape;
    // Sync compares only rotation and scale, so a new shape under an unchanged pose would
    // otherwise go unnoticed.
    r->worldKnown = false;
    Sync(*r);
  }
}

void CollisionWorld::SetEnabled(ColliderId id, bool enabled) {
  Record* r = Live(id);
  // An unchanged value returns early and spares the backend an update.
  if (!r || r->desc.enabled == enabled) return;
  r->desc.enabled = enabled;
  Sync(*r);
}

void CollisionWorld::SetLayer(ColliderId id, int layer) {
  Record* r = Live(id);
  if (!r || r->desc.layer == layer) return;
  if (!ValidLayer(layer)) {
    Log::Error("CollisionWorld: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  r->desc.layer = layer;
  Sync(*r);
}

void CollisionWorld::SetGroup(ColliderId id, int group) {
  Record* r = Live(id);
  if (!r || r->desc.group == group) return;
  if (!ValidGroup(group)) {
    Log::Error("CollisionWorld: group " + std::to_string(group) + " is outside 0.." + std::to_string(kGroupCount - 1));
    return;
  }
  r->desc.group = group;
  Sync(*r);
}

void CollisionWorld::SetUserValue(ColliderId id, std::uint64_t value) {
  if (Record* r = Live(id)) {
    r->desc.userValue = value;
    // Stored twice: Find shows the copy in the description, query results read this array. The
    // backend never receives it, so no Sync is needed.
    userValues_[SlotOf(id)] = value;
  }
}

// The pointer leads into the record table: do not keep it across an Add, which may move the
// records.
const ColliderDesc* CollisionWorld::Find(ColliderId id) const {
  const Record* r = Live(id);
  return r ? &r->desc : nullptr;
}

void CollisionWorld::Sync(Record& r) {
  // The slot is worked out from the record's address, so the argument must be an element of
  // records_, never a copy.
  ColliderId id = MakeId(static_cast<std::uint32_t>(&r - records_.data()), r.generation);
  // Compared bit for bit: all but the centre is a function of exactly these
  // bits (and the shape, whose change forgets the world shape).
  const Pose& pose = r.desc.pose;
  if (r.worldKnown && std::memcmp(&r.worldRotation, &pose.rotation, sizeof(Quaternion)) == 0 &&
      std::memcmp(&r.worldScale, &pose.scale, sizeof(Vector3)) == 0) {
    // The axes depend only on the rotation, so the stored ones still serve to place the shape's
    // centre offset.
    r.world.center = WorldCenter(r.desc.shape, pose, r.world.axis);
  } else {
    r.world = MakeWorldShape(r.desc.shape, pose);
    r.extent = BoundsExtent(r.world);
    r.finiteApartFromCenter = IsFiniteApartFromCenter(r.world);
    r.worldRotation = pose.rotation;
    r.worldScale = pose.scale;
    r.worldKnown = true;
  }
  // A collider whose pose turns non-finite leaves the backend but keeps its record, and returns
  // with the next finite pose.
  bool wanted = r.desc.enabled && r.finiteApartFromCenter && IsFinite(r.world.center);
  if (wanted) {
    const Bounds bounds = BoundsAround(r.world.center, r.extent);
    if (r.inBackend) {
      backend_->Update(id, r.world, bounds, r.desc.layer, r.desc.group);
    } else {
      backend_->Insert(id, r.world, bounds, r.desc.layer, r.desc.group);
    }
  } else if (r.inBackend) {
    backend_->Erase(id);
  }
  r.inBackend = wanted;
}

void CollisionWorld::FinishHits(std::vector<Hit>& out) const {
  if (out.empty()) return;  // most casts of a unit's probe
  // Filled in before sorting, so the values travel with their hits.
  for (Hit& h : out) h.userValue = userValues_[SlotOf(h.collider)];
  // Ids are unique, so the order is total and any sort gives the same list.
  if (out.size() > 16) {
    std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) { return ByDistanceThenId(a, b); });
    return;
  }
  // Insertion sort: a cast mostly finds a handful of colliders.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Hit h = out[i];
    std::size_t j = i;
    // Shifts later hits right until the slot for h is open: distances 3, 1, 2 become 1, 3, 2 and
    // then 1, 2, 3.
    for (; j > 0 && ByDistanceThenId(h, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = h;
  }
}

void CollisionWorld::DropSkipped(std::vector<Hit>& out, const GroupFilter& skip) const {
  // A filter with no layers set drops nothing, so the pass over the hits is skipped.
  if (skip.layers == 0 || out.empty()) return;
  std::erase_if(out, [&](const Hit& h) {
    const ColliderDesc& d = records_[SlotOf(h.collider)].desc;
    return skip.Skips(d.layer, d.group);
  });
}

std::optional<Hit> CollisionWorld::RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask) const {
  Vector3 dir;
  // A negative or NaN distance finds nothing, while infinity passes.
  if (!IsFinite(origin) || !UnitDirection(direction, dir) || !(maxDistance >= 0)) return std::nullopt;
  // The mask is passed on as plain bits: -1 becomes all 32 layers.
  std::optional<Hit> h = backend_->RayCastClosest(origin, dir, maxDistance, static_cast<std::uint32_t>(layerMask));
  if (h) h->userValue = userValues_[SlotOf(h->collider)];
  return h;
}

void CollisionWorld::RayCastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                std::vector<Hit>& out) const {
  // Cleared before the input checks, so refused input leaves an empty list and not the last
  // query's hits.
  out.clear();
  Vector3 dir;
  if (IsFinite(origin) && UnitDirection(direction, dir) && maxDistance >= 0) {
    backend_->RayCastAll(origin, dir, maxDistance, static_cast<std::uint32_t>(layerMask), out);
  }
  FinishHits(out);
}

std::optional<Hit> CollisionWorld::LineCast(Vector3 from, Vector3 to, int layerMask) const {
  Vector3 d = to - from;
  // RayCast normalizes the direction, so the full length serves as the limit: from the origin to
  // (0, 0, 5) it looks 5 units along z. Coinciding points give no direction and so no hit.
  return RayCast(from, d, d.Length(), layerMask);
}

void CollisionWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                   int layerMask, std::vector<Hit>& out, bool startOverlaps,
                                   const GroupFilter& skip) const {
  out.clear();
  Vector3 dir;
  bool moves = UnitDirection(direction, dir);
  if (IsFinite(origin) && std::isfinite(radius) && !std::isnan(maxDistance)) {
    // Without a usable direction the sphere stands still: a zero direction and zero distance leave
    // only the start overlaps to report.
    backend_->SphereCastAll(origin, NonNegative(radius), moves ? dir : Vector3{}, moves ? NonNegative(maxDistance) : 0.0f,
                            static_cast<std::uint32_t>(layerMask), startOverlaps, skip, out);
  }
  if (out.empty()) return;  // most casts of a unit's probe
  // Runs before the user values and sorting, so no work goes into hits that are dropped.
  DropSkipped(out, skip);
  FinishHits(out);
}

void CollisionWorld::OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<ColliderRef>& out) const {
  out.clear();
  if (!IsFinite(center) || !std::isfinite(radius)) return;
  scratchIds_.clear();
  backend_->Overlap(MakeWorldSphere(center, NonNegative(radius)), static_cast<std::uint32_t>(layerMask), scratchIds_);
  std::sort(scratchIds_.begin(), scratchIds_.end(), BySlot);
  for (ColliderId id : scratchIds_) out.push_back({id, userValues_[SlotOf(id)]});
}

std::optional<ColliderRef> CollisionWorld::FirstOverlapSphere(
    Vector3 center, float radius, int layerMask, const std::function<bool(const ColliderRef&)>& accept,
    const GroupFilter& skip) const {
  if (!IsFinite(center) || !std::isfinite(radius)) return std::nullopt;
  const WorldShape sphere = MakeWorldSphere(center, NonNegative(radius));
  candidates_.clear();
  // These are only candidates: each one still needs Confirms before it counts as touching the
  // sphere.
  backend_->OverlapCandidates(sphere, static_cast<std::uint32_t>(layerMask), skip, candidates_);
  std::sort(candidates_.begin(), candidates_.end(), BySlot);
  for (ColliderId id : candidates_) {
    const ColliderDesc& d = records_[SlotOf(id)].desc;
    // The group check comes first because it only reads the record; the shape test then runs just
    // for candidates that could be offered.
    if (skip.Skips(d.layer, d.group) || !backend_->Confirms(id, sphere)) continue;
    ColliderRef ref{id, userValues_[SlotOf(id)]};
    // Returning here leaves later candidates unconfirmed. As they are sorted by slot, the lowest
    // accepted slot wins, not the nearest collider.
    if (accept(ref)) return ref;
  }
  return std::nullopt;
}

void CollisionWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int layerMask,
                                std::vector<ColliderRef>& out) const {
  out.clear();
  WorldShape box = MakeWorldBox(center, halfExtents, rotation);
  // Checked on the finished box, so one test covers the centre, the extents and the axes made from
  // the rotation.
  if (!IsFinite(box)) return;
  scratchIds_.clear();
  backend_->Overlap(box, static_cast<std::uint32_t>(layerMask), scratchIds_);
  std::sort(scratchIds_.begin(), scratchIds_.end(), BySlot);
  for (ColliderId id : scratchIds_) out.push_back({id, userValues_[SlotOf(id)]});
}

std::vector<Hit> CollisionWorld::RayCastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) const {
  std::vector<Hit> out;
  RayCastAll(origin, direction, maxDistance, layerMask, out);
  return out;
}

std::vector<Hit> CollisionWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask) const {
  std::vector<Hit> out;
  // Uses the defaults: start overlaps are included and no group is skipped.
  SphereCastAll(origin, radius, direction, maxDistance, layerMask, out);
  return out;
}

std::vector<ColliderRef> CollisionWorld::OverlapSphere(Vector3 center, float radius, int layerMask) const {
  std::vector<ColliderRef> out;
  OverlapSphere(center, radius, layerMask, out);
  return out;
}

std::vector<ColliderRef> CollisionWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                    int layerMask) const {
  std::vector<ColliderRef> out;
  OverlapBox(center, halfExtents, rotation, layerMask, out);
  return out;
}

}  // namespace sl::physics
