// Advances every live tween once per frame, in the engine's tween phase, by
// the frame's game time. A tween starts counting with the frame after the
// one that made it.
#pragma once

#include <cstddef>
#include <memory>

namespace sl {

class GameObject;

namespace tween_detail {
class TweenCore;
}

class TweenRunner {
 public:
  static void Add(std::shared_ptr<tween_detail::TweenCore> tween);
  // Advances every live tween by `deltaSeconds` (the frame hook calls this).
  static void Advance(float deltaSeconds);
  // Kills every tween owned by `owner`; returns how many.
  static int KillAll(const GameObject* owner);
  // Tweens waiting or playing, sequences counted once with their contents.
  static std::size_t ActiveCount();
  // Drops every tween without running callbacks (engine reset).
  static void Clear();
};

}  // namespace sl
