// The paint surface driven by the pointer and the space key on the
// headless host: stamps per stroke, where they land, the palette, and the
// saved picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/app/Application.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/image/Image.h"
#include "platform/image/Texture.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RawImage.h"
#include "services/PaintManager.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// A headless host of this size feeds pointer and key events to the paint surface, and the tests
// read the result from its stamp count, its canvas pixels and the saved picture. Stroke and
// PressSpace run a frame after each event, so the surface meets the events one by one. Brush and
// colour are set directly on the shared PaintManager before a stroke. The last test builds its own
// host and loads the development scene, where the scene supplies the brush.
constexpr int kWidth = 200, kHeight = 120;

std::shared_ptr<Texture> SolidBrush(int w, int h, Rgba8 c) {
  auto t = std::make_shared<Texture>(w, h);
  // The pixels are a flat run of bytes, four to a pixel in the order red, green, blue, alpha,
  // hence the step of 4.
  for (std::size_t i = 0; i < t->MutablePixels().size(); i += 4) {
    t->MutablePixels()[i] = c.r;
    t->MutablePixels()[i + 1] = c.g;
    t->MutablePixels()[i + 2] = c.b;
    t->MutablePixels()[i + 3] = c.a;
  }
  t->MarkChanged();
  return t;
}

class PaintSurfaceTest : public ::testing::Test {
 protected:
  // Runs after the host member has been built. Both the material and the brush texture are set, so
  // a test that wants no drawing has to take one away.
  void SetUp() override {
    paint = PaintManager::Instance();
    paint->mat = std::make_shared<Material>();
    paint->brushTypeTexture = SolidBrush(4, 4, {255, 255, 255, 255});
  }
  // Steps of one frame each: press, moves, release.
  void Stroke(const std::vector<Vector2>& points) {
    // The list must not be empty, as front() and back() need an element. The release repeats the
    // last point, so it brings no new position of its own.
    host.PointerDown(points.front());
    host.RunFrames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
      host.PointerMove(points[i]);
      host.RunFrames(1);
    }
    host.PointerUp(points.back());
    host.RunFrames(1);
  }
  void PressSpace() {
    Input::QueueKey(KeyCode::Space, true);
    host.RunFrames(1);
    // The key goes up in a frame of its own, so that a later PressSpace counts as a new press.
    Input::QueueKey(KeyCode::Space, false);
    host.RunFrames(1);
  }
  Color32 At(int x, int y) const { return paint->texRender->GetPixel(x, y); }
  bool Painted(int x, int y) const { return At(x, y).a > 0; }

  // Declared before host because the host's initialiser uses its path; members are destroyed in
  // reverse order, so the folder also outlives the host.
  test::TempDir tmp;
  HeadlessHost host{{.screenWidth = kWidth, .screenHeight = kHeight, .dataDir = tmp.Str(), .mainScene = ""}};
  PaintManager* paint = nullptr;
};

struct StrokeCase {
  const char* label;
  std::vector<Vector2> points;
  int stamps;
};

class PaintStrokeTest : public PaintSurfaceTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(PaintStrokeTest, StampsOncePerPositionAndOncePerPixelOfTheGap) {
  const StrokeCase& c = GetParam();
  Stroke(c.points);
  EXPECT_EQ(paint->StampCount(), c.stamps);
  // The zero vector is the mark for "no stroke", so the next press does not join up with this one.
  EXPECT_EQ(paint->startPosition, Vector3{}) << "the stroke ends with the release";
}

