// Small deterministic building blocks for synthesised sounds: a mono float
// buffer and the voices written into it.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;

// Attack then exponential decay, with a short linear fade at the very end
// so no voice stops with a click.
struct Envelope {
  float attack = 0.002f;   // seconds
  float decay = 0.1f;      // time constant, seconds
  float release = 0.008f;  // linear fade over the last seconds of the voice
  float Gain(float t, float length) const;
};

class Buffer {
 public:
  // `wrap`: writes past the end continue at the start (seamless loops).
  Buffer(float seconds, bool wrap = false);
  std::vector<float>& samples() { return s_; }
  const std::vector<float>& samples() const { return s_; }

  // A sine sweeping exponentially from f0 to f1 Hz over its length.
  void Sweep(float start, float length, float f0, float f1, float amp, Envelope env);
  // Harmonics 1..count of `f`, the k-th at 1/k^tilt and decaying k times faster
  // when `pluck` (a struck string), else all with the same envelope.
  void Additive(float start, float length, float f, int count, float tilt, float amp, Envelope env, bool pluck);
  // Two-operator FM: carrier f, modulator f * ratio, index falling from
  // index0 to index1 over the length (bells, brass).
  void Fm(float start, float length, float f, float ratio, float index0, float index1, float amp, Envelope env);
  // White noise through a one-pole low-pass sweeping from cutoff0 to cutoff1
  // Hz, then a one-pole high-pass at `highPass` Hz (0: none).
  void Noise(float start, float length, float cutoff0, float cutoff1, float highPass, float amp, Envelope env,
             std::uint32_t seed);

  // Scales so the loudest sample reaches `peak`.
  void Normalize(float peak);
  std::vector<std::int16_t> ToPcm16() const;

 private:
  void Add(int index, float v);
  std::vector<float> s_;
  bool wrap_;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi);

}  // namespace soundgen
