// Decoded sound: interleaved 16-bit samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class AudioClip {
 public:
  std::string name;
  int channels = 1;
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;

  float length() const {
    return channels > 0 && sampleRate > 0 ? static_cast<float>(samples.size()) / channels / sampleRate : 0.0f;
  }
  // Decodes a RIFF WAVE file (PCM 8/16-bit); none with `error` set otherwise.
  static std::shared_ptr<AudioClip> FromWav(std::string_view name, const std::vector<std::uint8_t>& bytes,
                                            std::string* error = nullptr);
  // The clip as a RIFF WAVE file (PCM 16-bit).
  std::vector<std::uint8_t> EncodeWav() const;
  // Loads "Audio/<name>.wav" from the resource folder; none with an error log.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
};

}  // namespace sl
