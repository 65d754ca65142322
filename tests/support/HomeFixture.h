// A player at the home screen of a fresh profile, on the headless host: the
// tables are in, the navigation bar and the home screen are open over the
// campaign battlefield, as the loading screen leaves them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameCtrl.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/app/Application.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl::test {

class HomeTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit HomeTest(int width = 1080, int height = 2400)
      : host{{.frameSeconds = kFrame, .screenWidth = width, .screenHeight = height, .dataDir = tmp.Str(), .seed = 11}} {}

  void SetUp() override { Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork); }
  void TearDown() override { Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork); }

  // The home screen at campaign level `level`: the first time from start-up,
  // later as the result screens bring the player back (bar, then home).
  void GoHome(int level) {
    UserDataManager::Instance()->SetLevelID(level);
    if (!reached_) {
      ASSERT_TRUE(host.RunUntil([] { return TablesLoaded(); }, 600)) << "the tables never arrived";
      ASSERT_TRUE(ReachHome(host)) << UiQuery::DumpUi();
      reached_ = true;
    } else {
      UIPanelManager::Instance()->OpenPanel(PanelType::CommonPanel);
      UIPanelManager::Instance()->OpenPanel(PanelType::GamePanel);
    }
    host.RunFrames(2);
    ASSERT_TRUE(UiQuery::IsOpen(PanelType::GamePanel));
    ASSERT_TRUE(UiQuery::IsOpen(PanelType::CommonPanel));
  }

  void TapOrFail(const std::string& name) {
    std::string why;
    ASSERT_TRUE(Tap(host, name, &why)) << why;
  }

  // A child of a built panel, by its name within the panel's objects.
  static GameObject* PanelChild(PanelType type, const std::string& path) { return PanelObject(type, path); }

  static int Clicks() {
    int n = 0;
    for (const auto& p : RecordingAudioBackend::Active()->History())
      if (p.oneShot && p.clip.size() >= 8 && p.clip.compare(p.clip.size() - 8, 8, "UI_Click") == 0) ++n;
    return n;
  }

  static bool TablesLoaded() {
    auto* d = ConfigData::Instance();
    return d->HeadArr() && d->PlayerNameArr() && d->SceneArr();
  }

  TempDir tmp;
  HeadlessHost host;

 private:
  bool reached_ = false;
};

}  // namespace sl::test
