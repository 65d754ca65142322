// The phone's vibration motor as the browser offers it (navigator.vibrate).
// Browsers without the API, and desktops, get none.
#pragma once

#include <memory>

#include "platform/haptics/Vibrator.h"

namespace sl {

class BrowserVibrator : public Vibrator {
 public:
  // None when the browser has no vibration API.
  static std::shared_ptr<Vibrator> Open();

  void Vibrate(std::int64_t milliseconds) override;
  void Cancel() override;
};

}  // namespace sl
