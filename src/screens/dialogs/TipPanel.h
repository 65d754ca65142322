// The tip strip: anyone opens the panel and then broadcasts
// "OnHandleTipMessage" with a text; the strip shows it, rises for a second
// and the panel closes. A new message restarts the rise with its text.
#pragma once

#include <string>

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui/BasePanel.h"

namespace sl {

class TipPanel : public BasePanel {
 public:
  static constexpr float kRiseHeight = 300.0f;
  static constexpr float kRiseSeconds = 1.0f;

  Handle<Text> tipText;
  Handle<RectTransform> tipRectTrans;  // the moving strip ("TipMask")
  Tween tipTweener;                    // the running rise, or none

  void OnAwaken() override;
  // Opening only hides the strip; the message shows it.
  void OnOpenPanel() override;
  void Dispose() override;

  void OnHandleTipMessage(std::string text);

 private:
  // Grows the strip from its authored height when the text needs more lines.
  void FitStrip();
  float stripHeight_ = 0;
  float textMargin_ = 0;  // strip height the text box does not get
};

}  // namespace sl
