// Widget geometry (filled and sliced images), layout groups, and the draw
// list that the window host renders, checked on the demo panel.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/text/GlyphCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "services/AtlasManager.h"
#include "support/SoftwareRaster.h"
#include "support/UiScene.h"
#include "ui/PanelContainer.h"

namespace sl {
namespace {

// Checks UI geometry at three depths: the meshes an image builds, the rectangles that layout
// groups give their children, and the draw list of a whole panel. The first tests read a mesh or a
// transform directly, running a frame first where layout has to happen. The panel tests share a
// fixture that instantiates the panel and runs two frames, then examine the list's order, clips
// and totals, or rasterize it and sample pixels. The simulated 1080 x 2400 screen underlies the
// expected coordinates.
float MeshArea(const UIMesh& m) {
  float a = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
            r = m.vertices[m.indices[i + 2]].position;
    // Half the cross product of two edges, made positive so winding does not matter. Overlapping
    // triangles would count twice, so a matching total also speaks against overlap.
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
  }
  return a;
}

class WidgetTest : public ::testing::Test {
 protected:
  // Declared before the canvas because members are initialized in order: the host is already up
  // when MakeCanvas runs.
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  Canvas* canvas = test::MakeCanvas("Layer");
};

TEST_F(WidgetTest, FilledImagesCoverTheirShareOfTheRectangle) {
  Image* img = test::MakeImage("Fill", canvas->transform(), {100, 100});
  img->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    // In square units of the 100 x 100 image, so 0.3 filled gives 0.3 * 10000 = 3000.
    float area;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, 3000},  {FillMethod::Vertical, 1, 0.75f, 7500},
      {FillMethod::Radial360, 0, 0.125f, 1250}, {FillMethod::Radial360, 2, 0.5f, 5000},
      {FillMethod::Radial360, 3, 1.0f, 10000},  {FillMethod::Radial180, 1, 0.5f, 5000},
      {FillMethod::Radial90, 2, 0.5f, 5000},    {FillMethod::Radial90, 0, 0.0f, 0},
  };
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    EXPECT_NEAR(MeshArea(img->BuildMesh()), c.area, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
  }
  // Horizontal from the right: the kept part and its texture coordinates.
  img->sprite = AtlasManager::Instance()->LoadSprite("Common", "Bar_Blue");
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = 1;
  img->fillAmount = 0.25f;
  UIMesh m = img->BuildMesh();
  // Fatal on a mismatch, because the lines below index vertices 0 and 2.
  ASSERT_EQ(m.vertexCount(), 4);
  // The image spans -50 to 50 around its centre. The rightmost quarter starts at 50 - 25 = 25, and
  // its texture coordinates start three quarters of the way across the sprite.
  EXPECT_FLOAT_EQ(m.vertices[0].position.x, 25);
  EXPECT_FLOAT_EQ(m.vertices[2].position.x, 50);
  Rect uv = img->sprite->uv;
  EXPECT_NEAR(m.vertices[0].uv.x, uv.x + 0.75f * uv.width, 1e-6f);
  EXPECT_NEAR(m.vertices[2].uv.x, uv.xMax(), 1e-6f);
  // Clockwise radial fills run the other way round from the same origin.
  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = 2;  // top
  img->fillAmount = 0.25f;
  img->fillClockwise = true;
  // Starting at 0 tells the directions apart: a quarter turn from the top the other way stays at x
  // <= 0 and would leave this at 0 instead of 50.
  float rightX = 0;
  for (const UIVertex& v : img->BuildMesh().vertices) rightX = std::max(rightX, v.position.x);
  EXPECT_FLOAT_EQ(rightX, 50);  // top towards the right
}

TEST_F(WidgetTest, SlicedImagesKeepTheirCorners) {
  Image* img = test::MakeImage("Panel", canvas->transform(), {400, 200});
  img->sprite = AtlasManager::Instance()->LoadSprite("Common", "Panel_Bg");  // borders of 30
  img->type = ImageType::Sliced;
  UIMesh m = img->BuildMesh();
  // Nine patches of two triangles each; leaving out the centre patch below removes two of them.
  EXPECT_EQ(m.triangleCount(), 18);
  std::set<float> xs;
  for (const UIVertex& v : m.vertices) xs.insert(v.position.x);
  // The set merges repeated positions into the column edges: half of 400 is 200, and the border of
  // 30 puts the inner edges at 170.
  EXPECT_EQ(xs, (std::set<float>{-200, -170, 170, 200}));
  img->fillCenter = false;
  EXPECT_EQ(img->BuildMesh().triangleCount(), 16);
  // Narrower than both borders: the corners shrink together.
  img->rectTransform()->SetSizeDelta({40, 200});
  xs.clear();
  for (const UIVertex& v : img->BuildMesh().vertices) xs.insert(v.position.x);
  // Borders of 30 + 30 exceed the width of 40, so each is scaled by 40 / 60 to 20 and both inner
  // edges meet at 0.
  EXPECT_EQ(xs, (std::set<float>{-20, 0, 20}));
}

