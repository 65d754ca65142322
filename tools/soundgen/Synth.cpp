/*
 * Mixes synthesised voices into one float buffer and turns the result into 16-bit samples. Each
 * voice converts its start and length from seconds to sample positions, shapes its signal with
 * Envelope::Gain and hands every sample to Add, which wraps or drops what falls outside. Voices
 * sum with what is already there, so Normalize belongs after the last voice and before ToPcm16,
 * which clamps whatever still exceeds full scale.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}  // namespace

float Envelope::Gain(float t, float length) const {
  if (t < 0 || t >= length) return 0;
  // An attack of zero goes straight to the decay branch, so it is no divisor; one decay time after
  // the peak the gain is exp(-1), about 0.37.
  float g = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  float left = length - t;
  if (left < release) g *= left / release;
  return g;
}

Buffer::Buffer(float seconds, bool wrap)
    : s_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f), wrap_(wrap) {}

void Buffer::Add(int index, float v) {
  const int n = static_cast<int>(s_.size());
  // The remainder of a negative index stays negative, so even a wrapping buffer drops writes
  // before its start.
  if (wrap_) index %= n;
  if (index >= 0 && index < n) s_[static_cast<std::size_t>(index)] += v;
}

void Buffer::Sweep(float start, float length, float f0, float f1, float amp, Envelope env) {
  const int first = static_cast<int>(std::lround(start * kRate));
  const int count = static_cast<int>(length * kRate);
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / kRate;
    // Equal times give equal pitch ratios: halfway from 1900 to 1150 Hz the tone is at about 1478
    // Hz, not 1525.
    float f = f0 * std::pow(f1 / f0, t / length);
    Add(first + i, amp * env.Gain(t, length) * std::sin(static_cast<float>(phase)));
    // The phase is summed step by step because the frequency changes; sin(2 pi f t) with a moving
    // f would give the wrong pitch.
    phase += kTwoPi * f / kRate;
    if (phase > kTwoPi) phase -= kTwoPi;
  }
}

void Buffer::Additive(float start, float length, float f, int count, float tilt, float amp, Envelope env, bool pluck) {
  const int first = static_cast<int>(std::lround(start * kRate));
  const int n = static_cast<int>(length * kRate);
  for (int k = 1; k <= count; ++k) {
    if (f * k > kRate * 0.45f) break;  // nothing above what the rate can hold
    Envelope e = env;
    if (pluck) e.decay = env.decay / k;
    float a = amp / std::pow(static_cast<float>(k), tilt);
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      Add(first + i, a * e.Gain(t, length) * std::sin(kTwoPi * f * k * t));
    }
  }
}

void Buffer::Fm(float start, float length, float f, float ratio, float index0, float index1, float amp, Envelope env) {
  const int first = static_cast<int>(std::lround(start * kRate));
  const int n = static_cast<int>(length * kRate);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float index = index0 + (index1 - index0) * (t / length);
    float mod = index * std::sin(kTwoPi * f * ratio * t);
    Add(first + i, amp * env.Gain(t, length) * std::sin(kTwoPi * f * t + mod));
  }
}

void Buffer::Noise(float start, float length, float cutoff0, float cutoff1, float highPass, float amp, Envelope env,
                   std::uint32_t seed) {
  const int first = static_cast<int>(std::lround(start * kRate));
  const int n = static_cast<int>(length * kRate);
  // Xorshift maps zero to zero for ever, so a zero seed is replaced.
  std::uint32_t x = seed ? seed : 0x9e3779b9u;
  float low = 0, highIn = 0, highOut = 0;
  const float hp = highPass > 0 ? std::exp(-kTwoPi * highPass / kRate) : 0;
  for (int i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    float white = static_cast<float>(x) / 2147483648.0f - 1.0f;
    float t = static_cast<float>(i) / kRate;
    float cutoff = cutoff0 * std::pow(cutoff1 / cutoff0, t / length);
    float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    low += a * (white - low);
    // Keeps the level the same whatever the cutoff (the filter's variance gain).
    float v = low / std::sqrt(a / (2.0f - a));
    if (highPass > 0) {
      highOut = hp * (highOut + v - highIn);
      highIn = v;
      v = highOut;
    }
    Add(first + i, amp * env.Gain(t, length) * v);
  }
}

void Buffer::Normalize(float peak) {
  float m = 0;
  for (float v : s_) m = std::max(m, std::fabs(v));
  // A silent buffer stays as it is instead of being divided by zero.
  if (m <= 0) return;
  for (float& v : s_) v *= peak / m;
}

std::vector<std::int16_t> Buffer::ToPcm16() const {
  std::vector<std::int16_t> out(s_.size());
  for (std::size_t i = 0; i < s_.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(std::lround(s_[i] * 32767.0f), -32768L, 32767L));
  return out;
}

// Twelve semitones double the frequency: note 81 gives 440 * 2 = 880 Hz.
float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

}  // namespace soundgen
