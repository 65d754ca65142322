// The rating dialog: five stars to choose from and a button that records the
// rating and opens the game's store page, whatever the stars say.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/BasePanel.h"

namespace sl {

class RatePanel : public BasePanel {
 public:
  static constexpr int kStarCount = 5;

  Handle<Button> closeBtn;
  Handle<Button> scoreBtn;
  Handle<RectTransform> starTrans;
  std::vector<Handle<Button>> starBtnArr;  // every button under "Star", in hierarchy order

  void OnAwaken() override;

  void OnHandleCloseBtn();
  void OnHandleScoreBtn();
  // Star k, from 1: the first k stars light up.
  void OnHandleStarBtn(int k);

  // "market://details?id=" and the package identifier.
  static std::string StorePageUrl();
};

}  // namespace sl
