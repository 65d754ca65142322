// Sounds the browser build ships as IMA ADPCM (web/adpcm.py) read back as
// the PCM they were made from, give or take the format's small error.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& fixture) {
  std::ifstream in(test::FixturePath(fixture), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImaAdpcm, AStereoToneReadsAsItsPcmSourceWithTheSameLength) {
  auto pcm = AudioClip::FromWav("pcm", Bytes("audio/tone-pcm.wav"));
  std::string error;
  auto adpcm = AudioClip::FromWav("adpcm", Bytes("audio/tone-adpcm.wav"), &error);
  ASSERT_TRUE(pcm);
  ASSERT_TRUE(adpcm) << error;
  EXPECT_EQ(adpcm->channels, 2);
  EXPECT_EQ(adpcm->sampleRate, 22050);
  // The padded last block is cut where the sound ends.
  ASSERT_EQ(adpcm->samples.size(), pcm->samples.size());
  double signal = 0, noise = 0;
  for (std::size_t i = 0; i < pcm->samples.size(); ++i) {
    double s = pcm->samples[i], d = s - adpcm->samples[i];
    signal += s * s;
    noise += d * d;
  }
  EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 25.0) << "signal to noise in dB";
  // Each channel keeps its own tone: left and right are not swapped.
  EXPECT_EQ(adpcm->samples[0], pcm->samples[0]);
  EXPECT_EQ(adpcm->samples[1], pcm->samples[1]);
}

TEST(ImaAdpcm, ABrokenBlockLayoutIsRefusedWithItsReason) {
  std::vector<std::uint8_t> bytes = Bytes("audio/tone-adpcm.wav");
  ASSERT_GT(bytes.size(), 40u);
  bytes[32] = 7;  // block align 7: no whole header for two channels and groups
  bytes[33] = 0;
  std::string error;
  EXPECT_FALSE(AudioClip::FromWav("broken", bytes, &error));
  EXPECT_EQ(error, "a broken IMA ADPCM layout");
}

}  // namespace
}  // namespace sl
