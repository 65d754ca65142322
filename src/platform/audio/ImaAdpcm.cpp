/*
 * Expands IMA ADPCM blocks into interleaved 16-bit samples appended to the caller's vector. Each
 * block restarts the decoder state of its channels from its own header, so blocks do not depend on
 * each other. Channel then turns each 4-bit code into one sample, carrying its predictor and step
 * index to the next.
 */
#include "platform/audio/ImaAdpcm.h"

#include <algorithm>

namespace sl {
namespace {

// Indexed by the whole nibble; bit 8 is only the sign, so both halves match. Small codes shrink
// the step, large ones grow it.
constexpr int kIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kStep[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

struct Channel {
  int predictor = 0;
  int index = 0;
  // From predictor 0 and index 0 (step 7), nibble 7 adds 0 + 1 + 3 + 7 = 11 and moves the index to
  // 8; nibble 15 gives -11.
  std::int16_t Next(int nibble) {
    int step = kStep[index];
    int diff = step >> 3;
    if (nibble & 1) diff += step >> 2;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 4) diff += step;
    predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    // Keeps the next lookup inside the 89 entries of kStep.
    index = std::clamp(index + kIndex[nibble], 0, 88);
    return static_cast<std::int16_t>(predictor);
  }
};

}  // namespace

bool DecodeImaAdpcm(const std::uint8_t* data, std::size_t size, int channels, int blockAlign,
                    std::vector<std::int16_t>& out) {
  // Also rejects a block size of zero, with which the loop below would never advance.
  if (channels < 1 || channels > 2 || blockAlign < 4 * channels || (blockAlign - 4 * channels) % (4 * channels) != 0)
    return false;
  const std::size_t header = static_cast<std::size_t>(4 * channels);
  for (std::size_t at = 0; at + header <= size; at += static_cast<std::size_t>(blockAlign)) {
    // The last block may be cut short; a group that is not complete is left out.
    const std::size_t end = std::min(size, at + static_cast<std::size_t>(blockAlign));
    Channel ch[2];
    for (int c = 0; c < channels; ++c) {
      const std::uint8_t* h = data + at + 4 * c;
      ch[c].predictor = static_cast<std::int16_t>(h[0] | (h[1] << 8));
      ch[c].index = std::min<int>(h[2], 88);
      // The header's predictor is itself the first sample: a 36-byte mono block yields 1 + 64
      // samples.
      out.push_back(static_cast<std::int16_t>(ch[c].predictor));
    }
    // Then groups of four bytes per channel (eight samples each, low nibble
    // first), interleaved channel by channel.
    const std::size_t group = static_cast<std::size_t>(4 * channels);
    for (std::size_t p = at + header; p + group <= end; p += group) {
      std::int16_t decoded[2][8];
      for (int c = 0; c < channels; ++c)
        for (int k = 0; k < 4; ++k) {
          std::uint8_t b = data[p + 4 * static_cast<std::size_t>(c) + static_cast<std::size_t>(k)];
          decoded[c][2 * k] = ch[c].Next(b & 0x0f);
          decoded[c][2 * k + 1] = ch[c].Next(b >> 4);
        }
      for (int s = 0; s < 8; ++s)
        for (int c = 0; c < channels; ++c) out.push_back(decoded[c][s]);
    }
  }
  return true;
}

}  // namespace sl
