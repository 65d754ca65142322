/*
 * Simulates a particle effect: Play arms the emitter and its clock, Simulate ages, moves and emits
 * once per update, and Emit draws new particles from the system's own generator. Emitting and
 * being alive are tracked apart, so a one-shot effect stops emitting at its duration while its
 * last particles fly on. With nothing emitting and nothing in the air, the system goes dormant
 * until Play wakes it. Particles are placed in world space and do not follow the object once
 * emitted.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Awake() {
  // Seeded from the engine's generator once, at creation: a run replays
  // exactly from its seed, and a play costs the game no random numbers.
  if (!seeded_) {
    random_.seed(static_cast<std::uint32_t>(Random::Engine()()));
    seeded_ = true;
  }
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Does nothing until the last particles of the current play are gone. After Stop it starts
  // afresh, with any remaining particles still in the air.
  if (playing_) return;
  SetDormant(false);
  playing_ = emitting_ = true;
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // Simulate walks the bursts with one forward index, so a late entry placed first would hold back
  // the earlier ones.
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

// Ends emission only: particles in the air are still aged by Update until they expire.
void ParticleSystem::Stop() { playing_ = emitting_ = false; }

float ParticleSystem::Random01() {
  // 24 bits per draw, independent of the library's distributions.
  return static_cast<float>(random_() >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
  Transform* t = transform();
  Vector3 origin = t->position();
  Quaternion rot = t->rotation();
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vector3 dir;
    Vector3 offset;
    if (shape == EmitterShape::Cone) {
      // The square root spreads directions evenly over the cone's cross-section, because area
      // grows with the square of the distance from the axis. The offset shares `turn`, so a
      // particle starts on the side it flies towards.
      float a = angle * kDeg2Rad * std::sqrt(Random01()), turn = 2 * kPi * Random01();
      dir = {std::sin(a) * std::cos(turn), std::cos(a), std::sin(a) * std::sin(turn)};
      float r = radius * std::sqrt(Random01());
      offset = {r * std::cos(turn), 0, r * std::sin(turn)};
    } else {
      // Uniform on the sphere; the hemisphere keeps the upper half.
      float y = Random01() * 2 - 1, turn = 2 * kPi * Random01();
      if (shape == EmitterShape::Hemisphere) y = std::fabs(y);
      // Rounding could push the difference just below zero, where the root is not a number.
      float s = std::sqrt(std::max(0.0f, 1 - y * y));
      dir = {s * std::cos(turn), y, s * std::sin(turn)};
      offset = dir * (radius * Random01());
    }
    Particle p;
    p.position = origin + rot * offset;
    p.velocity = rot * dir * Draw(startSpeed);
    p.color = startColor;
    p.startSize = p.size = Draw(startSize);
    // The floor keeps the age / lifetime division in Simulate defined.
    p.lifetime = std::max(1e-3f, Draw(startLifetime));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Idle (a finished effect waiting in its pool): nothing to age or emit
  // until the next Play, so the frame loop may pass it over till then.
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    SetDormant(true);
    return;
  }
  if (dt < 0) dt = 0;
  // Age and move what is in the air first, so a new particle starts at its origin.
  for (Particle& p : particles_) p.age += dt;
  // Expired particles go before the loop below, so `life` stays under 1 there.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  for (Particle& p : particles_) {
    p.velocity.y -= gravity * 9.81f * dt;
    p.position += p.velocity * dt;
    float life = p.age / p.lifetime;
    // With startSize 2 and endSize 0.5, a particle halfway through its life has size 1.5.
    p.size = p.startSize * (1 + (endSize - 1) * life);
    p.color = startColor;
    if (fadeOut) p.color.a = startColor.a * (1 - life);
  }
  if (emitting_) {
    // `end` is on the cycle's clock. With duration 1, time_ 0.9 and dt 1.3 it is 2.2: the loop
    // finishes the cycle at 1, runs a whole one, then stops 0.2 into the next.
    float end = time_ + dt;
    // A long step may cross several cycles of a looping system.
    while (emitting_) {
      float cycleEnd = std::min(end, duration);
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleEnd) Emit(bursts[nextBurst_++].count);
      // The fraction carries over, so low rates still emit: 20 per second at 0.016 s adds 0.32 a
      // step, and the fourth step emits one and keeps 0.28.
      emitCarry_ += rateOverTime * (cycleEnd - time_);
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
      time_ = cycleEnd;
      if (end < duration) break;
      if (!looping) {
        emitting_ = false;
        break;
      }
      end -= duration;
      time_ = 0;
      nextBurst_ = 0;
      // With no duration, `end` would never shrink and the loop would not finish, so such a system
      // gets one pass per update.
      if (duration <= 0) break;
    }
  }
  // Dormancy follows at the next Simulate, which finds the system idle.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

namespace {
bool ReadMinMax(const TemplateFields& f, std::string_view key, MinMax& out) {
  if (!f.Has(key)) return false;
  std::vector<float> pair;
  float v = 0;
  const Json& j = f.Raw()[std::string(key)];
  if (j.is_number()) {
    f.Read(key, v);
    // A single number stands for a fixed value; a pair gives the range. On an error `out` keeps
    // its default.
    out = MinMax(v);
  } else if (f.Read(key, pair) && pair.size() == 2) {
    out = MinMax(pair[0], pair[1]);
  } else {
    f.Error(key, "expected a number or [min, max]");
    return false;
  }
  return true;
}
}  // namespace

void ParticleSystem::Deserialize(const TemplateFields& f) {
  Renderer::Deserialize(f);
  f.Read("duration", duration);
  f.Read("looping", looping);
  f.Read("playOnAwake", playOnAwake);
  ReadMinMax(f, "startLifetime", startLifetime);
  ReadMinMax(f, "startSpeed", startSpeed);
  ReadMinMax(f, "startSize", startSize);
  f.Read("startColor", startColor);
  f.Read("gravity", gravity);
  f.Read("maxParticles", maxParticles);
  f.Read("rateOverTime", rateOverTime);
  f.Read("radius", radius);
  f.Read("angle", angle);
  f.Read("endSize", endSize);
  f.Read("fadeOut", fadeOut);
  if (f.Has("mesh")) {
    std::string error;
    particleMesh = mesh::FromJson(f.Raw()["mesh"], error);
    if (!particleMesh) f.Error("mesh", error);
  }
  int seed = 0;
  if (f.Read("seed", seed)) {
    random_.seed(static_cast<std::uint32_t>(seed));
    // Stops Awake from reseeding, so a seed given in the template holds.
    seeded_ = true;
  }
  std::string shapeName;
  if (f.Read("shape", shapeName)) {
    if (shapeName == "Sphere") {
      shape = EmitterShape::Sphere;
    } else if (shapeName == "Hemisphere") {
      shape = EmitterShape::Hemisphere;
    } else if (shapeName == "Cone") {
      shape = EmitterShape::Cone;
    } else {
      f.Error("shape", "expected Sphere, Hemisphere or Cone");
    }
  }
  if (f.Has("bursts")) {
    const Json& list = f.Raw()["bursts"];
    bool ok = list.is_array();
    std::vector<Burst> read;
    for (std::size_t i = 0; ok && i < list.size(); ++i) {
      const Json& b = list[i];
      ok = b.is_object() && b.contains("count") && b["count"].is_number_integer() &&
           (!b.contains("time") || b["time"].is_number());
      // A burst without "time" fires at the start of the cycle.
      if (ok) read.push_back({b.value("time", 0.0f), b["count"].get<int>()});
    }
    if (ok) {
      bursts = std::move(read);
    } else {
      f.Error("bursts", "expected [{\"time\": seconds, \"count\": n}, ...]");
    }
  }
}

}  // namespace sl
