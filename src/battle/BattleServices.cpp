#include "battle/BattleServices.h"

#include "platform/app/Application.h"
#include "services/ADManager.h"
#include "ui/UIPanelManager.h"

namespace sl::BattleServices {

void PlayAudio(const std::string& name) { (void)name; }

void PauseAudio() {}

void Vibrate(long long milliseconds) {
  // Only the phone build has a vibrator.
  if (Application::platform() != "Android") return;
  (void)milliseconds;
}

void ShowInterstitial(std::function<void()> done) { ADManager::Instance()->ShowInterstitial(std::move(done)); }

void OpenPanel(PanelType type) { UIPanelManager::Instance()->OpenPanel(type); }
void ClosePanel(PanelType type) { UIPanelManager::Instance()->ClosePanel(type); }

}  // namespace sl::BattleServices
