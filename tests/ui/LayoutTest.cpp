// Canvas sizing and anchored layout on real phone and tablet screens: the
// screen rectangles of stretched and anchored widgets, in overlay and in
// camera mode (the game's UI camera), must agree with the scale factor.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Screen.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/ui/Graphic.h"
#include "support/UiScene.h"

namespace sl {
namespace {

using test::MakeCanvas;
using test::MakeRect;

struct ScreenCase {
  int width, height;
  float match;
  float scale;  // expected pixels per canvas unit
  bool cameraMode;
};

class LayoutTest : public ::testing::TestWithParam<ScreenCase> {};

// Lower-left and upper-right screen corners of a widget.
Rect ScreenRect(GameObject* go) {
  auto* g = go->GetComponent<Graphic>();
  auto c = g->ScreenCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(Rect actual, Rect expected, const char* what) {
  const float tol = 0.05f;
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.width, expected.width, tol) << what;
  EXPECT_NEAR(actual.height, expected.height, tol) << what;
}

TEST_P(LayoutTest, StretchedAndAnchoredWidgetsLandWhereTheScaleSays) {
  const ScreenCase& sc = GetParam();
  HeadlessHost host({.screenWidth = sc.width, .screenHeight = sc.height, .mainScene = ""});
  Camera* cam = sc.cameraMode ? test::MakeUICamera() : nullptr;
  Canvas* canvas = MakeCanvas("Layer", sc.match, 0, cam);
  Transform* root = canvas->transform();
  const float W = static_cast<float>(sc.width), H = static_cast<float>(sc.height), s = sc.scale;

  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
  Rect cr = canvas->rectTransform()->rect();
  EXPECT_NEAR(cr.width, W / s, 1e-2f);
  EXPECT_NEAR(cr.height, H / s, 1e-2f);

  GameObject* panel = MakeRect("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* top = MakeRect("TopBar", root, {0, 1}, {1, 1}, {0.5f, 1}, {-40, 100}, {0, -10});
  GameObject* corner = MakeRect("Corner", root, {1, 0}, {1, 0}, {1, 0}, {200, 80}, {-20, 20});
  GameObject* centre = MakeRect("Centre", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120}, {0, 200});
  GameObject* inset = MakeRect("Inset", top->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  inset->rectTransform()->SetOffsets({10, 10}, {-10, -10});
  for (GameObject* go : {panel, top, corner, centre, inset}) go->AddComponent<Image>();
  host.RunFrames(1);

  ExpectRect(ScreenRect(panel), {0, 0, W, H}, "panel");
  ExpectRect(ScreenRect(top), {20 * s, H - 110 * s, W - 40 * s, 100 * s}, "top bar");
  ExpectRect(ScreenRect(corner), {W - 220 * s, 20 * s, 200 * s, 80 * s}, "corner");
  ExpectRect(ScreenRect(centre), {W / 2 - 150 * s, H / 2 + 140 * s, 300 * s, 120 * s}, "centre");
  ExpectRect(ScreenRect(inset), {30 * s, H - 100 * s, W - 60 * s, 80 * s}, "inset");
  EXPECT_FLOAT_EQ(top->rectTransform()->rect().width, W / s - 40);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(ScreenCase{1080, 2400, 0, 1.5f, false},                     // phone, match width
                      ScreenCase{1080, 2400, 0, 1.5f, true},                      // same through the UI camera
                      ScreenCase{1536, 2048, 1, 2048.0f / 1560.0f, false},        // tablet, match height
                      ScreenCase{1536, 2048, 1, 2048.0f / 1560.0f, true},
                      ScreenCase{1536, 2048, 0, 1536.0f / 720.0f, false},         // tablet, match width
                      ScreenCase{1536, 2048, 0.5f, std::sqrt(1536.0f / 720.0f * 2048.0f / 1560.0f), false}));

TEST(LayoutResize, CanvasFollowsTheScreenAndKeepsAnchors) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""});
  Canvas* canvas = MakeCanvas("Layer");
  GameObject* corner = MakeRect("Corner", canvas->transform(), {1, 0}, {1, 0}, {1, 0}, {200, 80}, {-20, 20});
  corner->AddComponent<Image>();
  host.RunFrames(1);
  Screen::SetSize(1536, 2048);
  host.RunFrames(1);
  const float s = 1536.0f / 720.0f;
  ExpectRect(ScreenRect(corner), {1536 - 220 * s, 20 * s, 200 * s, 80 * s}, "after resize");
}

// A read-out placed at a world point (the battle HUD puts tower read-outs
// where the tower shows on screen) must stay there through later layout
// passes, which used to snap it back to its old anchored position.
TEST(LayoutResize, PositionSetDirectlySurvivesRelayout) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""});
  Camera* cam = test::MakeUICamera();
  Canvas* canvas = MakeCanvas("Layer", 0, 0, cam);
  GameObject* towers = MakeRect("Towers", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* info = MakeRect("Info", towers->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 40}, {0, 0});
  info->AddComponent<Image>();
  host.RunFrames(1);

  Vector3 world = cam->ScreenToWorldPoint({300, 1700, 100});
  info->transform()->SetPosition(world);
  towers->rectTransform()->SetSizeDelta({0, 0});  // any layout pass over the parent
  host.RunFrames(2);
  Vector2 centre = info->GetComponent<Graphic>()->ScreenCorners()[0] + Vector2{40 * 1.5f, 20 * 1.5f};
  EXPECT_NEAR(centre.x, 300, 0.05f);
  EXPECT_NEAR(centre.y, 1700, 0.05f);
  // The anchored position now says the same thing, in canvas units.
  EXPECT_NEAR(info->rectTransform()->anchoredPosition.x, (300 - 540) / 1.5f, 0.01f);
  EXPECT_NEAR(info->rectTransform()->anchoredPosition.y, (1700 - 1200) / 1.5f, 0.01f);
}

}  // namespace
}  // namespace sl
