// Touch feedback through the device's vibrator, when it has one and the
// profile's vibration setting is on.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Singleton.h"
#include "platform/haptics/Vibrator.h"

namespace sl {

class VibrateTools : public Singleton<VibrateTools> {
 public:
  std::shared_ptr<Vibrator> vibrator;  // none on a device without one

  void Init() override;
  void Dispose() override;

  // Only when the profile's Vibrate setting is exactly 1.
  void StartVibrate(std::int64_t milliseconds);
  void Cancel();
};

}  // namespace sl
