// A particle emitter simulated in game time. One play runs `duration`
// seconds (again and again when looping), emitting `rateOverTime` particles
// a second plus its bursts; each particle gets a start colour, lifetime,
// speed and size, then falls by `gravity` (x 9.81) and shrinks towards
// `endSize` of its start size. The simulation is deterministic: its random
// stream is seeded once from the engine generator (or the template's "seed").
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace sl {

// A value drawn between two bounds (equal bounds: a constant).
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}
  MinMax(float lo, float hi) : min(lo), max(hi) {}
};

enum class EmitterShape { Sphere, Hemisphere, Cone };

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;
    int count = 0;
  };
  struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;
    Color color;
    float startSize = 1, size = 1;
    float age = 0, lifetime = 1;
  };

  // Main settings.
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = false;
  MinMax startLifetime{1.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  Color startColor = Color::White();
  float gravity = 0;
  int maxParticles = 200;
  // Emission.
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  // Shape: where particles start and which way they fly (the object's +y).
  EmitterShape shape = EmitterShape::Sphere;
  float radius = 0.5f;
  float angle = 25.0f;  // cone half-angle, degrees
  // Over the lifetime.
  float endSize = 1.0f;  // size multiplier at death
  bool fadeOut = true;   // alpha falls to 0 at death
  // What each particle looks like, scaled by its size; none: a camera-facing quad.
  std::shared_ptr<const Mesh> particleMesh;

  void Play();
  // Stops emitting; the particles in the air live out their lives.
  void Stop();
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }  // seconds into the current cycle
  // Advances the simulation by `dt` seconds (Update does it with the frame time).
  void Simulate(float dt);
  void SetSeed(std::uint32_t seed) { random_.seed(seed); }

  void Awake() override;
  void Update() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  void Emit(int count);
  float Random01();
  float Draw(const MinMax& v) { return v.min + (v.max - v.min) * Random01(); }

  std::vector<Particle> particles_;
  std::mt19937 random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  std::size_t nextBurst_ = 0;
};

}  // namespace sl
