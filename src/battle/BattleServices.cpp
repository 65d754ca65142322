#include "battle/BattleServices.h"

#include "services/ADManager.h"
#include "services/AudioManager.h"
#include "services/VibrateTools.h"
#include "ui/UIPanelManager.h"

namespace sl::BattleServices {

void PlayAudio(const std::string& name) { AudioManager::Instance()->PlayAudio(name); }

void PauseAudio() { AudioManager::Instance()->Pause(); }

// Buzzes where the device has a vibrator (the host installs it: a phone's
// browser has one, a desktop window none), not by the platform's name.
void Vibrate(long long milliseconds) { VibrateTools::Instance()->StartVibrate(milliseconds); }

// The callback is handed over to ADManager, which from then on decides when it runs; nothing here
// calls it.
void ShowInterstitial(std::function<void()> done) { ADManager::Instance()->ShowInterstitial(std::move(done)); }

void OpenPanel(PanelType type) { UIPanelManager::Instance()->OpenPanel(type); }
void ClosePanel(PanelType type) { UIPanelManager::Instance()->ClosePanel(type); }

}  // namespace sl::BattleServices
