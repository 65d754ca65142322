// The layout probes authors attach to scene objects.
#include <gtest/gtest.h>

#include "battle/probes/CheckCollider.h"
#include "battle/probes/DrawLine.h"
#include "battle/probes/GizmosLine.h"
#include "battle/probes/SphereCollider.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace sl {
namespace {

// Places a named box collider; the name matters because the sphere probe logs the names of what it
// touches.
GameObject* Wall(const char* name, Vector3 pos, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

// The walls to the right and left decide which way a blocked probe turns: right is preferred, left
// is the fallback, and with both taken it stands still. With a ray length of 0 it notices nothing
// and moves through the wall ahead.
TEST(Probes, TheWalkingProbeSideStepsAroundWhatBlocksIt) {
  struct Case {
    int lineLength;
    bool wallRight, wallLeft;
    int gap;         // side-step direction once blocked
    float movedZ;    // forward progress sign: > 0 walked on, 0 stood
    float movedX;
  } cases[] = {
      {0, false, false, 0, 1, 0},   // no rays: never blocked, walks through
      {2, false, false, 1, 0, 1},   // free on the right
      {2, true, false, -1, 0, -1},  // right taken: steps left
      {2, true, true, 0, 0, 0},     // both taken: waits
  };
  for (const Case& c : cases) {
    // Packs the case into one number for failure messages: 210 is length 2 with a wall on the
    // right only.
    SCOPED_TRACE(c.lineLength * 100 + c.wallRight * 10 + c.wallLeft);
    // A new host for each case keeps the walls of one case out of the next.
    HeadlessHost host({.mainScene = ""});
    Wall("Ahead", {0, 0, 1.2f}, {1, 1, 0.4f});
    if (c.wallRight) Wall("Right", {1, 0, 0}, {0.6f, 1, 0.6f});
    if (c.wallLeft) Wall("Left", {-1, 0, 0}, {0.6f, 1, 0.6f});
    GameObject* go = GameObject::Create("Probe");
    auto* probe = go->AddComponent<probe::CheckCollider>();
    // Set before the first frame, so that no step runs with the default values.
    probe->lineLength = c.lineLength;
    probe->lookAngle = 60;
    host.RunFrames(30);
    EXPECT_EQ(probe->gapDirection, c.gap);
    Vector3 p = go->transform()->position();
    // Only the direction counts, not the distance; movement up to 0.05 is taken as standing.
    EXPECT_EQ(p.z > 0.05f, c.movedZ > 0) << p.z;
    // Folds the sideways movement into 1, -1 or 0 to compare it with the table.
    EXPECT_EQ(p.x > 0.05f ? 1 : (p.x < -0.05f ? -1 : 0), static_cast<int>(c.movedX)) << p.x;
  }
}

TEST(Probes, TheSphereProbeLogsWhatItTouchesAndTheLineFollowsItsEnds) {
  HeadlessHost host({.mainScene = ""});
  Wall("Near", {1, 0, 0}, {1, 1, 1});
  Wall("Far", {9, 0, 0}, {1, 1, 1});
  GameObject* go = GameObject::Create("Probe");
  // Created by its registered type name, as scene data would do it, which needs a name different
  // from the engine's own "SphereCollider".
  auto* sphere = static_cast<probe::SphereCollider*>(go->AddComponent(probe::SphereCollider::kTypeName));
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(ComponentRegistry::Has("SphereCollider")) << "the engine's collider keeps its name";
  LogCapture log;
  host.RunFrames(1);
  // One frame gives one entry holding just the object's name; the wall 9 units away is out of
  // reach.
  EXPECT_EQ(log.CountExact("Near"), 1);
  EXPECT_EQ(log.CountExact("Far"), 0);

  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({3, 0, 4});
  auto* draw = a->AddComponent<probe::DrawLine>();
  draw->point1 = a->transform();
  draw->point2 = b->transform();
  draw->lineRenderer = a->AddComponent<LineRenderer>();
  host.RunFrames(1);
  // Moving the end after a first frame shows that the line is updated again each frame rather than
  // set once.
  b->transform()->SetPosition({5, 0, 5});
  host.RunFrames(1);
  ASSERT_EQ(draw->lineRenderer->positionCount(), 2);
  EXPECT_EQ(draw->lineRenderer->GetPosition(1), (Vector3{5, 0, 5}));

  // The segments are returned on request, with no frame run after adding the component. The object
  // sits at the origin, so the expected start (0, 1, 1) is also the offset from it.
  auto lines = a->AddComponent<probe::GizmosLine>()->Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].from, (Vector3{0, 1, 1})) << "where a unit's probe sphere starts";
}

}  // namespace
}  // namespace sl
