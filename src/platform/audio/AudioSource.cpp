/*
 * Tracks playback by the clock instead of asking the backend: the position is the real time since
 * startedAt_ multiplied by the absolute pitch. Pausing freezes that clock at pausedAt_, while
 * UnPause, SetPitch and SetTime shift startedAt_ to keep the position right. Changes are passed on
 * to the current backend, with the source's address as the key.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(AudioSource);

namespace {
std::unique_ptr<AudioBackend>& Backend() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
  return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return *Backend(); }
void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  // Null puts a new recording backend in place, so Current has an object to return.
  Backend() = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (playing_) AudioBackend::Current().SetVolume(this, EffectiveVolume());
}

void AudioSource::SetPitch(float p) {
  // After 4 s at pitch 1, a change to 2 sets startedAt_ to now - 2, and 2 s at double rate is
  // still position 4. A new pitch of 0 is left out because it would be a divisor.
  if (playing_ && std::fabs(p) > 0) {
    // Keep the position: only what is still to play runs at the new rate.
    double now = paused_ ? pausedAt_ : Time::realtimeSinceStartup();
    double played = (now - startedAt_) * std::fabs(pitch_);
    startedAt_ = now - played / std::fabs(p);
  }
  pitch_ = p;
  if (playing_) AudioBackend::Current().SetPitch(this, pitch_);
}

// Starts from the beginning even when already playing or paused; without a clip nothing changes.
void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  startedAt_ = Time::realtimeSinceStartup();
  AudioBackend::Current().Play(this, *clip, loop, EffectiveVolume(), pitch_);
}

void AudioSource::Stop() {
  // Makes repeated stops harmless: when OnDestroy follows OnDisable, the backend is told once.
  if (!playing_) return;
  playing_ = false;
  paused_ = false;
  AudioBackend::Current().Stop(this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  pausedAt_ = Time::realtimeSinceStartup();
  AudioBackend::Current().Pause(this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // The pause is cut out of the elapsed time: paused at 10 and resumed at 13, the start moves 3 s
  // later.
  startedAt_ += Time::realtimeSinceStartup() - pausedAt_;
  AudioBackend::Current().Pause(this, false);
}

// One-shots leave the playing state alone, so time and isPlaying don't reflect them.
void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioBackend::Current().PlayOneShot(this, *oneShot, EffectiveVolume() * volumeScale, pitch_);
}

float AudioSource::time() const {
  if (!playing_ || !clip) return 0;
  double now = paused_ ? pausedAt_ : Time::realtimeSinceStartup();
  double t = (now - startedAt_) * std::fabs(pitch_);
  float len = clip->length();
  if (len <= 0) return 0;
  // At 7 s into a 3 s clip, a looping source reports 1 and any other reports 3.
  return loop ? static_cast<float>(std::fmod(t, len)) : static_cast<float>(std::min<double>(t, len));
}

void AudioSource::SetTime(float seconds) {
  if (!playing_ || !clip) return;
  float t = std::clamp(seconds, 0.0f, clip->length());
  double now = paused_ ? pausedAt_ : Time::realtimeSinceStartup();
  // A pitch of 0 can't be a divisor, so 1 stands in. Seeking to 6 at pitch 2 sets the start 3 s
  // back.
  float rate = std::fabs(pitch_) > 0 ? std::fabs(pitch_) : 1.0f;
  startedAt_ = now - t / rate;
  AudioBackend::Current().Seek(this, t);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_ || !clip) return false;
  if (loop) return true;
  // playing_ stays true when a clip runs out, so the end is found by comparing elapsed time with
  // its length.
  double elapsed = (Time::realtimeSinceStartup() - startedAt_) * std::fabs(pitch_);
  return elapsed < clip->length();
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// Writes volume_ and pitch_ directly without telling the backend; a later Play hands them over.
void AudioSource::Deserialize(const TemplateFields& f) {
  f.Read("loop", loop);
  f.Read("playOnAwake", playOnAwake);
  f.Read("mute", mute);
  float v;
  if (f.Read("volume", v)) volume_ = std::clamp(v, 0.0f, 1.0f);
  if (f.Read("pitch", v)) pitch_ = v;
  std::string clipPath;
  if (f.Read("clip", clipPath) && !clipPath.empty()) clip = AudioClip::Load(clipPath);
}

}  // namespace sl
