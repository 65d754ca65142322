// Building tweens. Each tween belongs to one owner object (the object whose
// transform it moves, or the one named): destroying the owner ends its
// tweens without callbacks, and KillAll ends them on request. Tweens run on
// game time, once per frame, after the per-frame callbacks.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace sl {

class Component;
class GameObject;
class Image;
class Transform;
class RectTransform;

class Tweens {
 public:
  // Local scale to `to` (a number scales all three axes alike).
  static Tween Scale(Transform* target, Vector3 to, float seconds);
  static Tween Scale(Transform* target, float to, float seconds);
  // World position / local position.
  static Tween Move(Transform* target, Vector3 to, float seconds);
  static Tween LocalMove(Transform* target, Vector3 to, float seconds);
  // One coordinate of the anchored position of a UI rectangle.
  static Tween AnchorX(RectTransform* target, float to, float seconds);
  static Tween AnchorY(RectTransform* target, float to, float seconds);
  // The fill amount of a filled image.
  static Tween Fill(Image* target, float to, float seconds);
  // Any float reached through a getter and a setter (a fill amount, a
  // volume); `owner` may be none for a value that belongs to no object.
  static Tween Value(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                     float seconds);
  // A number running from `from` to `to`, handed to `onValue` on every
  // advance; often used for its completion alone.
  static Tween Counter(float from, float to, float seconds, std::function<void(float)> onValue = nullptr,
                       GameObject* owner = nullptr);
  // An empty sequence; with an owner it ends when the owner is destroyed.
  static Sequence NewSequence(GameObject* owner = nullptr);

  // Kills every tween (and sequence) owned by the object; returns how many.
  static int KillAll(GameObject* owner);
  static int KillAll(Component* owner);
  // Tweens and sequences still waiting or playing.
  static int ActiveCount();
};

}  // namespace sl
