// An audio source: plays one clip (music, looping) or overlapping one-shots.
// What is played goes to the host's audio backend; the headless backend
// records it so tests can assert sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace sl {

class AudioClip;

// What the host plays sound through. The default backend is silent and
// keeps a record of every play.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const void* source, const AudioClip& clip, bool loop, float volume, float pitch) = 0;
  virtual void PlayOneShot(const void* source, const AudioClip& clip, float volume, float pitch) = 0;
  virtual void Stop(const void* source) = 0;
  virtual void Pause(const void* source, bool paused) = 0;
  virtual void SetVolume(const void* source, float volume) = 0;
  virtual void SetPitch(const void* source, float pitch) = 0;
  // Moves the playback of `source` to `seconds` into its clip.
  virtual void Seek(const void* source, float seconds) { (void)source, (void)seconds; }
  static AudioBackend& Current();
  static void Install(std::unique_ptr<AudioBackend> backend);
};

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;
  // Playing but paused: UnPause carries on from where it stopped.
  bool isPaused() const { return playing_ && paused_; }
  // Seconds into the clip being played (game clock unaffected: real time).
  float time() const;
  // Moves the playback to `seconds` into the clip (clamped to it).
  void SetTime(float seconds);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  float EffectiveVolume() const { return mute ? 0.0f : volume_; }
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;   // real time the current play started
  double pausedAt_ = 0;
};

}  // namespace sl
