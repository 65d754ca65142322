// A player at the home screen on the headless host, with the helpers the
// troop and character screen tests share: taps by widget name, the views of
// built panels, and the save file as written on disk.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/GameTools.h"
#include "battle/GameCtrl.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/app/Application.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Json.h"
#include "support/ScreenDriver.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl::test {

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // At level 3, the first with the equipment tab.
  void ReachHomeScreen(int level = 3) {
    UserDataManager::Instance()->SetLevelID(level);
    ASSERT_TRUE(host.RunUntil([] { return TablesLoaded(); }, 600)) << "the tables never arrived";
    ASSERT_TRUE(ReachHome(host)) << UiQuery::DumpUi();
    host.RunFrames(2);
  }

  void TapOrFail(const std::string& name) {
    std::string why;
    ASSERT_TRUE(Tap(host, name, &why)) << why;
    host.RunFrames(1);
  }

  template <typename View>
  static View* ViewOf(PanelType type) { return PanelView<View>(type); }

  static bool Active(GameObject* go) { return go && go->activeInHierarchy(); }

  // The profile as the save file holds it now.
  static Json SavedProfile() { return ReadSaveFile(Application::persistentDataPath()); }

  static bool TablesLoaded() {
    auto* d = ConfigData::Instance();
    return d->PlayerDataArr() && d->TankArr() && d->HeadArr() && d->PlayerNameArr() && d->SceneArr();
  }

  TempDir tmp;
  HeadlessHost host{{.frameSeconds = kFrame, .screenWidth = 1080, .screenHeight = 2400, .dataDir = tmp.Str(), .seed = 5}};
};

}  // namespace sl::test
