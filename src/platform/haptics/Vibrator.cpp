/*
 * Holds the process's one vibrator, a recording one until Install replaces it.
 */
#include "platform/haptics/Vibrator.h"

namespace sl {
namespace {
std::shared_ptr<Vibrator>& Installed() {
  static std::shared_ptr<Vibrator> vibrator = std::make_shared<RecordingVibrator>();
  return vibrator;
}
}  // namespace

std::shared_ptr<Vibrator> Vibrator::Service() { return Installed(); }
void Vibrator::Install(std::shared_ptr<Vibrator> vibrator) { Installed() = std::move(vibrator); }

std::shared_ptr<RecordingVibrator> RecordingVibrator::Active() {
  // The cast gives null for another kind of vibrator and for none installed.
  return std::dynamic_pointer_cast<RecordingVibrator>(Installed());
}

}  // namespace sl
