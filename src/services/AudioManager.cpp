/*
 * Drives three scene audio sources that Init looks up, one for music and two for effects. The
 * handles are tested before use, so a call does nothing when its source is absent.
 */
#include "services/AudioManager.h"

#include "app/Common.h"
#include "data/UserDataManager.h"

namespace sl {

void AudioManager::Init() {
  audioSource = Common::BGAudioSource();
  clipSource = Common::ClipAudioSource();
  soundSource = Common::AudioClipSource();
}

bool AudioManager::SoundOn() { return UserDataManager::Instance()->Sound() != 0; }

void AudioManager::Play(float pitch) {
  AudioSource* s = audioSource.Get();
  if (!s) return;
  s->loop = true;
  s->SetPitch(pitch);
  // Play would not continue from the paused position, so a paused source is resumed instead.
  if (s->isPaused())
    s->UnPause();
  else
    s->Play();
}

void AudioManager::Pause() {
  if (AudioSource* s = audioSource.Get()) s->Pause();
}

void AudioManager::Stop() {
  AudioSource* s = audioSource.Get();
  if (!s) return;
  s->Stop();
  s->SetPitch(1);
  s->SetVolume(1);
}

void AudioManager::ApplyMusicSetting() {
  if (UserDataManager::Instance()->Music() == 1) {
    // Music already playing is left alone, keeping its pitch and position.
    if (!IsAudioPlaying()) Play(1);
  } else {
    Stop();
  }
}

void AudioManager::ResumeMusic() {
  if (UserDataManager::Instance()->Music() == 1) Play(1);
}

void AudioManager::PlayAudio(const std::string& name) {
  if (!SoundOn()) return;
  auto it = clipDic.find(name);
  // A failed load is stored as null, so the file is not tried again for every effect.
  if (it == clipDic.end()) it = clipDic.emplace(name, AudioClip::Load("Audio/" + name)).first;
  const auto& clip = it->second;
  if (!clip) return;  // no such clip: the load said so once
  AudioSource* first = clipSource.Get();
  // The second source takes over while the first is busy. A third effect meanwhile also goes to
  // the second, on top of what it plays.
  AudioSource* source = first && first->isPlaying() ? soundSource.Get() : first;
  if (source) source->PlayOneShot(clip);
}

float AudioManager::PlayingTime() const {
  const AudioSource* s = audioSource.Get();
  return s ? s->time() : 0.0f;
}

void AudioManager::SetPlayingTime(float seconds) {
  if (AudioSource* s = audioSource.Get()) s->SetTime(seconds);
}

bool AudioManager::IsAudioPlaying() const {
  const AudioSource* s = audioSource.Get();
  return s && s->isPlaying();
}

}  // namespace sl
