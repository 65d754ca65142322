/*
 * Plays the game's clips through SDL_mixer. Open brings up the device and reads back its real
 * format, and ChunkFor converts a clip to that format the first time it is played, then serves it
 * from a cache. Play ties a source to a channel in sourceChannels_, and Stop, Pause and SetVolume
 * look the source up there. One-shots are not recorded, so those calls cannot reach them.
 */
#include "platform/host/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace sl {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device, the game runs silent: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("no audio device, the game runs silent: ") + Mix_GetError());
    // Undoes the successful SDL_InitSubSystem, since no object will exist whose destructor could
    // do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may open with another rate, format or channel count than requested, so conversions
  // use the values read back here.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Mix_AllocateChannels(kTotalChannels);
  // The first channels belong to sources that play clips; one-shots use the rest.
  Mix_ReserveChannels(kReservedChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(freq, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops before the chunks are freed, because a playing channel still reads from its
  // chunk. The device closes after that.
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a chunk that stays owned by chunks_, so callers must not free it. The cache key is the
// clip's address, not its name. A failed conversion is not cached and is tried again at the next
// play.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
  // Convert our 16-bit samples to the device's format once per clip.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    Log::Error("cannot convert the clip " + clip.name + ": " + SDL_GetError());
    return nullptr;
  }
  std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
  cvt.len = static_cast<int>(bytes);
  // The conversion runs in place and may grow the data, so the buffer is sized for its largest
  // stage: 1000 bytes with a len_mult of 4 need 4000.
  cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))));
  std::memcpy(cvt.buf, clip.samples.data(), bytes);
  if (cvt.needed) SDL_ConvertAudio(&cvt);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.len_cvt));
  if (!chunk) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the converted buffer too
  chunks_[&clip] = chunk;
  return chunk;
}

// Hands out channels 0 to 3 to the first four sources that play. A fifth gets -1, which lets
// SDL_mixer pick a free unreserved channel.
int SdlAudioBackend::ChannelFor(const void* source) {
  if (auto it = sourceChannels_.find(source); it != sourceChannels_.end()) return it->second;
  int ch = nextReserved_ < kReservedChannels ? nextReserved_++ : -1;
  sourceChannels_[source] = ch;
  return ch;
}

namespace {
// Scales 0..1 to SDL_mixer's 0..128 and drops the fraction: 0.5 gives 64, and 1.5 is clamped to
// 128.
int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}  // namespace

void SdlAudioBackend::Play(const void* source, const AudioClip& clip, bool loop, float volume, float) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int ch = ChannelFor(source);
  ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
  if (ch >= 0) {
    Mix_Volume(ch, ToMixVolume(volume));
    // Replaces a -1 with the channel SDL_mixer actually picked, so later calls can find the sound.
    sourceChannels_[source] = ch;
  }
}

void SdlAudioBackend::PlayOneShot(const void*, const AudioClip& clip, float volume, float) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  // With 4 of the 24 channels reserved, up to 20 sounds fit here. When none is free the call
  // returns -1 and the one-shot is dropped.
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

void SdlAudioBackend::Stop(const void* source) {
  auto it = sourceChannels_.find(source);
  // The check for a negative channel matters: SDL_mixer takes -1 to mean all channels, so without
  // it one source would silence everything. Pause and SetVolume guard against the same thing.
  if (it != sourceChannels_.end() && it->second >= 0) Mix_HaltChannel(it->second);
}

void SdlAudioBackend::Pause(const void* source, bool paused) {
  auto it = sourceChannels_.find(source);
  if (it == sourceChannels_.end() || it->second < 0) return;
  if (paused)
    Mix_Pause(it->second);
  else
    Mix_Resume(it->second);
}

void SdlAudioBackend::SetVolume(const void* source, float volume) {
  auto it = sourceChannels_.find(source);
  if (it != sourceChannels_.end() && it->second >= 0) Mix_Volume(it->second, ToMixVolume(volume));
}

// SDL_mixer plays at the recorded pitch; the game only uses pitch 1.
void SdlAudioBackend::SetPitch(const void*, float) {}

}  // namespace sl
