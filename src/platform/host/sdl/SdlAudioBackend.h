// Sound output through SDL_mixer: each audio source gets its own channel for
// its clip; one-shots take any free channel so they overlap.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"

struct Mix_Chunk;

namespace sl {

class SdlAudioBackend : public AudioBackend {
 public:
  // None (with one log line) when no audio device can be opened.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;

  void Play(const void* source, const AudioClip& clip, bool loop, float volume, float pitch) override;
  void PlayOneShot(const void* source, const AudioClip& clip, float volume, float pitch) override;
  void Stop(const void* source) override;
  void Pause(const void* source, bool paused) override;
  void SetVolume(const void* source, float volume) override;
  void SetPitch(const void* source, float pitch) override;

 private:
  SdlAudioBackend(int frequency, unsigned short format, int channels);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelFor(const void* source);

  int frequency_;
  unsigned short format_;
  int channels_;
  std::map<const AudioClip*, Mix_Chunk*> chunks_;
  std::map<const void*, int> sourceChannels_;
  int nextReserved_ = 0;
  static constexpr int kReservedChannels = 4;
  static constexpr int kTotalChannels = 24;
};

}  // namespace sl
