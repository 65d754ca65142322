/*
 * Keeps the platform's vibrator between Init and Dispose and drops requests while there is none;
 * Cancel, unlike StartVibrate, ignores the profile setting.
 */
#include "services/VibrateTools.h"

#include "data/UserDataManager.h"

namespace sl {

void VibrateTools::Init() { vibrator = Vibrator::Service(); }

void VibrateTools::Dispose() { vibrator.reset(); }

void VibrateTools::StartVibrate(std::int64_t milliseconds) {
  if (vibrator && UserDataManager::Instance()->Vibrate() == 1) vibrator->Vibrate(milliseconds);
}

void VibrateTools::Cancel() {
  if (vibrator) vibrator->Cancel();
}

}  // namespace sl
