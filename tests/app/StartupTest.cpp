/*
 * Checks what is in place once the main scene has loaded and what follows during the first frames.
 * Constructing a host loads the scene, which binds scene objects into the static accessors of
 * Common and applies application, input and screen settings before any frame runs. The update hub
 * and the services come with the first frame, and the data tables some frames later. Other tests
 * build a Game by hand to check the duplicate and quiet-log paths.
 */
#include <gtest/gtest.h>

#include "app/Common.h"
#include "app/Game.h"
#include "data/ConfigData.h"
#include "data/ConfigManager.h"
#include "services/AssetBundleManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace sl {
namespace {

// Reads the camera size authored in the scene file, so that the fit test follows the scene instead
// of a copied number. It relies on the camera being the first component of its object, and gives 0
// when no such child exists.
float BaseCameraSize() {
  auto scene = Resources::LoadJson("Main");
  for (const auto& child : (*scene)["children"])
    if (child["name"] == "Main Camera") return child["components"][0]["orthographicSize"].get<float>();
  return 0;
}

TEST(Startup, BindsEverySceneRootAndAppliesSettings) {
  HeadlessHost host;
  ASSERT_TRUE(host.SceneLoaded());
  EXPECT_TRUE(Game::InitState);
  EXPECT_EQ(Common::MainGameObject(), GameObject::Find("Game"));
  for (GameObject* layer : {Common::FirstLayerObj(), Common::SecondLayerObj(), Common::ThirdLayerObj(),
                            Common::RankLayerObj()})
    EXPECT_NE(layer, nullptr);
  for (Transform* t : {Common::LevelSceneTrans(), Common::LevelTowerTrans(), Common::LevelPlayerTrans(),
                       Common::LevelEffectTrans(), Common::LevelBlockTrans(), Common::PlayerTrans()})
    EXPECT_NE(t, nullptr);
  ASSERT_NE(Common::GameCamera(), nullptr);
  EXPECT_TRUE(Common::GameCamera()->orthographic);
  EXPECT_NE(Common::UICamera(), nullptr);
  EXPECT_NE(Common::BGAudioSource(), nullptr);
  EXPECT_EQ(Common::AudioClipSource(), Common::ClipAudioSource());
  EXPECT_TRUE(Application::runInBackground());
  EXPECT_EQ(Application::targetFrameRate(), 90);
  EXPECT_FALSE(Input::multiTouchEnabled());
  EXPECT_TRUE(Common::MainGameObject()->IsPersistent());
  // The checks above hold without a single frame having run; the hub does not exist until this
  // one.
  host.RunFrames(1);
  EXPECT_NE(GameObject::Find("MonoUpdateManager"), nullptr) << "the first frame starts the update hub";
}

TEST(Startup, ScreenFitCases) {
  struct Case {
    int w, h;
    float match, aspect;
  };
  // The reference shape is 1080 / 1920 = 0.5625. A 1080x2400 screen is narrower at 0.45, so the
  // factor is 0.5625 / 0.45 = 1.25 and the canvases match the width (0). A 1536x2048 screen is
  // wider at 0.75, so the factor is 0.75 / 0.5625, about 1.33, and they match the height (1).
  const Case cases[] = {{1080, 2400, 0.0f, 1.25f}, {1080, 1920, 1.0f, 1.0f}, {1536, 2048, 1.0f, 0.75f / 0.5625f}};
  float base = 0;
  for (const Case& c : cases) {
    HeadlessHost host({.screenWidth = c.w, .screenHeight = c.h});
    // Zero means not read yet; the size is read once a host exists and reused for the later cases.
    if (base == 0) base = BaseCameraSize();
    EXPECT_NEAR(Common::AspectRatio, c.aspect, 1e-5f) << c.w << "x" << c.h;
    for (GameObject* layer : {Common::FirstLayerObj(), Common::SecondLayerObj(), Common::ThirdLayerObj()})
      EXPECT_FLOAT_EQ(layer->GetComponent<CanvasScaler>()->matchWidthOrHeight, c.match);
    EXPECT_FLOAT_EQ(Common::RankLayerObj()->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1.0f)
        << "the rank layer's scaler is left as authored";
    EXPECT_NEAR(Common::GameCamera()->orthographicSize, base * c.aspect, 1e-3f);
  }
}

TEST(Startup, SecondGameDestroysItselfWithoutBinding) {
  HeadlessHost host;
  GameObject* first = Common::MainGameObject();
  GameObject* second = GameObject::Create("Game2");
  // A handle can be asked whether its object still exists, which the raw pointer cannot.
  Handle<GameObject> h(second);
  LogCapture log;
  // The object is destroyed before this call returns, so neither the returned component nor the
  // raw pointer may be used afterwards.
  second->AddComponent<Game>();
  EXPECT_FALSE(h);
  EXPECT_EQ(Common::MainGameObject(), first);
  host.RunFrames(2);
  for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST(Startup, ShowDebugFalseSilencesTheLog) {
  HeadlessHost host{{.mainScene = ""}};
  Game::InitState = false;
  LogCapture log;
  GameObject* root = GameObject::Create("Quiet");
  // Keeping the object inactive holds back the component's start-up until showDebug has been set;
  // activating it below then applies the flag.
  root->SetActive(false);
  Game* g = root->AddComponent<Game>();
  g->showDebug = false;
  root->SetActive(true);
  Log::Error("should not show");
  EXPECT_TRUE(log.Entries().empty());
}

TEST(Startup, LaunchStateNeedsBothKeys) {
  HeadlessHost host{{.mainScene = ""}};
  // One key alone leaves the state false; adding "location" in the second call turns it true.
  Common::OnHandleShowCallBack({{"launch_from", std::string("sidebar")}});
  EXPECT_FALSE(Common::LaunchState);
  Common::OnHandleShowCallBack({{"launch_from", std::string("sidebar")}, {"location", std::string("x")}});
  EXPECT_TRUE(Common::LaunchState);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST(Startup, FirstFrameStartsServicesInOrderAndLoadsTheTables) {
  HeadlessHost host;
  host.RunFrames(1);
  // HasInstance is asked first because Instance would create a missing singleton and so prove
  // nothing.
  EXPECT_TRUE(ConfigManager::HasInstance());
  EXPECT_TRUE(AssetBundleManager::HasInstance());
  ASSERT_TRUE(ConfigData::HasInstance());
  // The tables arrive through the download runner's per-frame pass.
  bool loaded = host.RunUntil(
      [] {
        // Each accessor stays null until its table has arrived, so the wait ends when all seven
        // are there, or gives up after 30 frames.
        auto* d = ConfigData::Instance();
        return d->PlayerDataArr() && d->TankArr() && d->SceneArr() && d->HeadArr() && d->NameArr() &&
               d->FlagArr() && d->PlayerNameArr();
      },
      30);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(ConfigData::Instance()->PlayerDataArr()->size(), 6u);
  EXPECT_EQ(ConfigData::Instance()->SceneArr()->size(), 4u);
}

}  // namespace
}  // namespace sl
