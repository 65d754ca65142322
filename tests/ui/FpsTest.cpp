// The debug overlay measures the frame rate on the host's clock (virtual
// when headless) and captures log messages while enabled.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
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
  GameObject* gone = GameObject::Create("C");
  gone->AddComponent<FPS>();
  Scene::DestroyImmediate(gone);
  // The host draws what the engine layer's overlay hands it: the enabled one.
  EXPECT_EQ(DebugOverlay::Shown(), std::vector<DebugOverlaySource*>{shown});

  // What it draws of it: the label in red, the lines in their colours, the
  // toggle written back.
  Log::Error("bad");
  Log::Info("fine");
  EXPECT_EQ(shown->OverlayLabel(), shown->FpsLabel());
  EXPECT_EQ(shown->OverlayLabelColor(), FPS::kTextColor);
  std::vector<std::pair<std::string, Color>> lines;
  shown->ForEachOverlayLogLine([&](const std::string& t, Color c) { lines.emplace_back(t, c); });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::pair<std::string, Color>{"bad", Color{1, 0, 0, 1}}));
  EXPECT_EQ(lines[1], (std::pair<std::string, Color>{"fine", Color{0, 0, 1, 1}}));
  shown->SetOverlayLogOpen(true);
  EXPECT_TRUE(shown->isShowLog);
}

}  // namespace
}  // namespace sl
