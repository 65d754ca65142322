/*
 * Runs the start-up sequence from the scene's root component. Awake lets the first Game through
 * and latches InitState; only that one sets initialised_, which the later callbacks test, so a
 * duplicate root never reaches Common. An engine reset opens the latch again.
 */
#include "app/Game.h"

#include "app/Common.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {

SL_REGISTER_COMPONENT(Game);

bool Game::InitState = false;

SL_ON_ENGINE_RESET([] { Game::InitState = false; });

void Game::Awake() {
  if (InitState) {
    // A second root never initialises anything.
    Scene::DestroyImmediate(gameObject());
    return;
  }
  // Set before OnAwaken so that logging during start-up already obeys showDebug.
  Log::SetEnabled(showDebug);
  InitState = true;
  initialised_ = true;
  gameObject()->DontDestroyOnLoad();
  Common::OnAwaken();
}

void Game::Start() {
  if (initialised_) Common::OnStarten();
}

void Game::OnApplicationPause(bool paused) {
  if (initialised_) Common::OnApplicationPausen(paused);
}

void Game::OnDestroy() {
  if (initialised_) Common::OnDestroyen();
}

void Game::Deserialize(const TemplateFields& f) { f.Read("showDebug", showDebug); }

}  // namespace sl
