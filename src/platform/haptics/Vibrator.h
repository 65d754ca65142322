// The device's vibration motor. The host installs what it has: headless a
// recording vibrator (tests read its pulses), the window host none on a
// desktop and the browser's own where the browser offers one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace sl {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate(std::int64_t milliseconds) = 0;
  virtual void Cancel() = 0;

  // The device's vibrator; none when the device has none.
  static std::shared_ptr<Vibrator> Service();
  // Replaces it; none means the device has no vibrator.
  static void Install(std::shared_ptr<Vibrator> vibrator);
};

// Keeps a record of what was asked of it and vibrates nothing.
class RecordingVibrator : public Vibrator {
 public:
  void Vibrate(std::int64_t milliseconds) override { pulses_.push_back(milliseconds); }
  void Cancel() override { ++cancels_; }

  const std::vector<std::int64_t>& Pulses() const { return pulses_; }
  int Cancels() const { return cancels_; }
  void Clear() {
    pulses_.clear();
    cancels_ = 0;
  }
  // The installed vibrator when it is a recording one, else none.
  static std::shared_ptr<RecordingVibrator> Active();

 private:
  std::vector<std::int64_t> pulses_;
  int cancels_ = 0;
};

}  // namespace sl
