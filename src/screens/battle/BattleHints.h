// The battle HUD's words on one plate between the bottom buttons: the
// tutorial step's short text while the hand shows, and a one-time
// explanation the first time the player meets a tank tower, an arrow tower
// or a full tower ("Max"), remembered in the preferences. A step has the
// plate first; explanations wait for it.
#pragma once

#include <deque>
#include <string>

#include "battle/TowerData.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace sl {

class GameObject;
class PanelContainer;
class Text;

class BattleHints {
 public:
  static constexpr float kHintSeconds = 4.0f;
  // Preference keys: 1 once the explanation has been shown.
  static constexpr const char* kSeenTank = "SeenTankTower";
  static constexpr const char* kSeenArrow = "SeenArrowTower";
  static constexpr const char* kSeenMax = "SeenMax";

  void Bind(PanelContainer* container);
  // The step's text (a string-table key) shows until HideStep.
  void ShowStep(const std::string& key);
  void HideStep();
  // A fresh battle: nothing showing, nothing waiting.
  void Clear();
  // A tower's read-out: explains what the player sees for the first time.
  void Notice(const TowerData& towerData);

 private:
  struct Waiting {
    std::string seenKey, textKey;
  };
  void Explain(const char* seenKey, const char* textKey);
  void Show(const std::string& key);
  void ShowNext();

  Handle<GameObject> plate;
  Handle<Text> text;
  std::string stepKey_;           // the step on the plate, "" for none
  std::deque<Waiting> waiting_;   // explanations in the order met
  Waiting current_;               // the explanation on the plate
  Tween showing_;
};

}  // namespace sl
