#include "sim/PointerDriver.h"

#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "battle/ItemConfig.h"
#include "battle/ItemRoad.h"
#include "battle/TowerRules.h"
#include "sim/BattleView.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

namespace {
constexpr float kSwipeHalfWidth = 3.0f;  // world units either side of the road

float Cross2(Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; }

// Whether ground segments p0-p1 and q0-q1 cross (x and z only).
bool Crosses(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1) {
  Vector3 r = p1 - p0, s = q1 - q0;
  float d = Cross2(r, s);
  if (std::fabs(d) < 1e-6f) return false;
  float t = Cross2(q0 - p0, s) / d, u = Cross2(q0 - p0, r) / d;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

struct Segment {
  Vector3 a, b;
};

// The drawn part of every standing road of the player's but `except`.
std::vector<Segment> OtherPlayerRoads(BattleView& battle, const ItemRoad* except) {
  std::vector<Segment> out;
  for (ItemConfig* t : battle.Towers()) {
    if (!t) continue;
    for (ItemRoad* r : t->Roads()) {
      if (r == except || !r->roadState || r->playerColor != TowerRules::kBlue) continue;
      Vector3 a = r->transform()->position();
      out.push_back({a, a + r->DirectionValue() * r->DrawnLength()});
    }
  }
  return out;
}
}  // namespace

bool PointerDriver::Busy() const { return battle_.FramesRun() < doneAt_; }

void PointerDriver::Begin(Vector2 from, Vector2 to, int steps) {
  battle_.Gesture(from, to, steps);
  frames_ = steps + 2;
  doneAt_ = battle_.FramesRun() + frames_;
}

void PointerDriver::Drag(int from, int to) { Begin(battle_.TowerPoint(from), battle_.TowerPoint(to), kDragSteps); }

bool PointerDriver::PressesATower(Vector2 screen) const {
  Camera* cam = Camera::main();
  if (!cam) return false;
  Physics::SyncTransforms();
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return false;
  GameObject* go = hit.gameObject();
  return go && go->GetComponent<ItemConfig>();
}

bool PointerDriver::Cut(int from, int to) {
  ItemConfig* a = battle_.Tower(from);
  ItemConfig* b = battle_.Tower(to);
  if (!a || !b) return false;
  ItemRoad* road = a->GetItemRoad(b->InstanceID());
  if (!road || !road->roadState) return false;
  Vector3 dir = road->DirectionValue();
  Vector3 ground{dir.x, 0, dir.z};
  ground = ground.Normalized();
  Vector3 across{-ground.z, 0, ground.x};
  Vector3 start = road->transform()->position();
  // A swipe cuts every road of the player's it crosses: pick a stretch of
  // this road where it crosses no other, and that does not start on a tower
  // (that would be a tower drag).
  std::vector<Segment> others = OtherPlayerRoads(battle_, road);
  std::optional<std::pair<Vector2, Vector2>> first;
  Vector2 p0, p1;
  for (float f : {0.5f, 0.35f, 0.65f, 0.25f, 0.75f, 0.15f, 0.85f}) {
    Vector3 mid = start + dir * (road->DrawnLength() * f);
    mid.y = 0;
    Vector3 w0 = mid - across * kSwipeHalfWidth, w1 = mid + across * kSwipeHalfWidth;
    bool clean = true;
    for (const Segment& o : others) clean = clean && !Crosses(w0, w1, o.a, o.b);
    p0 = battle_.ScreenPoint(w0);
    p1 = battle_.ScreenPoint(w1);
    if (PressesATower(p0)) std::swap(p0, p1);
    if (!first) first = std::pair{p0, p1};
    if (clean && !PressesATower(p0)) break;
    std::tie(p0, p1) = *first;
  }
  Begin(p0, p1, kCutSteps);
  return true;
}

}  // namespace sl
