// The UI keeps what it looked up from frame to frame (draw order, the
// canvas above each widget, the components of each object, the canvas
// pose). Whatever changes between frames or between two presses must still
// show at once: size changes reach widgets in the frame's input pass, hits
// see the hierarchy as it is, canvases follow screen and camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIEventSystem.h"
#include "support/UiScene.h"

namespace sl {
namespace {

using test::MakeCanvas;
using test::MakeImage;
using test::MakeRect;

// Notes every size notification and the frame it came in.
class SizeProbe : public Graphic {
 public:
  void OnRectTransformDimensionsChange() override {
    ++told;
    frame = Time::frameCount();
    Rect r = rectTransform()->rect();
    size = {r.width, r.height};
  }
  int told = 0;
  int frame = -1;
  Vector2 size;
};

// 1080 x 2400 matching the width: the canvas is 720 x 1600 units. The panel
// is 600 x 1000, the probe its lower-left quarter (300 x 500).
struct SizeScene {
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  Canvas* canvas = MakeCanvas("Layer");
  GameObject* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-120, -600}, {0, 0});
  GameObject* other = MakeRect("Other", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  GameObject* widget = MakeRect("Widget", panel->transform(), {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  SizeProbe* probe = widget->AddComponent<SizeProbe>();
  RectTransform* rt = widget->rectTransform();
};

TEST(UiChangeTest, SizeChangesReachTheWidgetInTheFrameAfterThem) {
  const float heightScale = 2400 / 1560.0f;
  struct Case {
    const char* name;
    std::function<void(SizeScene&)> change;
    Vector2 size;
  } cases[] = {
      {"set through the setter", [](SizeScene& s) { s.rt->SetSizeDelta({10, 0}); }, {310, 500}},
      {"field written directly", [](SizeScene& s) { s.rt->sizeDelta = {0, 20}; }, {300, 520}},
      {"anchor written directly", [](SizeScene& s) { s.rt->anchorMax = {1, 0.5f}; }, {600, 500}},
      {"parent resized", [](SizeScene& s) { s.panel->rectTransform()->SetSizeDelta({-320, -600}); }, {200, 500}},
      {"moved to another parent", [](SizeScene& s) { s.widget->transform()->SetParent(s.other->transform(), false); },
       {100, 100}},
      // 1536 / 720 pixels a unit: the canvas is 720 x 960.
      {"screen resized", [](SizeScene&) { Screen::SetSize(1536, 2048); }, {300, 180}},
      {"scaler matches the height",
       [](SizeScene& s) { s.canvas->scaler()->matchWidthOrHeight = 1; },
       {(1080 / heightScale - 120) / 2, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SizeScene s;
    s.host.RunFrames(2);
    ASSERT_EQ(s.probe->told, 1);  // once on waking, none while nothing changes
    c.change(s);
    int next = Time::frameCount() + 1;
    s.host.RunFrames(1);
    EXPECT_EQ(s.probe->told, 2);
    EXPECT_EQ(s.probe->frame, next);
    EXPECT_NEAR(s.probe->size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(s.probe->size.y, c.size.y, 1e-3f);
    s.host.RunFrames(2);
    EXPECT_EQ(s.probe->told, 2);
  }
}

TEST(UiChangeTest, WidgetsAddedOrWokenLaterAreToldToo) {
  SizeScene s;
  s.host.RunFrames(2);
  // A second widget on an object the frame pass has already been over.
  auto* late = s.widget->AddComponent<SizeProbe>();
  EXPECT_EQ(late->told, 1);
  s.rt->SetSizeDelta({0, 50});
  s.host.RunFrames(1);
  EXPECT_EQ(late->told, 2);
  EXPECT_FLOAT_EQ(late->size.y, 550);

  // Resized while inactive: told when it shows again.
  s.widget->SetActive(false);
  s.host.RunFrames(1);
  s.rt->SetSizeDelta({0, 0});
  s.host.RunFrames(1);
  EXPECT_EQ(s.probe->told, 2);
  s.widget->SetActive(true);
  s.host.RunFrames(1);
  EXPECT_EQ(s.probe->told, 3);
  EXPECT_FLOAT_EQ(s.probe->size.y, 500);

  // Removed, then a new one in its place (as many components as before).
  Scene::DestroyImmediate(late);
  auto* fresh = s.widget->AddComponent<SizeProbe>();
  s.rt->SetSizeDelta({0, 10});
  s.host.RunFrames(1);
  EXPECT_EQ(fresh->told, 2);
  EXPECT_EQ(s.probe->told, 4);
}

// Every size notification of the probes below, in the order they came.
struct Told {
  std::string name;
  int frame;
  Vector2 size;
};

class LoggedProbe : public Graphic {
 public:
  void OnRectTransformDimensionsChange() override {
    Rect r = rectTransform()->rect();
    if (log) log->push_back({gameObject()->name(), Time::frameCount(), {r.width, r.height}});
  }
  std::vector<Told>* log = nullptr;
};

// An overlay canvas matching the width (720 x 1600 units) with a panel of
// 600 x 1000 and probe A, its lower-left quarter (300 x 500); a camera canvas
// drawn above it matching the height (702 x 1560) with probe B, its
// lower-left quarter (351 x 780).
struct IdleScene {
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  Canvas* layer = MakeCanvas("Layer");
  Canvas* other = MakeCanvas("Other", 1, 1, test::MakeUICamera());
  GameObject* panel = MakeRect("Panel", layer->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-120, -600}, {0, 0});
  std::vector<Told> log;
  LoggedProbe* a = Probe("A", panel->transform());
  LoggedProbe* b = Probe("B", other->transform());
  LoggedProbe* Probe(const char* name, Transform* parent) {
    GameObject* go = MakeRect(name, parent, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* probe = go->AddComponent<LoggedProbe>();
    probe->log = &log;
    return probe;
  }
};

// Frames in which nothing under the canvases changes cost the UI pass
// almost nothing; whatever changes after a run of them must still be told
// in the frame after it, in draw order.
TEST(UiChangeTest, SizeChangesAfterIdleFramesAreToldInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(IdleScene&)> change;
    std::vector<std::pair<const char*, Vector2>> told;
  } cases[] = {
      {"parent's field written, then laid out",
       [](IdleScene& s) {
         s.panel->rectTransform()->sizeDelta = {-320, -600};
         s.panel->rectTransform()->ApplyLayout();
       },
       {{"A", {200, 500}}}},
      {"parent's field written, no layout", [](IdleScene& s) { s.panel->rectTransform()->sizeDelta = {-120, -200}; },
       {{"A", {300, 700}}}},
      // 1536 / 720 and 2048 / 1560 pixels a unit: 720 x 960 and 1170 x 1560.
      {"screen resized", [](IdleScene&) { Screen::SetSize(1536, 2048); }, {{"A", {300, 180}}, {"B", {585, 780}}}},
      {"reference resolution written", [](IdleScene& s) { s.layer->scaler()->referenceResolution = {540, 1560}; },
       {{"A", {210, 300}}}},
      {"scaler removed", [](IdleScene& s) { Scene::DestroyImmediate(s.layer->scaler()); }, {{"A", {480, 900}}}},
      {"camera canvas set to match the width", [](IdleScene& s) { s.other->scaler()->matchWidthOrHeight = 0; },
       {{"B", {360, 800}}}},
      {"panel moved to the camera canvas",
       [](IdleScene& s) { s.panel->transform()->SetParent(s.other->transform(), false); }, {{"A", {291, 480}}}},
      {"panels swapped in the walk, then both resized",
       [](IdleScene& s) {
         s.b->transform()->SetParent(s.layer->transform(), false);
         s.b->transform()->SetAsFirstSibling();
         s.panel->rectTransform()->sizeDelta = {-320, -600};
       },
       {{"B", {360, 800}}, {"A", {200, 500}}}},
      {"screen resized while the canvas was hidden",
       [](IdleScene& s) {
         s.layer->gameObject()->SetActive(false);
         s.host.RunFrames(2);
         Screen::SetSize(1536, 2048);
         s.host.RunFrames(2);
         s.log.clear();  // B was told while A's canvas was hidden
         s.layer->gameObject()->SetActive(true);
       },
       {{"A", {300, 180}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IdleScene s;
    s.host.RunFrames(5);
    EXPECT_TRUE(s.log.empty());  // told on waking, before the log; none since
    s.log.clear();
    c.change(s);
    int next = Time::frameCount() + 1;
    s.host.RunFrames(1);
    EXPECT_EQ(s.log.size(), c.told.size());
    for (std::size_t i = 0; i < std::min(s.log.size(), c.told.size()); ++i) {
      EXPECT_EQ(s.log[i].name, c.told[i].first);
      EXPECT_EQ(s.log[i].frame, next);
      EXPECT_NEAR(s.log[i].size.x, c.told[i].second.x, 1e-2f);
      EXPECT_NEAR(s.log[i].size.y, c.told[i].second.y, 1e-2f);
    }
    s.host.RunFrames(3);
    EXPECT_EQ(s.log.size(), c.told.size());
  }
}

// Two overlay canvases of equal sorting order under one parent, so the
// later sibling draws on top. The probe point (40 units right of the
// centre) lies on both images.
struct HitScene {
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  GameObject* root = GameObject::Create("UI");
  Canvas* a = Under(MakeCanvas("A"));
  Canvas* b = Under(MakeCanvas("B"));
  Image* imageA = MakeImage("a", a->transform(), {300, 300});
  GameObject* holder = MakeRect("Holder", b->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
  Image* imageB = MakeImage("b", holder->transform(), {200, 200});
  Canvas* Under(Canvas* c) {
    c->transform()->SetParent(root->transform(), false);
    return c;
  }
};

std::string TopAt(Vector2 p) {
  Graphic* g = UIEventSystem::Raycast(p);
  return g ? g->gameObject()->name() : "";
}

TEST(UiChangeTest, HitsSeeTheHierarchyAsItIsNow) {
  const Vector2 point{540 + 40 * 1.5f, 1200};
  struct Case {
    const char* name;
    std::function<void(HitScene&)> change;
    const char* top;
  } cases[] = {
      {"canvases swap places", [](HitScene& s) { s.b->transform()->SetAsFirstSibling(); }, "a"},
      {"sorting order raised", [](HitScene& s) { s.a->sortingOrder = 1; }, "a"},
      {"canvas disabled", [](HitScene& s) { s.b->SetEnabled(false); }, "a"},
      {"canvas object hidden", [](HitScene& s) { s.b->gameObject()->SetActive(false); }, "a"},
      {"widget disabled", [](HitScene& s) { s.imageB->SetEnabled(false); }, "a"},
      {"widget created", [](HitScene& s) { MakeImage("c", s.b->transform(), {100, 100}); }, "c"},
      {"widget moved to the other canvas", [](HitScene& s) { s.imageA->transform()->SetParent(s.b->transform(), false); },
       "a"},
      // Nested without its own sorting it draws inside A, before A's image.
      {"canvas nested",
       [](HitScene& s) {
         Transform* t = s.b->transform();
         t->SetParent(s.a->transform(), false);
         t->SetAsFirstSibling();
         t->SetLocalPosition({0, 0, 0});
         t->SetLocalScale({1, 1, 1});
         s.b->sortingOrder = 5;
       },
       "a"},
      {"mask added above the widget", [](HitScene& s) { s.holder->AddComponent<RectMask2D>(); }, "a"},
      {"canvas with its own sorting added above the widget",
       [](HitScene& s) {
         auto* c = s.holder->AddComponent<Canvas>();
         c->overrideSorting = true;
         c->sortingOrder = -1;
       },
       "a"},
      {"graphic removed", [](HitScene& s) { Scene::DestroyImmediate(s.imageB); }, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitScene s;
    s.host.RunFrames(1);
    ASSERT_EQ(TopAt(point), "b");
    c.change(s);
    EXPECT_EQ(TopAt(point), c.top);
  }
}

TEST(UiChangeTest, WidgetMovedToAnotherCanvasIsPlacedByIt) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""});
  Canvas* overlay = MakeCanvas("Overlay");
  Canvas* layer = MakeCanvas("Layer", 1, 0, test::MakeUICamera());  // 2400 / 1560 pixels a unit
  Image* img = MakeImage("Img", overlay->transform(), {100, 100}, {200, 0});
  host.RunFrames(1);
  EXPECT_EQ(TopAt({540 + 200 * 1.5f, 1200}), "Img");

  img->transform()->SetParent(layer->transform(), false);
  const float x = 540 + 200 * 2400 / 1560.0f;
  EXPECT_NEAR(img->ScreenCorners()[0].x, x - 50 * 2400 / 1560.0f, 0.01f);
  EXPECT_EQ(TopAt({x + 70, 1200}), "Img");  // beyond the overlay's right edge for it
  host.RunFrames(1);
  EXPECT_EQ(TopAt({540 + 200 * 1.5f - 74, 1200}), "");  // inside where the overlay put it
}

TEST(UiChangeTest, ScaleFollowsNestingAndScalers) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""});
  Canvas* root = MakeCanvas("Root");  // matches the width: 1.5
  Canvas* nested = MakeCanvas("Nested", 1);
  nested->transform()->SetParent(root->transform(), false);
  EXPECT_FLOAT_EQ(nested->scaleFactor(), 1.5f);
  EXPECT_EQ(nested->rootCanvas(), root);
  nested->transform()->SetParent(nullptr, false);
  EXPECT_EQ(nested->rootCanvas(), nested);
  EXPECT_FLOAT_EQ(nested->scaleFactor(), 2400 / 1560.0f);

  // A canvas without a scaler is one pixel a unit until it gets one.
  GameObject* bare = GameObject::Create("Bare", true);
  Canvas* plain = bare->AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(plain->scaleFactor(), 1);
  auto* scaler = bare->AddComponent<CanvasScaler>();
  EXPECT_FLOAT_EQ(plain->scaleFactor(), 1.5f);
  scaler->referenceResolution = {540, 1560};
  EXPECT_FLOAT_EQ(plain->scaleFactor(), 2);
  Scene::DestroyImmediate(scaler);
  EXPECT_FLOAT_EQ(plain->scaleFactor(), 1);

  // A canvas put above the root takes over as the root.
  GameObject* top = GameObject::Create("Top", true);
  Canvas* outer = top->AddComponent<Canvas>();
  root->transform()->SetParent(top->transform(), false);
  EXPECT_EQ(nested->rootCanvas(), nested);
  EXPECT_EQ(root->rootCanvas(), outer);
  EXPECT_FLOAT_EQ(root->scaleFactor(), 1);
}

// A 100 x 100 widget at the centre of a canvas in front of the UI camera:
// whatever moves, the canvas keeps it at the screen centre, 100 units wide,
// on its plane in front of the camera.
TEST(UiChangeTest, CameraCanvasFollowsWhateverItIsPlacedBy) {
  struct Case {
    const char* name;
    std::function<void(Canvas*, Camera*, GameObject*)> change;
    Vector2 centre;
    float pixelsPerUnit;
  } cases[] = {
      {"camera moved", [](Canvas*, Camera* cam, GameObject*) { cam->transform()->SetPosition({30, -20, -100}); },
       {540, 1200}, 1.5f},
      {"camera turned", [](Canvas*, Camera* cam, GameObject*) { cam->transform()->SetEulerAngles({0, 0, 15}); },
       {540, 1200}, 1.5f},
      {"camera parent moved", [](Canvas*, Camera*, GameObject* rig) { rig->transform()->SetPosition({0, 40, 5}); },
       {540, 1200}, 1.5f},
      {"camera zoomed", [](Canvas*, Camera* cam, GameObject*) { cam->orthographicSize = 500; }, {540, 1200}, 1.5f},
      {"camera made perspective", [](Canvas*, Camera* cam, GameObject*) { cam->orthographic = false; }, {540, 1200},
       1.5f},
      {"plane moved", [](Canvas* c, Camera*, GameObject*) { c->planeDistance = 60; }, {540, 1200}, 1.5f},
      {"canvas pushed off", [](Canvas* c, Camera*, GameObject*) { c->transform()->SetPosition({300, 0, 0}); },
       {540, 1200}, 1.5f},
      {"canvas rescaled", [](Canvas* c, Camera*, GameObject*) { c->transform()->SetLocalScale({2, 2, 2}); },
       {540, 1200}, 1.5f},
      {"screen resized", [](Canvas*, Camera*, GameObject*) { Screen::SetSize(1536, 2048); }, {768, 1024},
       1536 / 720.0f},
      {"scaler matches the height",
       [](Canvas* c, Camera*, GameObject*) { c->scaler()->matchWidthOrHeight = 1; }, {540, 1200}, 2400 / 1560.0f},
      {"switched to overlay", [](Canvas* c, Camera*, GameObject*) { c->renderMode = CanvasRenderMode::Overlay; },
       {540, 1200}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""});
    GameObject* rig = GameObject::Create("Rig");
    Camera* cam = test::MakeUICamera();
    cam->transform()->SetParent(rig->transform());
    Canvas* canvas = MakeCanvas("Layer", 0, 0, cam);
    Image* img = MakeImage("Img", canvas->transform(), {100, 100});
    host.RunFrames(2);
    c.change(canvas, cam, rig);
    host.RunFrames(1);
    auto q = img->ScreenCorners();
    Vector2 centre = (q[0] + q[2]) * 0.5f;
    EXPECT_NEAR(centre.x, c.centre.x, 0.05f);
    EXPECT_NEAR(centre.y, c.centre.y, 0.05f);
    EXPECT_NEAR(Vector2::Distance(q[1], q[2]), 100 * c.pixelsPerUnit, 0.05f);
    EXPECT_NEAR(Vector2::Distance(q[0], q[1]), 100 * c.pixelsPerUnit, 0.05f);
    if (canvas->renderMode == CanvasRenderMode::Camera) {
      Transform* ct = cam->transform();
      EXPECT_NEAR(Vector3::Dot(canvas->transform()->position() - ct->position(), ct->forward()), canvas->planeDistance,
                  1e-3f);
    }
  }
}

}  // namespace
}  // namespace sl
