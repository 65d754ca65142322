/*
 * Appends each play request to one history in call order and counts stops, producing no sound;
 * pause, volume and pitch changes leave no trace.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace sl {

void RecordingAudioBackend::Play(const void* source, const AudioClip& clip, bool loop, float volume, float pitch) {
  history_.push_back({source, clip.name, false, loop, volume, pitch});
}

void RecordingAudioBackend::PlayOneShot(const void* source, const AudioClip& clip, float volume, float pitch) {
  // A one-shot has no loop setting, so false is recorded for it.
  history_.push_back({source, clip.name, true, false, volume, pitch});
}

void RecordingAudioBackend::Stop(const void*) { ++stops_; }
void RecordingAudioBackend::Pause(const void*, bool) {}

RecordingAudioBackend* RecordingAudioBackend::Active() {
  return dynamic_cast<RecordingAudioBackend*>(&AudioBackend::Current());
}

}  // namespace sl