TEST_F(WidgetTest, GridAndColumnLayoutsPlaceChildrenAndFitTheirContent) {
  GameObject* content = test::MakeRect("Content", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {-220, 0}, {0, 0});
  auto* grid = content->AddComponent<GridLayoutGroup>();  // 500 wide
  grid->cellSize = {100, 80};
  grid->spacing = {20, 10};
  grid->padding = {10, 10, 5, 5};
  content->AddComponent<ContentSizeFitter>();
  std::vector<GameObject*> items;
  for (int i = 0; i < 7; ++i) items.push_back(test::MakeImage("Item", content->transform(), {10, 10})->gameObject());
  // Switched off before the frame that lays out the grid, so the placement below is made without
  // it.
  items[3]->SetActive(false);
  host.RunFrames(1);
  // Flexible: four columns fit in 480; six active items make two rows.
  EXPECT_FLOAT_EQ(content->rectTransform()->rect().height, 5 + 80 + 10 + 80 + 5);
  // Distance from the content's top left corner, with y growing downwards. Each rect is relative
  // to its own pivot, so the child's local position is added before the parent's edge is taken
  // off.
  auto topLeft = [&](GameObject* go) {
    Rect r = go->rectTransform()->rect();
    Rect pr = content->rectTransform()->rect();
    Vector3 lp = go->transform()->localPosition();
    return Vector2{lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax())};
  };
  EXPECT_EQ(topLeft(items[0]), (Vector2{10, 5}));
  EXPECT_EQ(topLeft(items[2]), (Vector2{250, 5}));
  // Items 0, 1, 2 and 4 fill the first row, so item 4 sits in column 3: 10 + 3 * (100 + 20) = 370.
  // Item 5 then opens the second row at 5 + 80 + 10 = 95.
  EXPECT_EQ(topLeft(items[4]), (Vector2{370, 5}));  // the inactive one takes no cell
  EXPECT_EQ(topLeft(items[5]), (Vector2{10, 95}));
  // The cell size replaces the 10 x 10 the item was made with.
  EXPECT_EQ(items[5]->rectTransform()->rect().width, 100);

  GameObject* column = test::MakeRect("Column", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 500}, {0, 0});
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  v->spacing = 12;
  v->childAlignment = TextAnchor::UpperCenter;
  Image* a = test::MakeImage("A", column->transform(), {100, 40});
  Image* b = test::MakeImage("B", column->transform(), {200, 60});
  host.RunFrames(1);
  // The column's top is at 500 / 2 = 250, and positions are of centres, so half of each child's
  // own height comes off: 230 for the first, 168 for the second.
  EXPECT_NEAR(a->transform()->localPosition().y, 250 - 20, 1e-4f);
  EXPECT_NEAR(b->transform()->localPosition().y, 250 - 40 - 12 - 30, 1e-4f);
  EXPECT_NEAR(a->transform()->localPosition().x, 0, 1e-4f);
}

// The demo panel through the draw list: everything a renderer needs, in
// draw order, in screen pixels, with the scroll view's clip.
class DemoPanelTest : public WidgetTest {
 protected:
  void SetUp() override {
    // Capturing starts before the panel is instantiated, so messages logged while it loads are
    // kept for the tests.
    log = std::make_unique<LogCapture>();
    panel = Resources::Instantiate("Panel/DemoPanel", canvas->transform());
    // A fatal failure here also keeps the test body from running with a null panel.
    ASSERT_TRUE(panel);
    container = panel->GetComponent<PanelContainer>();
    container->PackDic();
    host.RunFrames(2);
  }
  // The path is relative to the panel's root and must exist, since the result is used at once.
  GameObject* Find(const char* path) { return panel->transform()->Find(path)->gameObject(); }
  std::unique_ptr<LogCapture> log;
  GameObject* panel = nullptr;
  PanelContainer* container = nullptr;
};

