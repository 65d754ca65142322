// The settings dialog: music, sound and vibration toggles, the privacy and
// support buttons, and the language. Open, it shows the banner advertisement; a tap on the
// dimmed backdrop closes it like the close button.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/BasePanel.h"

namespace sl {

class SettingPanel : public BasePanel {
 public:
  Handle<Button> closeBtn;
  Handle<Button> musicBtn;
  Handle<Button> soundBtn;
  Handle<Button> vibrateBtn;
  Handle<Button> languageBtn;  // shows the language in use; a tap takes the next
  Handle<Button> colourBlindBtn;  // the owner palette for colour-blind players
  Handle<Button> privacyBtn;
  Handle<Button> supportBtn;
  Handle<GameObject> maskObj;  // the backdrop

  void OnAwaken() override;
  void OnOpenPanel() override;
  void ClosePanel() override;

  void OnHandleCloseBtn();
  void OnHandleMusicBtn();
  void OnHandleSoundBtn();
  void OnHandleVibrateBtn();
  void OnHandleLanguageBtn();
  void OnHandleColourBlindBtn();
  void OnHandlePrivacyBtn();
  void OnHandleSupportBtn();

 private:
  // Each icon shows its setting's stored value.
  void RefreshToggles();
};

}  // namespace sl
