/*
 * Converts between RIFF WAVE bytes and interleaved 16-bit samples. Load locates a resource, reads
 * it and passes the bytes to FromWav, which first walks the chunks to collect the format and the
 * place of the sound data, and only then decodes. EncodeWav goes the other way and writes 16-bit
 * PCM whatever the clip was decoded from. A failure gives a null clip: FromWav explains it through
 * the error string and Load logs it.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>

#include "platform/audio/ImaAdpcm.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace sl {
namespace {
// Assembles little-endian bytes independently of the host's byte order. The top byte is widened to
// unsigned first, since as an int a value of 0x80 or more would be shifted into the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
constexpr int kPcm = 1, kImaAdpcm = 0x11;
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view name, const std::vector<std::uint8_t>& b,
                                              std::string* error) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    if (error) *error = why;
    return nullptr;
  };
  // The length test comes first so that the comparisons never read past a short buffer.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  int channels = 0, rate = 0, bits = 0, format = 0, blockAlign = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t frames = 0;  // the "fact" chunk's length of a compressed file
  std::size_t pos = 12;
  while (pos + 8 <= b.size()) {
    std::uint32_t size = U32(&b[pos + 4]);
    std::size_t body = pos + 8;
    // The loop condition ensures body is at most b.size(), so the subtraction cannot wrap. Adding
    // size to body instead could overflow where size_t has 32 bits.
    if (size > b.size() - body) return fail("a chunk runs past the end of the file");
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
      format = U16(&b[body]);
      if (format != kPcm && format != kImaAdpcm) return fail("only PCM and IMA ADPCM are supported");
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      blockAlign = U16(&b[body + 12]);
      bits = U16(&b[body + 14]);
    } else if (std::memcmp(&b[pos], "fact", 4) == 0 && size >= 4) {
      // Counted per channel: 1000 frames of stereo keep 2000 samples below. Zero, or a count
      // beyond what was decoded, leaves the length alone.
      frames = U32(&b[body]);
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // Only noted here and decoded after the loop, so the format chunk may come before or after
      // the data. The pointer refers into b, which must stay unchanged until then.
      data = &b[body];
      dataSize = size;
    }
    // Chunks start on even offsets: a body of 5 bytes is followed by one padding byte that its
    // size leaves out.
    pos = body + size + (size & 1);
  }
  if (format == kImaAdpcm) {
    if (channels < 1 || channels > 2 || rate <= 0 || bits != 4 || !data) return fail("missing or unsupported format");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->channels = channels;
    clip->sampleRate = rate;
    if (!DecodeImaAdpcm(data, dataSize, channels, blockAlign, clip->samples)) return fail("a broken IMA ADPCM layout");
    // The last block is padded: the fact chunk says where the sound ends.
    if (frames > 0 && frames * static_cast<std::size_t>(channels) < clip->samples.size())
      clip->samples.resize(frames * static_cast<std::size_t>(channels));
    return clip;
  }
  if (channels < 1 || channels > 2 || rate <= 0 || (bits != 8 && bits != 16) || !data)
    return fail("missing or unsupported format");
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->channels = channels;
  clip->sampleRate = rate;
  if (bits == 16) {
    // An odd last byte is dropped: 5 bytes give 2 samples.
    clip->samples.resize(dataSize / 2);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
      clip->samples[i] = static_cast<std::int16_t>(U16(data + 2 * i));
  } else {
    clip->samples.resize(dataSize);
    // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (std::size_t i = 0; i < dataSize; ++i) clip->samples[i] = static_cast<std::int16_t>((data[i] - 128) << 8);
  }
  return clip;
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
  std::vector<std::uint8_t> out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  const std::uint16_t ch = static_cast<std::uint16_t>(channels);
  const std::uint32_t rate = static_cast<std::uint32_t>(sampleRate);
  out.reserve(44 + dataSize);
  tag("RIFF");
  // The size leaves out the tag and the size field itself: 44 header bytes less 8 is 36.
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(ch);
  u32(rate);
  // Bytes per second: 22050 Hz mono gives 44100.
  u32(rate * ch * 2);
  u16(static_cast<std::uint16_t>(ch * 2));
  u16(16);
  tag("data");
  u32(dataSize);
  for (std::int16_t v : samples) u16(static_cast<std::uint16_t>(v));
  return out;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  auto file = Resources::Locate(resourcePath, {".wav"});
  if (!file) {
    Log::Error("the audio clip is missing: " + std::string(resourcePath));
    return nullptr;
  }
  auto bytes = Resources::ReadBytes(std::string(resourcePath) + ".wav");
  std::string error;
  auto clip = bytes ? FromWav(resourcePath, *bytes, &error) : nullptr;
  // FromWav sets a text for each of its failures, so an empty one means the bytes were never read.
  if (!clip) Log::Error(file->string() + ": " + (error.empty() ? "cannot be read" : error));
  return clip;
}

}  // namespace sl
