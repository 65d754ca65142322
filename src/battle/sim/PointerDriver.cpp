/*
 * Plays a player's gestures on a headless battle by turning towers and roads into screen points
 * and handing the host a pointer drag. Drag and Cut both go through Begin, which records the frame
 * at which Busy turns false.
 */
#include "battle/sim/PointerDriver.h"

#include "battle/ItemConfig.h"
#include "battle/ItemRoad.h"
#include "battle/sim/BattleHost.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

namespace {
constexpr float kSwipeHalfWidth = 3.0f;  // world units either side of the road
}

bool PointerDriver::Busy() const { return battle_.host().FramesRun() < doneAt_; }

void PointerDriver::Begin(Vector2 from, Vector2 to, int steps) {
  HeadlessHost& host = battle_.host();
  host.Drag(from, to, steps);
  // With 10 steps begun at frame 100, Busy stays true until 112 frames have run.
  frames_ = steps + 2;
  doneAt_ = host.FramesRun() + frames_;
}

void PointerDriver::Drag(int from, int to) { Begin(battle_.TowerPoint(from), battle_.TowerPoint(to), kDragSteps); }

bool PointerDriver::PressesATower(Vector2 screen) const {
  Camera* cam = Camera::main();
  if (!cam) return false;
  // Brings the colliders up to the current transforms before the ray is cast.
  Physics::SyncTransforms();
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return false;
  GameObject* go = hit.gameObject();
  return go && go->GetComponent<ItemConfig>();
}

// Returns false without starting a gesture when either tower, the road between them or its
// roadState is missing.
bool PointerDriver::Cut(int from, int to) {
  ItemConfig* a = battle_.Tower(from);
  ItemConfig* b = battle_.Tower(to);
  if (!a || !b) return false;
  ItemRoad* road = a->GetItemRoad(b->InstanceID());
  if (!road || !road->roadState) return false;
  Vector3 dir = road->DirectionValue();
  Vector3 ground{dir.x, 0, dir.z};
  ground = ground.Normalized();
  // A quarter turn on the ground plane: an 8-unit road from the origin along +x is swiped at x =
  // 4, from z = -3 to z = 3.
  Vector3 across{-ground.z, 0, ground.x};
  Vector3 start = road->transform()->position();
  Vector3 mid = start + dir * (road->DrawnLength() * 0.5f);
  mid.y = 0;
  Vector2 p0 = battle_.ScreenPoint(mid - across * kSwipeHalfWidth);
  Vector2 p1 = battle_.ScreenPoint(mid + across * kSwipeHalfWidth);
  // A swipe that starts on a tower would be a tower drag instead.
  if (PressesATower(p0)) std::swap(p0, p1);
  Begin(p0, p1, kCutSteps);
  return true;
}

}  // namespace sl
