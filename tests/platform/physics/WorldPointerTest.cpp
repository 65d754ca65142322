// The pointer on colliders, driven through the headless host's scripted input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WorldPointer.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace sl {
namespace {

// Writes every event it gets into a shared journal, tagged with its object.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  static std::vector<std::string>& Journal() {
    // One list for the whole process: it outlives each test and its probes, so entries from
    // different objects keep their true order.
    static std::vector<std::string> j;
    return j;
  }
  // The entry is the object's name, a colon and the event, so a press on tower A reads "A:down".
  void Note(const char* what) { Journal().push_back(name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class WorldPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is static, so without this a test would start with the entries of the one
    // before.
    PointerProbe::Journal().clear();
    // An orthographic camera looking straight down: screen centre is the origin.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20;
    camera->isMain = true;
    towerA = Tower("A", {-10, 0, 0});
    towerB = Tower("B", {10, 0, 0});
  }
  // The UI event system's own test comes back after each case.
  void TearDown() override {
    // The flag decides, not savedUITest, which may be empty either because nothing was replaced or
    // because no test was installed before.
    if (uiTestReplaced) WorldPointer::SetUIHitTest(std::move(savedUITest));
  }
  // Call at most once per test: a second call would save the first replacement and lose the
  // original.
  void ReplaceUITest(WorldPointer::UIHitTest t) {
    savedUITest = WorldPointer::SetUIHitTest(std::move(t));
    uiTestReplaced = true;
  }
  WorldPointer::UIHitTest savedUITest;
  bool uiTestReplaced = false;

  // The box is centred on pos, so seen from above tower A covers x -11.5 to -8.5 and tower B 8.5
  // to 11.5.
  GameObject* Tower(const char* name, Vector3 pos) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(7);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize({3, 4, 3});
    go->AddComponent<PointerProbe>();
    return go;
  }
  Vector2 ScreenOf(GameObject* go) const {
    Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
    return {s.x, s.y};
  }

  // As a member it is built before SetUp creates objects and is still alive when TearDown restores
  // the UI test.
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 1920, .mainScene = ""}};
  Camera* camera = nullptr;
  GameObject* towerA = nullptr;
  GameObject* towerB = nullptr;
  using J = std::vector<std::string>;
};

TEST_F(WorldPointerTest, ReleaseGoesToThePressedObjectWherever) {
  host.Drag(ScreenOf(towerA), ScreenOf(towerB), 4);
  host.RunFrames(3);
  // The press stays with A while the pointer travels towards B.
  EXPECT_EQ(WorldPointer::PressedObject(), towerA);
  host.RunFrames(4);
  EXPECT_EQ(WorldPointer::PressedObject(), nullptr);
  // Four steps give four drags, with begin before the first and up before end. The release over B
  // adds no click, and B itself hears nothing.
  EXPECT_EQ(PointerProbe::Journal(), (J{"A:down", "A:begin", "A:drag", "A:drag", "A:drag", "A:drag", "A:up", "A:end"}));
}

TEST_F(WorldPointerTest, TapClicksAndEmptyGroundTakesNothing) {
  host.PointerDown(ScreenOf(towerB));
  // A frame between press and release lets each be handled on its own; the pointer does not move,
  // so no drag events appear.
  host.RunFrames(1);
  host.PointerUp(ScreenOf(towerB));
  host.RunFrames(1);
  EXPECT_EQ(PointerProbe::Journal(), (J{"B:down", "B:up", "B:click"}));

  PointerProbe::Journal().clear();
  host.Drag({540, 1700}, ScreenOf(towerB), 3);  // starts on nothing
  host.RunFrames(6);
  EXPECT_TRUE(PointerProbe::Journal().empty());
}

TEST_F(WorldPointerTest, PressOnInteractiveUIDoesNotReachTheWorld) {
  Vector2 a = ScreenOf(towerA);
  // Captured by value, since the replacement stays installed until TearDown, after this local is
  // gone.
  ReplaceUITest([a](Vector2 p) { return (p - a).Length() < 5; });
  host.PointerDown(a);
  host.RunFrames(1);
  host.PointerUp(a);
  host.RunFrames(1);
  EXPECT_TRUE(PointerProbe::Journal().empty());
}

TEST_F(WorldPointerTest, DestroyedOrDisabledTargetsHearNothing) {
  host.PointerDown(ScreenOf(towerA));
  host.RunFrames(1);
  towerA->GetComponent<PointerProbe>()->SetEnabled(false);
  host.PointerUp(ScreenOf(towerA));
  host.RunFrames(1);
  EXPECT_EQ(PointerProbe::Journal(), (J{"A:down"}));

  // Ignore Raycast is never hit by the pointer.
  towerB->SetLayer(WorldPointer::kIgnoreRaycastLayer);
  // Queries pick up a layer change at a sync, so a frame runs before the press.
  host.RunFrames(1);
  host.PointerDown(ScreenOf(towerB));
  host.RunFrames(1);
  EXPECT_EQ(WorldPointer::PressedObject(), nullptr);
}

}  // namespace
}  // namespace sl
