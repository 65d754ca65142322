// The silent audio backend of the headless host: it records what was
// asked of it so tests can assert which sounds played.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace sl {

class RecordingAudioBackend : public AudioBackend {
 public:
  struct Played {
    const void* source;
    std::string clip;
    bool oneShot;
    bool loop;
    float volume;
    float pitch;
  };

  void Play(const void* source, const AudioClip& clip, bool loop, float volume, float pitch) override;
  void PlayOneShot(const void* source, const AudioClip& clip, float volume, float pitch) override;
  void Stop(const void* source) override;
  void Pause(const void* source, bool paused) override;
  void SetVolume(const void*, float) override {}
  void SetPitch(const void*, float) override {}

  const std::vector<Played>& History() const { return history_; }
  int StopCount() const { return stops_; }
  void Clear() { history_.clear(); stops_ = 0; }
  // The backend in use when it is a recording one, else none.
  static RecordingAudioBackend* Active();

 private:
  std::vector<Played> history_;
  int stops_ = 0;
};

}  // namespace sl
