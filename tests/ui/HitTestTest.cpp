// Pointer hits on UI widgets: the topmost raycast target in reverse draw
// order wins, and a press that lands on interactive UI never reaches the
// battlefield behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WorldPointer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "support/UiScene.h"
#include "ui/EventTriggerListener.h"

namespace sl {
namespace {

using test::MakeCanvas;
using test::MakeImage;
using test::MakeRect;

std::string NameAt(Vector2 p) {
  Graphic* g = UIEventSystem::Raycast(p);
  return g ? g->gameObject()->name() : "";
}

// Overlay canvases on a 1080 x 2400 screen: one canvas unit is 1.5 pixels
// and the canvas centre is the screen centre (540, 1200).
class HitTestTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  static Vector2 At(float x, float y) { return {540 + x * 1.5f, 1200 + y * 1.5f}; }
};

TEST_F(HitTestTest, TopmostRaycastTargetWins) {
  Canvas* low = MakeCanvas("Low", 0, -1);
  Canvas* mid = MakeCanvas("Mid", 0, 0);
  Canvas* high = MakeCanvas("High", 0, 5);
  // Created last but sorted first: draws under everything.
  MakeImage("Under", low->transform(), {700, 700});
  MakeImage("Back", mid->transform(), {400, 400});
  MakeImage("Front", mid->transform(), {200, 200});  // later sibling: above Back
  MakeImage("Ghost", mid->transform(), {100, 100})->raycastTarget = false;
  MakeImage("Child", mid->transform()->Find("Back"), {100, 100}, {150, 0});
  MakeImage("Far", high->transform(), {60, 60}, {0, -300});
  Image* hidden = MakeImage("Hidden", high->transform(), {60, 60}, {0, 0});
  hidden->gameObject()->SetActive(false);
  Image* off = MakeImage("Off", high->transform(), {60, 60}, {120, 0});
  off->SetEnabled(false);
  host.RunFrames(1);

  struct Case {
    Vector2 point;
    const char* top;
  } cases[] = {
      {At(0, 0), "Front"},      // Ghost above it takes no hits; Hidden is inactive
      {At(120, 0), "Child"},    // a child draws after its parent; Off is disabled
      {At(0, 180), "Back"},
      {At(300, 0), "Under"},
      {At(0, -300), "Far"},     // highest sorting order
      {At(400, 400), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameAt(c.point), c.top) << c.point.x << ", " << c.point.y;

  std::vector<std::string> all;
  for (Graphic* g : UIEventSystem::RaycastAll(At(120, 0))) all.push_back(g->gameObject()->name());
  EXPECT_EQ(all, (std::vector<std::string>{"Child", "Back", "Under"}));
}

TEST_F(HitTestTest, MasksClipHitsAndScaledAwayWidgetsTakeNone) {
  Canvas* canvas = MakeCanvas("Layer");
  GameObject* view = MakeRect("Viewport", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  view->AddComponent<RectMask2D>();
  MakeImage("Long", view->transform(), {100, 600});
  Image* gone = MakeImage("Gone", canvas->transform(), {50, 50}, {300, 0});
  gone->transform()->SetLocalScale({0, 0, 1});
  host.RunFrames(1);
  EXPECT_EQ(NameAt(At(0, 90)), "Long");
  EXPECT_EQ(NameAt(At(0, 250)), "");  // on the image, outside the viewport
  EXPECT_EQ(NameAt(At(300, 0)), "");
}

// Journal of pointer events, tagged with the object.
std::vector<std::string> g_journal;
class Probe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { g_journal.push_back(name() + ":down"); }
  void OnPointerUp(PointerEventData&) override { g_journal.push_back(name() + ":up"); }
  void OnPointerClick(PointerEventData&) override { g_journal.push_back(name() + ":click"); }
};

// A tower on the battlefield right behind a button.
class UiOverWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20;
    camera->isMain = true;
    GameObject* tower = GameObject::Create("Tower");
    tower->SetLayer(7);
    tower->AddComponent<BoxCollider>()->SetSize({30, 4, 30});
    tower->AddComponent<Probe>();

    Canvas* canvas = MakeCanvas("Layer");
    Image* img = MakeImage("StartBtn", canvas->transform(), {200, 100});
    button = img->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([] { g_journal.push_back("StartBtn:onClick"); });
    Text* label = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 60}, {0, 150})
                      ->AddComponent<Text>();
    label->text = "第1关";
  }
  void Tap(Vector2 p) {
    host.PointerDown(p);
    host.RunFrames(1);
    pressOverUI = UIEventSystem::IsPointerOverUI();
    host.PointerUp(p);
    host.RunFrames(1);
  }
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  Button* button = nullptr;
  bool pressOverUI = false;
  using J = std::vector<std::string>;
};