TEST_F(DemoPanelTest, BuildsWithoutErrorsAndEveryWidgetDraws) {
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty log.
  EXPECT_TRUE(log->Entries().empty()) << log->Entries().front().message;
  UIDrawList list = UIDrawList::Build();
  std::set<std::string> drawn;
  for (const Graphic* g : list.sources) drawn.insert(g->gameObject()->name());
  for (const char* name : {"DemoPanel(Clone)", "Title", "Panel", "Icon", "GoldNum", "Head", "Bar", "Blue", "Timer", "Ring",
                           "Preview", "StartBtn", "Text", "LockedBtn", "Lock", "ItemList", "Item1", "Item12", "Tip"})
    EXPECT_TRUE(drawn.count(name)) << name;
  // Parents before children, panel before its widgets.
  auto index = [&](const char* n) {
    for (std::size_t i = 0; i < list.sources.size(); ++i)
      if (list.sources[i]->gameObject()->name() == n) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(index("DemoPanel(Clone)"), index("Panel"));
  EXPECT_LT(index("Bar"), index("Blue"));
  EXPECT_LT(index("ItemList"), index("Item1"));
  // One pixel of slack on either side of the 1080 wide screen.
  for (const UIDrawVertex& v : list.vertices) {
    EXPECT_GE(v.position.x, -1);
    EXPECT_LE(v.position.x, 1081);
  }
  std::size_t indexTotal = 0;
  for (const UIDrawCommand& c : list.commands) {
    ASSERT_TRUE(c.texture);
    indexTotal += c.indexCount;
  }
  // The commands together account for the whole index list, with no index left over or counted
  // twice in the total.
  EXPECT_EQ(indexTotal, list.indices.size());
}

TEST_F(DemoPanelTest, WindowHostsGetTheListBuiltInEveryDrawPhase) {
  EXPECT_TRUE(UIDrawList::Current().commands.empty());  // headless: on demand only
  UIDrawList::SetBuildEachFrame(true);
  host.RunFrames(1);
  // The switch is static and outlives this host, so it is turned off again before other tests run.
  // It also keeps the later frame from replacing the list.
  UIDrawList::SetBuildEachFrame(false);
  EXPECT_EQ(UIDrawList::Current().indices, UIDrawList::Build().indices);
  panel->SetActive(false);
  host.RunFrames(1);
  EXPECT_FALSE(UIDrawList::Current().commands.empty());  // kept until the next built frame
}

TEST_F(DemoPanelTest, ListItemsAreClippedToTheViewportAndScroll) {
  auto* scroll = container->Get<ScrollRect>("ItemList");
  ASSERT_TRUE(scroll);
  Rect view = Find("Panel/ItemList")->GetComponent<RectMask2D>()->ScreenRect();
  UIDrawList list = UIDrawList::Build();
  int clipped = 0;
  for (const UIDrawCommand& c : list.commands)
    if (c.clipped) {
      ++clipped;
      EXPECT_EQ(c.clip, view);
    }
  // Without this the loop would pass on a list that has no clipped command at all.
  EXPECT_GT(clipped, 0);
  // Three rows of 120 with gaps of 16 and padding of 18: 428, a little taller than the 420 view.
  Rect content = Find("Panel/ItemList/Content")->rectTransform()->rect();
  EXPECT_FLOAT_EQ(content.height, 18 + 3 * 120 + 2 * 16 + 18);

  Vector2 at = view.center();
  host.Drag(at, at + Vector2{0, 300}, 6);  // far past the end: the elastic edge gives way
  host.RunFrames(8);
  float pulled = Find("Panel/ItemList/Content")->rectTransform()->anchoredPosition.y;
  // The content can scroll 428 - 420 = 8, so a larger value means it is still pulled past its end.
  EXPECT_GT(pulled, 8);
  EXPECT_LT(pulled, 200);
  host.RunGameSeconds(1.5f);  // and it settles back onto the last row
  EXPECT_NEAR(Find("Panel/ItemList/Content")->rectTransform()->anchoredPosition.y, 8, 0.05f);
  // Zero is the bottom end of the scroll range, matching the offset of 8.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-2f);
}

TEST_F(DemoPanelTest, PixelsShowTheWidgets) {
  UIDrawList list = UIDrawList::Build();
  Bitmap shot = test::Rasterize(list, 1080, 2400);
  // Samples the middle of a widget, halfway between opposite corners. Screen y grows upwards and
  // bitmap rows downwards, hence 2399 - y: screen y 0 is row 2399.
  auto pixel = [&](GameObject* go) {
    auto c = go->GetComponent<Graphic>()->ScreenCorners();
    Vector2 m = (c[0] + c[2]) * 0.5f;
    return shot.At(static_cast<int>(m.x), 2399 - static_cast<int>(m.y));
  };
  Rgba8 start = pixel(Find("Panel/StartBtn"));  // the green button
  EXPECT_GT(start.g, start.r + 40);
  Rgba8 locked = pixel(Find("Panel/LockedBtn"));  // grey, dimmed by its disabled tint
  // Grey shows as red and green lying close together.
  EXPECT_LT(std::abs(locked.r - locked.g), 12);
  Rgba8 bar = shot.At(static_cast<int>(540 - 200 * 1.5f), 0);  // the backdrop at the screen edge
  EXPECT_LT(bar.b, 80);
  // Title text ink: some bright pixels inside the title's rectangle.
  auto tc = Find("Title")->GetComponent<Graphic>()->ScreenCorners();
  int bright = 0;
  for (int y = static_cast<int>(tc[0].y); y < static_cast<int>(tc[2].y); ++y)
    for (int x = static_cast<int>(tc[0].x); x < static_cast<int>(tc[2].x); ++x)
      if (shot.At(x, 2399 - y).r > 200) ++bright;
  EXPECT_GT(bright, 500);
  // The checks above are non-fatal, so the picture is written even when one of them fails.
  if (const char* dir = std::getenv("SIEGELINE_UI_SHOT")) shot.SavePng(std::string(dir) + "/DemoPanel.png");
}

}  // namespace
}  // namespace sl
