// The game's sound: the looping background music and the short effects,
// each effect named by a string and loaded once from "Audio/<name>".
// Effects obey the profile's sound setting; the music obeys the profile's
// music setting at start-up and wherever a screen gives back what it paused.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"

namespace sl {

class AudioManager : public Singleton<AudioManager> {
 public:
  Handle<AudioSource> audioSource;  // the music ("Game/Audio/BGMSource")
  Handle<AudioSource> clipSource;   // first effects source
  Handle<AudioSource> soundSource;  // second effects source
  std::map<std::string, std::shared_ptr<const AudioClip>> clipDic;

  void Init() override;
  void Dispose() override {}

  // Music: looped at `pitch`; a paused music carries on where it stopped.
  void Play(float pitch);
  void Pause();
  // Stops the music and puts its pitch and volume back to 1.
  void Stop();
  // Start-up: the scene starts the music by itself; it keeps playing only
  // when the profile's music setting is on (1), else it stops.
  void ApplyMusicSetting();
  // A screen that paused the music gives it back: looped at pitch 1, and
  // only when the profile's music setting is on (1); off, it stays silent.
  void ResumeMusic();
  // The effect called `name`, once, on top of whatever is playing.
  void PlayAudio(const std::string& name);

  float PlayingTime() const;
  void SetPlayingTime(float seconds);
  bool IsAudioPlaying() const;

 private:
  static bool SoundOn();
};

}  // namespace sl
