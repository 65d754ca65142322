// Camera mappings as the battle uses them: pointer rays onto the ground and
// back, for the battlefield's orthographic camera and a perspective one.
#include <gtest/gtest.h>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace sl {
namespace {

// Where a ray meets the ground plane y = 0.
Vector3 OnGround(const Ray& r) { return r.GetPoint(-r.origin.y / r.direction.y); }

TEST(CameraMapping, PointerRaysMeetTheGroundWhereTheScreenShowsIt) {
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 1920, .mainScene = ""}};
  struct Case {
    bool ortho;
    Vector3 position, euler;
  } cases[] = {{true, {0, 86.6f, -50}, {60, 0, 0}}, {false, {0, 60, -60}, {45, 0, 0}}};
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = c.ortho;
    cam->orthographicSize = 37;
    cam->fieldOfView = 60;
    cam->farClipPlane = 300;
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-20, 0, -35}, Vector3{20, 0, 35}, Vector3{7, 0, -3}}) {
      Vector3 s = cam->WorldToScreenPoint(world);
      if (c.ortho) {
        // The battlefield camera shows the whole playable area on a 9:16 screen.
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 1080);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, 1920);
      }
      Vector3 hit = OnGround(cam->ScreenPointToRay({s.x, s.y}));
      EXPECT_NEAR(hit.x, world.x, 1e-2f) << c.ortho;
      EXPECT_NEAR(hit.z, world.z, 1e-2f) << c.ortho;
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(Vector3::Distance(back, world), 0, 1e-2f) << c.ortho;
    }
  }
}

}  // namespace
}  // namespace sl
