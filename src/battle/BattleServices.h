// The battle's calls into the services it does not own: sound, vibration,
// full-screen advertisements and panels. Kept in one place so that each
// service is wired in one line.
#pragma once

#include <functional>
#include <string>

#include "ui/PanelType.h"

namespace sl::BattleServices {

// A sound effect by name ("Shot", "Buidling_Up", "Soldier_Die", ...).
void PlayAudio(const std::string& name);
// Pauses the background music.
void PauseAudio();
// A short buzz, on a device with a vibrator and the setting on.
void Vibrate(long long milliseconds);
// Shows a full-screen advertisement if one is due; `done` runs exactly once,
// at once when nothing is shown.
void ShowInterstitial(std::function<void()> done);
void OpenPanel(PanelType type);
void ClosePanel(PanelType type);

}  // namespace sl::BattleServices
