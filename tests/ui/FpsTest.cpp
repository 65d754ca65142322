// The debug overlay measures the frame rate on the host's clock (virtual
// when headless) and captures log messages while enabled.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "ui/FPS.h"

namespace sl {
namespace {

TEST(FpsTest, ReadOutChangesOnlyEveryHalfSecondOfRealTime) {
  // Eight frames a second, in steps a float holds exactly.
  HeadlessHost host({.frameSeconds = 0.125f, .screenWidth = 1081, .screenHeight = 2400, .mainScene = ""});
  FPS* fps = GameObject::Create("Overlay")->AddComponent<FPS>();
  EXPECT_EQ(fps->fpsRect, (Rect{540, 100, 150, 60}));  // half the width, rounded down
  EXPECT_EQ(fps->toggleRect, (Rect{540, 50, 150, 150}));

  std::vector<float> readings;
  for (int i = 0; i < 16; ++i) {
    host.RunFrames(1);
    readings.push_back(fps->fps);
  }
  // Measuring starts at the first frame (0.125 s); the first interval ends
  // at 0.75 s with six frames counted over 0.625 s, later ones hold five.
  std::vector<float> expected{0, 0, 0, 0, 0, 9.6f, 9.6f, 9.6f, 9.6f, 9.6f, 8, 8, 8, 8, 8, 8};
  ASSERT_EQ(readings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(readings[i], expected[i], 1e-4f) << "frame " << i + 1;
  EXPECT_EQ(fps->FpsLabel(), "FPS:8.00");
}

TEST(FpsTest, CapturesLogMessagesOnlyWhileEnabled) {
  HeadlessHost host({.mainScene = ""});
  FPS* fps = GameObject::Create("Overlay")->AddComponent<FPS>();
  Log::Error("e");
  Log::Warning("w");
  Log::Info("i");
  fps->SetEnabled(false);
  Log::Info("missed");
  fps->SetEnabled(true);
  Log::Exception("x");
  Log::SetEnabled(false);  // the root's showDebug off: nothing reaches anyone
  Log::Info("silent");
  Log::SetEnabled(true);
  ASSERT_EQ(fps->logList.size(), 4u);
  const std::pair<const char*, int> want[] = {{"e", 0}, {"w", 2}, {"i", 3}, {"x", 4}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(fps->logList[i].log, want[i].first);
    EXPECT_EQ(fps->logList[i].logType, want[i].second);
  }
}

TEST(FpsTest, ContentColourBySeverityAndTheHostDrawer) {
  const Color keep{0.2f, 0.3f, 0.4f, 1};
  EXPECT_EQ(FPS::LogColor(0, keep), (Color{1, 0, 0, 1}));
  EXPECT_EQ(FPS::LogColor(1, keep), keep);
  EXPECT_EQ(FPS::LogColor(2, keep), (Color{1, 235 / 255.0f, 4 / 255.0f, 1}));
  EXPECT_EQ(FPS::LogColor(3, keep), (Color{0, 0, 1, 1}));
  EXPECT_EQ(FPS::LogColor(4, keep), keep);

  HeadlessHost host({.mainScene = ""});
  FPS* shown = GameObject::Create("A")->AddComponent<FPS>();
  GameObject::Create("B")->AddComponent<FPS>()->SetEnabled(false);
  std::vector<FPS*> drawn;
  FPS::SetGuiDrawer([&](FPS& f) { drawn.push_back(&f); });
  FPS::DrawAll();
  FPS::SetGuiDrawer({});
  EXPECT_EQ(drawn, std::vector<FPS*>{shown});
}

}  // namespace
}  // namespace sl
