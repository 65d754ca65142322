// Development aid for the scene Dev/Equip (the main scene plus this): once
// the home screen is up it presses the navigation bar's equipment tab, so a
// window run shows the troop screen and its 3D preview without a player.
#pragma once

#include "platform/scene/Component.h"

namespace sl {

class EquipDevOpener : public Component {
 public:
  void Update() override;

 private:
  bool done_ = false;
  bool pressedLogin_ = false;
};

}  // namespace sl