// Expected counts add one stamp for the press, one for the new position and one per pixel of the
// distance between them. From (20, 20) to (23, 24) the distance is the root of 9 + 16, which is 5,
// so the total is 7.
INSTANTIATE_TEST_SUITE_P(
    Strokes, PaintStrokeTest,
    ::testing::Values(StrokeCase{"Tap", {{50, 50}}, 1},
                      // One at the new position and ten along the way.
                      StrokeCase{"TenPixelsApart", {{50, 50}, {60, 50}}, 1 + 1 + 10},
                      StrokeCase{"Diagonal", {{20, 20}, {23, 24}}, 1 + 1 + 5},
                      // A step of one pixel or less leaves no gap to fill.
                      StrokeCase{"OnePixel", {{50, 50}, {51, 50}}, 1 + 1},
                      // (0, 0) reads as "no stroke": the next move starts afresh.
                      StrokeCase{"FromTheOrigin", {{0, 0}, {10, 0}}, 1 + 1}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(PaintSurfaceTest, TwoTapsDoNotJoinAndTheGapIsFilledFromTheOldPosition) {
  Stroke({{20, 60}});
  Stroke({{80, 60}});
  EXPECT_EQ(paint->StampCount(), 2);
  EXPECT_FALSE(Painted(50, 60)) << "separate taps are not joined";
  Stroke({{100, 30}, {140, 30}});
  // The step of 4 matches the width of the brush, which is enough to notice a missing piece of the
  // line.
  for (int x = 100; x <= 140; x += 4) EXPECT_TRUE(Painted(x, 30)) << x;
  EXPECT_FALSE(Painted(150, 30));
}

TEST_F(PaintSurfaceTest, AStampIsCentredOnThePointerAtBrushScaleOfTheBrush) {
  paint->brushTypeTexture = SolidBrush(20, 10, {255, 255, 255, 255});
  paint->brushScale = 0.5f;
  Stroke({{100, 60}});
  // The minimums start past the last pixel and the maximums before the first, so the first painted
  // pixel sets all four.
  int count = 0, minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Painted(x, y)) {
        ++count;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  // Half of the 20 by 10 brush is 10 by 5, or 50 pixels. Around (100, 60) that gives columns 95 to
  // 104; the rows would span 57.5 to 62.5 and are expected on 57 to 61.
  EXPECT_EQ(count, 10 * 5);
  EXPECT_EQ(minX, 95);
  EXPECT_EQ(maxX, 104);
  EXPECT_EQ(minY, 57);
  EXPECT_EQ(maxY, 61);
}

TEST_F(PaintSurfaceTest, ColoursTintTheBrushAndPinkSaturates) {
  // A mid grey brush shows that the colour multiplies it: red keeps 128 in one channel, while pink
  // pushes two channels to the limit of 255. A white brush could not show that difference.
  paint->brushTypeTexture = SolidBrush(4, 4, {128, 128, 128, 255});
  struct {
    PaintManager::BrushColor colour;
    Color32 want;
  } cases[] = {{PaintManager::red, {128, 0, 0, 255}},
               {PaintManager::pink, {255, 0, 255, 255}},
               {PaintManager::white, {128, 128, 128, 255}},
               {PaintManager::black, {0, 0, 0, 255}}};
  int x = 20;
  for (const auto& c : cases) {
    paint->brushColorType = c.colour;
    Stroke({{static_cast<float>(x), 40}});
    EXPECT_EQ(At(x, 40), c.want) << "colour " << c.colour;
    // Steps of 30 keep the 4 pixel stamps apart, so each colour is read from its own patch.
    x += 30;
  }
  EXPECT_EQ(PaintManager::count, 8);
}

TEST_F(PaintSurfaceTest, WithoutABrushNothingIsDrawn) {
  // The brush texture stays in place; losing the material alone has to stop both the stamps and
  // the filling of the gap.
  paint->mat.reset();
  Stroke({{50, 50}, {70, 50}});
  EXPECT_EQ(paint->StampCount(), 0);
  EXPECT_FALSE(Painted(50, 50));
}

TEST_F(PaintSurfaceTest, SpaceSavesTheCanvasAsAReadablePngAndReplacesTheLastOne) {
  paint->brushColorType = PaintManager::blue;
  Stroke({{30, 100}});
  PressSpace();
  std::string file = Application::persistentDataPath() + "/1.png";
  ASSERT_EQ(paint->LastSavePath(), file);
  auto first = Bitmap::LoadFile(file);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->width(), kWidth);
  ASSERT_EQ(first->height(), kHeight);
  // The PNG is top-down: canvas row y is picture row height - 1 - y.
  EXPECT_EQ(first->At(30, kHeight - 1 - 100), (Rgba8{0, 0, 255, 255}));
  // Picture row 100 is canvas row 19, far from the stroke at canvas row 100. A picture saved
  // upside down would show blue here.
  EXPECT_EQ(first->At(30, 100).a, 0) << "untouched canvas stays transparent";

  paint->brushColorType = PaintManager::green;
  Stroke({{150, 20}});
  PressSpace();
  auto second = Bitmap::LoadFile(file);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->At(150, kHeight - 1 - 20), (Rgba8{0, 255, 0, 255}));
  // The first stroke is still in the second picture, so saving does not clear the canvas.
  EXPECT_EQ(second->At(30, kHeight - 1 - 100), (Rgba8{0, 0, 255, 255}));
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(Application::persistentDataPath()))
    files += e.path().extension() == ".png";
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// The development scene hands the surface a brush from its texture file and
// shows the canvas full screen.
TEST(PaintScene, DevSceneAssignsABrushAndShowsTheCanvas) {
  test::TempDir tmp;
  HeadlessHost host({.screenWidth = 405, .screenHeight = 878, .dataDir = tmp.Str(), .mainScene = "Dev/Paint"});
  ASSERT_TRUE(host.SceneLoaded());
  PaintManager* paint = PaintManager::Instance();
  ASSERT_TRUE(paint->mat && paint->brushTypeTexture);
  EXPECT_EQ(paint->brushTypeTexture->width(), 64);
  GameObject* picture = GameObject::Find("Paint/Canvas/Picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetComponent<RawImage>()->renderTexture, paint->texRender);
  EXPECT_EQ(paint->texRender->width(), 405);
  EXPECT_EQ(paint->texRender->height(), 878);
  host.Drag({100, 400}, {300, 400}, 10);
  host.RunFrames(15);
  // The drag covers 200 pixels, and one stamp per pixel plus those at the positions themselves
  // brings the count above 200.
  EXPECT_GT(paint->StampCount(), 200);
  EXPECT_GT(paint->texRender->GetPixel(200, 400).a, 0);
  EXPECT_EQ(paint->startPosition, Vector3{});
}

}  // namespace
}  // namespace sl
