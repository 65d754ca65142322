// The PVP matching screen: a short, fixed scene of finding the opponents
// (drawn by the caller) before a PVP battle, then the battle starts.
#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "screens/pvp/MateItem.h"
#include "ui/BasePanel.h"

namespace sl {

class PVPPanel : public BasePanel {
 public:
  // The seconds of the matching scene, from the opening.
  static constexpr float kSearchSeconds = 2.0f;    // until the opponents' names show
  static constexpr float kRevealSeconds = 0.5f;    // until the list gives way to the banner
  static constexpr float kDropSeconds = 0.5f;      // the banner's drop
  static constexpr float kLandedSeconds = 1.0f;    // until the battle starts
  static constexpr float kWaitDegreesPerSecond = 30.0f;

  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;

  void OnHandleMateNum(int num);

  int PlayerNum() const { return playerNum; }
  const std::vector<MateItem>& Items() const { return itemArr; }

 private:
  void PlayMatchSequence();
  // The owner colours of the opponents on the laid-out battlefield, in
  // colour order: neither the player's blue nor the neutral grey.
  static std::vector<int> OpponentColours();

  Handle<RectTransform> battleTrans;
  Handle<GameObject> searchObj;
  Handle<RectTransform> searchTrans;
  Handle<RectTransform> waitTrans;
  std::vector<MateItem> itemArr;
  int playerNum = -1;
  Sequence battleSequence;
};

}  // namespace sl
