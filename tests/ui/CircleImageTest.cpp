// UICircleImage geometry: discs, pie slices and rings, the thickness clamp,
// the centre, vertex colours and texture coordinates from the sprite.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/headless/HeadlessHost.h"
#include "services/AtlasManager.h"
#include "support/UiScene.h"
#include "ui/UICircleImage.h"

namespace sl {
namespace {

// Builds circle widgets under one canvas on a headless host and checks the mesh that BuildMesh
// returns: vertex and index layout, position, colour and texture coordinates. Most cases set
// fields and build the mesh directly; only the thickness case runs frames, because the clamp it
// checks follows a size change. The expected numbers rest on 100 segments for a full turn and a
// radius of half the shorter side.
class CircleImageTest : public ::testing::Test {
 protected:
  UICircleImage* Make(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = test::MakeRect("Circle", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, size, {0, 0});
    return go->AddComponent<UICircleImage>();
  }
  // Brings atan2's -180 to 180 into 0 to 360, so -90 reads as 270. The small tolerance keeps a
  // rounding error just below zero from reading as nearly 360.
  static float Angle(const UIVertex& v, Vector2 c) {
    float a = std::atan2(v.position.y - c.y, v.position.x - c.x) * kRad2Deg;
    return a < -1e-3f ? a + 360 : a;
  }
  // Members are initialised in declaration order, so the host must stay above the canvas that is
  // created under it.
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  Canvas* canvas = test::MakeCanvas("Layer");
};

TEST_F(CircleImageTest, QuarterPieStartsOnTheRightAndTurnsCounterClockwise) {
  UICircleImage* c = Make({200, 200});
  c->FillPercent = 0.25f;
  UIMesh m = c->BuildMesh();
  ASSERT_EQ(m.triangleCount(), 25);  // 25 of 100 segments
  ASSERT_EQ(m.vertexCount(), 27);    // centre + 26 rim points
  EXPECT_EQ(m.vertices[0].position, (Vector3{0, 0, 0}));
  EXPECT_NEAR(m.vertices[1].position.x, 100, 1e-3f);
  EXPECT_NEAR(m.vertices[1].position.y, 0, 1e-3f);
  EXPECT_GT(m.vertices[2].position.y, 0);
  // The last rim point closes segment 25, and 25 times 3.6 degrees is 90.
  EXPECT_NEAR(Angle(m.vertices[26], {0, 0}), 90, 1e-3f);
  // The triangles form a fan: each one takes the centre, vertex 0, and two neighbouring rim
  // points.
  for (int t = 0; t < 25; ++t) {
    EXPECT_EQ(m.indices[static_cast<std::size_t>(3 * t)], 0u);
    EXPECT_EQ(m.indices[static_cast<std::size_t>(3 * t + 2)], m.indices[static_cast<std::size_t>(3 * t + 1)] + 1);
  }
}

TEST_F(CircleImageTest, FullShapesCloseOnTheirFirstVertex) {
  struct Case {
    bool fill;
    int vertices, triangles;
    std::vector<std::uint32_t> lastTriangles;
  } cases[] = {
      {true, 101, 100, {100, 0, 1}},
      {false, 200, 200, {199, 198, 1, 198, 0, 1}},
  };
  for (const Case& k : cases) {
    UICircleImage* c = Make({200, 200});
    c->Fill = k.fill;
    UIMesh m = c->BuildMesh();
    EXPECT_EQ(m.vertexCount(), k.vertices);
    EXPECT_EQ(m.triangleCount(), k.triangles);
    std::vector<std::uint32_t> tail(m.indices.end() - static_cast<std::ptrdiff_t>(k.lastTriangles.size()), m.indices.end());
    EXPECT_EQ(tail, k.lastTriangles);
    if (!k.fill) {
      EXPECT_NEAR(Vector2(m.vertices[0].position.x, m.vertices[0].position.y).Length(), 90, 1e-3f);  // inner first
      EXPECT_NEAR(Vector2(m.vertices[1].position.x, m.vertices[1].position.y).Length(), 100, 1e-3f);
    }
  }
}

TEST_F(CircleImageTest, ThickRingIsClampedAtTheNextSizeChangeAndFillsTheDisc) {
  UICircleImage* c = Make({200, 200});
  c->Fill = false;
  c->Thickness = 150;
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(c->Thickness, 150);  // no size change yet
  // Only the height grows, so the shorter side stays 200 and the clamp limit is still a radius of
  // 100.
  c->rectTransform()->SetSizeDelta({200, 200.5f});
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(c->Thickness, 100);
  UIMesh m = c->BuildMesh();
  // Steps over the inner vertices only: with the thickness equal to the radius they all fall on
  // the centre.
  for (int v = 0; v < m.vertexCount(); v += 2) {
    EXPECT_NEAR(m.vertices[static_cast<std::size_t>(v)].position.x, 0, 1e-3f);
    EXPECT_NEAR(m.vertices[static_cast<std::size_t>(v)].position.y, 0, 1e-3f);
  }
  // Created narrower than twice the default thickness: clamped at once.
  EXPECT_FLOAT_EQ(Make({16, 16})->Thickness, 8);
}

TEST_F(CircleImageTest, ShapeIsCentredOnTheWidgetForAnyPivot) {
  for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 0.25f}}) {
    UICircleImage* c = Make({300, 200}, pivot);
    Rect r = c->rectTransform()->rect();
    UIMesh m = c->BuildMesh();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const UIVertex& v : m.vertices) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    EXPECT_NEAR((x0 + x1) / 2, r.center().x, 1e-2f) << pivot.x;
    EXPECT_NEAR((y0 + y1) / 2, r.center().y, 1e-2f) << pivot.y;
    // A quarter turn is exactly 25 segments, so rim points lie at 0, 90, 180 and 270 degrees and
    // the bounds span the full diameter.
    EXPECT_NEAR(y1 - y0, 200, 1e-2f);  // radius from the shorter side
    EXPECT_NEAR(x1 - x0, 200, 1e-2f);
  }
}

TEST_F(CircleImageTest, ColoursAreEightBitAndUvsFollowTheSprite) {
  UICircleImage* c = Make({200, 200});
  c->color = {0.5f, 1.2f, -0.1f, 0.25f};
  UIMesh plain = c->BuildMesh();
  // Channels are clamped, then rounded: 0.5 gives 127.5 and so 128, 1.2 gives 255, -0.1 gives 0,
  // and 0.25 gives 63.75 and so 64.
  EXPECT_EQ(plain.vertices[5].color, (Color32{128, 255, 0, 64}));
  EXPECT_EQ(plain.vertices[5].uv, (Vector2{0, 0}));  // no sprite: all zero

  c->sprite = AtlasManager::Instance()->LoadSprite("Common", "Circle");
  ASSERT_TRUE(c->sprite);
  const Rect uv = c->sprite->uv;
  UIMesh m = c->BuildMesh();
  EXPECT_EQ(m.batches.front().texture, c->sprite->texture);
  for (const UIVertex& v : m.vertices) {
    // Positions from -100 to 100 map linearly across the sprite's part of the texture, so the
    // centre takes the middle of that rectangle.
    EXPECT_NEAR(v.uv.x, uv.x + (v.position.x + 100) / 200 * uv.width, 1e-5f);
    EXPECT_NEAR(v.uv.y, uv.y + (v.position.y + 100) / 200 * uv.height, 1e-5f);
  }
}

}  // namespace
}  // namespace sl
