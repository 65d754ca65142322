// The friend rank dialog: a frame for a ranking picture and a close button.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "ui/BasePanel.h"

namespace sl {

class FriendRankPanel : public BasePanel {
 public:
  Handle<Button> closeBtn;
  Handle<RawImage> rankBodyRawImage;  // nothing is drawn into it

  void OnAwaken() override;

  void OnHandleCloseBtn();
};

}  // namespace sl