TEST_F(UiOverWorldTest, PressOnButtonClicksItAndNotTheTowerBehind) {
  Tap({540, 1200});
  EXPECT_TRUE(pressOverUI);
  EXPECT_EQ(g_journal, (J{"StartBtn:onClick"}));
}

TEST_F(UiOverWorldTest, PressOnPlainLabelOrEmptyScreenReachesTheTower) {
  Tap({540, 1200 + 150 * 1.5f});  // the label takes hits but handles nothing
  EXPECT_FALSE(pressOverUI);
  Tap({540, 600});
  EXPECT_FALSE(pressOverUI);
  EXPECT_EQ(g_journal, (J{"Tower:down", "Tower:up", "Tower:click", "Tower:down", "Tower:up", "Tower:click"}));
}

TEST_F(UiOverWorldTest, ButtonTintsWhilePressedAndIgnoresPressesWhenNotInteractable) {
  Graphic* g = button->target();
  host.PointerDown({540, 1200});
  host.RunFrames(1);
  EXPECT_EQ(g->tint(), button->pressedColor);
  EXPECT_EQ(g->color, Color::White());  // the authored colour stays
  host.PointerMove({540, 1900});        // released off the button: no click
  host.RunFrames(1);
  host.PointerUp({540, 1900});
  host.RunFrames(1);
  EXPECT_EQ(g->tint(), button->normalColor);

  button->SetInteractable(false);
  EXPECT_EQ(g->tint(), button->disabledColor);
  Tap({540, 1200});
  EXPECT_TRUE(pressOverUI);  // still UI: the press does not fall through to the tower
  EXPECT_TRUE(g_journal.empty());
}

// A list of buttons in a scroll view: a tap clicks a button, a drag scrolls
// the list and clicks nothing.
TEST(ScrollViewTest, DragScrollsTheContentTapClicksTheItem) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""});
  Canvas* canvas = MakeCanvas("Layer");
  GameObject* view = MakeRect("ItemList", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  GameObject* content = MakeRect("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {0, 0});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->rectTransform();
  scroll->horizontal = false;
  scroll->inertia = false;
  int clicks = 0;
  Image* item = MakeImage("Item", content->transform(), {300, 100});
  item->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  item->rectTransform()->SetAnchoredPosition({0, -100});
  item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  std::vector<std::string> events;
  auto* listener = EventTriggerListener::Get(view);
  listener->OnEventBeginDrag = [&](PointerEventData&) { events.push_back("begin"); };
  host.RunFrames(1);

  // Item centre: 100 units below the view's top edge (top at +200).
  Vector2 itemAt{540, 1200 + 100 * 1.5f};
  host.PointerDown(itemAt);
  host.RunFrames(1);
  host.PointerUp(itemAt);
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition.y, 0);

  host.Drag(itemAt, itemAt + Vector2{0, 150}, 5);  // 100 canvas units up
  host.RunFrames(7);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content->rectTransform()->anchoredPosition.y, 100, 0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));  // every handler on the dragged object hears it
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// The game's own UI layers: canvases in front of the UI camera.
TEST(MainSceneLayersTest, PanelsOnTheLayersTakeClicksThroughTheUICamera) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400});
  ASSERT_TRUE(host.SceneLoaded());
  host.RunFrames(2);  // start-up opens its own panels first; ours goes on top of the top layer
  GameObject* layer = GameObject::Find("Game/UIRoot/RankLayer");
  ASSERT_TRUE(layer);
  GameObject* panel = Resources::Instantiate("Panel/DemoPanel", layer->transform());
  ASSERT_TRUE(panel);
  int clicks = 0;
  panel->transform()->Find("Panel/StartBtn")->gameObject()->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  host.RunFrames(1);
  auto corners = panel->transform()->Find("Panel/StartBtn")->gameObject()->GetComponent<Graphic>()->ScreenCorners();
  // Authored 300 x 100 canvas units; this layer matches the height: 2400 / 1560 pixels a unit.
  EXPECT_NEAR(corners[2].x - corners[0].x, 300 * 2400 / 1560.0f, 0.1f);
  EXPECT_NEAR(corners[2].y - corners[0].y, 100 * 2400 / 1560.0f, 0.1f);
  Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  host.PointerDown(centre);
  host.RunFrames(1);
  host.PointerUp(centre);
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sl
