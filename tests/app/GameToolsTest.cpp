/*
 * Tests the GameTools helpers for names, random draws, template loading and child clearing, and
 * the callback forwarding of EventTriggerListener. The plain tests need no engine objects, while
 * those on the GameToolsScene fixture run under a headless host with two small templates written
 * to a temporary resource root. The templates carry deliberately uneven poses, so a test can tell
 * a reset value from one that was merely never set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/GameTools.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "support/TestSupport.h"
#include "ui/EventTriggerListener.h"

namespace sl {
namespace {

TEST(GameTools, RemoveName) {
  EXPECT_EQ(GameTools::RemoveName("Road_001(Clone)"), "Road_001");
  // Only the "(Clone)" ending goes; a bracketed number that belongs to the name stays.
  EXPECT_EQ(GameTools::RemoveName("Tower (1)(Clone)"), "Tower (1)");
}

TEST(GameTools, RandomRunsAreValidPermutationsAndDraws) {
  // A fixed seed makes the 50 rounds draw the same numbers on each run.
  Random::Seed(5);
  EXPECT_EQ(GameTools::GetRandomArr(0, 1), std::vector<int>{0});
  EXPECT_TRUE(GameTools::GetRandomArr(0, 0).empty());
  for (int round = 0; round < 50; ++round) {
    // With two arguments the call takes a start and a count: 5 and 3 give 5, 6 and 7 in some
    // order, hence the sort before comparing.
    auto p = GameTools::GetRandomArr(5, 3);
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, (std::vector<int>{5, 6, 7}));
    // With three arguments it takes a lower bound, an excluded upper bound and a count; drawing 10
    // from 0 to 10 must give each value once.
    auto all = GameTools::GetRandomArr(0, 10, 10);
    std::sort(all.begin(), all.end());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(all[i], i);
    auto some = GameTools::GetRandomArr(20, 30, 4);
    EXPECT_EQ(some.size(), 4u);
    std::sort(some.begin(), some.end());
    // After sorting, equal values would be neighbours, so finding no such pair proves the draws
    // distinct.
    EXPECT_EQ(std::adjacent_find(some.begin(), some.end()), some.end());
    for (int v : some) EXPECT_TRUE(v >= 20 && v < 30);
  }
}

TEST(GameTools, DrawingMoreThanTheRangeIsRefusedSafely) {
  LogCapture log;
  auto r = GameTools::GetRandomArr(0, 3, 5);
  // The range 0 to 3 holds three values, so a request for five yields three and a log entry.
  EXPECT_EQ(r.size(), 3u);
  EXPECT_TRUE(log.Contains("GetRandomArr"));
}

class GameToolsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource root is global state; it is kept here so that TearDown can put it back for
    // later tests.
    previous = Resources::Root();
    Resources::SetRoot(dir.Path());
    // An ofstream does not create directories, so the folder must exist before the templates are
    // written.
    std::filesystem::create_directories(dir.Path() / "Panel");
    std::ofstream(dir.Path() / "Panel/Box.json")
        << R"({"name": "Box", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [30, 40],
               "anchoredPosition": [5, 5]}, "scale": [2, 2, 2], "rotation": [0, 0, 10]})";
    std::ofstream(dir.Path() / "Panel/Cube.json") << R"({"name": "Cube", "position": [3, 3, 3], "scale": [4, 4, 4]})";
  }
  void TearDown() override { Resources::SetRoot(previous); }
  // Members are destroyed in reverse order, so the directory object outlives the host.
  test::TempDir dir;
  std::filesystem::path previous;
  HeadlessHost host{{.mainScene = ""}};
};

TEST_F(GameToolsScene, ResourceLoadParentsAndResetsThePose) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = GameTools::ResourceLoad("Panel/Cube", parent->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Cube");
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  EXPECT_EQ(go->transform()->localPosition(), Vector3::Zero());
  EXPECT_EQ(go->transform()->localScale(), Vector3::One());
}

TEST_F(GameToolsScene, ResourceLoadPanelFillsItsParent) {
  GameObject* layer = GameObject::Create("Layer", true);
  // The stretched anchors resolve against this size. With the authored sizeDelta of (30, 40) kept,
  // the panel would measure 750 by 1600, so the exact match below shows that it was cleared.
  layer->rectTransform()->SetRootSize({720, 1560});
  GameObject* go = GameTools::ResourceLoadPanel("Panel/Box", layer);
  ASSERT_NE(go, nullptr);
  Rect r = go->rectTransform()->rect();
  EXPECT_FLOAT_EQ(r.width, 720);
  EXPECT_FLOAT_EQ(r.height, 1560);
  EXPECT_EQ(go->transform()->localPosition(), Vector3::Zero());
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 10, 1e-3f) << "the rotation is left as authored";
}

TEST_F(GameToolsScene, MissingTemplateLogsThePath) {
  LogCapture log;
  EXPECT_EQ(GameTools::ResourceLoad("Panel/Nope", nullptr), nullptr);
  // The path follows the message with no separator, and the exact count also catches a double
  // report.
  EXPECT_EQ(log.CountExact("the path obj is null, check the pathPanel/Nope"), 1);
}

TEST_F(GameToolsScene, ClearAllChildWaitsClearImmediateDoesNot) {
  GameObject* p = GameObject::Create("P");
  for (int i = 0; i < 3; ++i) GameObject::Create("c")->transform()->SetParent(p->transform());
  GameTools::ClearAllChild(p->transform());
  // Brackets the delay: the children are still there after 0.25 seconds and gone after about 0.35.
  host.RunGameSeconds(0.25f);
  EXPECT_EQ(p->transform()->childCount(), 3);
  host.RunGameSeconds(0.1f);
  EXPECT_EQ(p->transform()->childCount(), 0);

  for (int i = 0; i < 3; ++i) GameObject::Create("c")->transform()->SetParent(p->transform());
  GameTools::ClearAllChildImmediate(p->transform());
  // No game time has run since the call, so the removal must have happened inside it.
  EXPECT_EQ(p->transform()->childCount(), 0);
}

TEST_F(GameToolsScene, EventTriggerListenerForwardsOnlySetCallbacks) {
  GameObject* go = GameObject::Create("Button");
  EventTriggerListener* l = EventTriggerListener::Get(go);
  // A second Get must return the listener already on the object, or callbacks set through the
  // first pointer would be lost to later callers.
  EXPECT_EQ(EventTriggerListener::Get(go), l);
  PointerEventData e;
  l->OnPointerDown(e);  // no callback set: ignored
  int clicks = 0;
  l->OnEventPointClick = [&](PointerEventData&) { ++clicks; };
  l->OnPointerClick(e);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sl
