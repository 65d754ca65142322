// The root component on the scene object "Game": the game's entry point.
#pragma once

#include "platform/scene/Component.h"

namespace sl {

class Game : public Behaviour {
 public:
  // false switches every log output off for the whole run.
  bool showDebug = true;
  // Set by the first Game that initialises; guards against a second root.
  static bool InitState;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Called by the host when the application is paused or resumed.
  void OnApplicationPause(bool paused);
  void Deserialize(const TemplateFields& fields) override;

 private:
  bool initialised_ = false;
};

}  // namespace sl
