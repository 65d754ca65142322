/*
 * Turns taps into stored settings and redraws the icons from what was stored. Music, sound and
 * vibration live in the profile as numbers where 1 is on; the colour-blind palette is a flag kept
 * by OwnerPalette. Each toggle handler plays the click, changes its setting and then calls
 * RefreshToggles, so the icons never hold a state of their own. The language has no icon here: its
 * handler changes the string table and asks the panel manager to refresh the panels.
 */
#include "screens/dialogs/SettingPanel.h"

#include "app/Strings.h"
#include "data/UserDataManager.h"
#include "screens/common/ScreenWidgets.h"
#include "services/ADManager.h"
#include "services/AudioManager.h"
#include "services/OwnerPalette.h"
#include "ui/EventTriggerListener.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(SettingPanel);

namespace {
// A toggle turns on from anything but 1, so a stray stored value reads as off.
int Flipped(int stored) { return stored != 1 ? 1 : 0; }
}  // namespace

void SettingPanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (!panelContainer) return;
  closeBtn = panelContainer->Get<Button>("CloseBtn");
  musicBtn = panelContainer->Get<Button>("MusicBtn");
  soundBtn = panelContainer->Get<Button>("SoundBtn");
  vibrateBtn = panelContainer->Get<Button>("VibrateBtn");
  languageBtn = panelContainer->Get<Button>("LanguageBtn");
  colourBlindBtn = panelContainer->Get<Button>("ColourBlindBtn");
  privacyBtn = panelContainer->Get<Button>("PrivacyBtn");
  supportBtn = panelContainer->Get<Button>("SupportBtn");
  maskObj = panelContainer->Get<GameObject>("Mask");

  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(musicBtn.Get(), [this] { OnHandleMusicBtn(); });
  screens::BindClick(soundBtn.Get(), [this] { OnHandleSoundBtn(); });
  screens::BindClick(vibrateBtn.Get(), [this] { OnHandleVibrateBtn(); });
  screens::BindClick(languageBtn.Get(), [this] { OnHandleLanguageBtn(); });
  screens::BindClick(colourBlindBtn.Get(), [this] { OnHandleColourBlindBtn(); });
  screens::BindClick(privacyBtn.Get(), [this] { OnHandlePrivacyBtn(); });
  screens::BindClick(supportBtn.Get(), [this] { OnHandleSupportBtn(); });
  // The backdrop is a plain object and not a Button, so its tap comes through an event listener.
  if (EventTriggerListener* mask = EventTriggerListener::Get(maskObj.Get()))
    mask->OnEventPointClick = [this](PointerEventData&) { OnHandleCloseBtn(); };
}

void SettingPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  // The icons are read afresh on each opening, as the settings are held outside this panel.
  RefreshToggles();
  ADManager::Instance()->ShowBanner(true);
}

// The close button and the backdrop both end here, so the banner shown on opening is taken down on
// either route.
void SettingPanel::ClosePanel() {
  ADManager::Instance()->ShowBanner(false);
  BasePanel::ClosePanel();
}

void SettingPanel::OnHandleCloseBtn() {
  screens::PlayClick();
  ClosePanel();
}

void SettingPanel::OnHandleMusicBtn() {
  screens::PlayClick();
  UserDataManager* data = UserDataManager::Instance();
  // The test reads the value before the flip: a stored 1 stops the music and then becomes 0, while
  // 0 starts it and then becomes 1. Updating first would turn the two branches round.
  if (data->Music() == 1)
    AudioManager::Instance()->Stop();
  else
    AudioManager::Instance()->Play(1);
  data->UpdateMusic(Flipped(data->Music()));
  RefreshToggles();
}

void SettingPanel::OnHandleSoundBtn() {
  // The click goes first, so turning the sound back on is silent.
  screens::PlayClick();
  UserDataManager* data = UserDataManager::Instance();
  data->UpdateSound(Flipped(data->Sound()));
  RefreshToggles();
}

void SettingPanel::OnHandleVibrateBtn() {
  screens::PlayClick();
  UserDataManager* data = UserDataManager::Instance();
  data->UpdateVibrate(Flipped(data->Vibrate()));
  RefreshToggles();
}

void SettingPanel::OnHandleLanguageBtn() {
  screens::PlayClick();
  const std::vector<std::string>& languages = Strings::Languages();
  // Stays 0 when the language in use is not on the list, so the tap then picks the first one.
  std::size_t next = 0;
  // The remainder wraps the end round to the start: with three languages, index 2 gives (2 + 1) %
  // 3 = 0.
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == Strings::Language()) next = (i + 1) % languages.size();
  // Keyed texts follow at once; the panels redo the texts they compose.
  Strings::ChooseLanguage(languages[next]);
  // Must follow the choice, because the panels compose their texts from the language then in use.
  UIPanelManager::Instance()->RefreshLanguage();
}

void SettingPanel::OnHandleColourBlindBtn() {
  screens::PlayClick();
  OwnerPalette::SetColourBlind(!OwnerPalette::ColourBlind());
  RefreshToggles();
}

void SettingPanel::OnHandlePrivacyBtn() { screens::PlayClick(); }

void SettingPanel::OnHandleSupportBtn() { screens::PlayClick(); }

// Compares with 1 just as Flipped does, so a stored 7 shows the off icon and the next tap stores
// 1. The sprites ending in "a" mean on, those in "b" off.
void SettingPanel::RefreshToggles() {
  const UserDataManager* data = UserDataManager::Instance();
  screens::SetButtonSprite(musicBtn.Get(), "Setting", data->Music() == 1 ? "Music_001a" : "Music_001b");
  screens::SetButtonSprite(soundBtn.Get(), "Setting", data->Sound() == 1 ? "Sound_001a" : "Sound_001b");
  screens::SetButtonSprite(vibrateBtn.Get(), "Setting", data->Vibrate() == 1 ? "Vibrate_001a" : "Vibrate_001b");
  screens::SetButtonSprite(colourBlindBtn.Get(), "Setting", OwnerPalette::ColourBlind() ? "Palette_001a" : "Palette_001b");
}

}  // namespace sl
