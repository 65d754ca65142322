/*
 * Turns each request into a core object holding an end value, a length and a pair of read and
 * write closures, registers it with TweenRunner and returns a handle on that same core. Transform
 * and anchor tweens go through a helper that guards the target, then, like the plain number ones,
 * through Start. The closures run later, from GoTo: the read once when the delay is over, the
 * write at each render. A closure that returns false makes the core kill itself without callbacks.
 */
#include "platform/tween/Tweens.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenRunner.h"

namespace sl {
namespace {

using tween_detail::SequenceCore;
using tween_detail::ValueTween;

template <typename T>
Tween Start(GameObject* owner, float seconds, T to, std::function<bool(T&)> read, std::function<bool(const T&)> write,
            std::shared_ptr<ValueTween<T>>* out) {
  auto core = std::make_shared<ValueTween<T>>();
  core->owner = owner;
  // Remembers that an owner was given, so an empty handle later means "destroyed" and not "never
  // had one".
  core->hasOwner = owner != nullptr;
  // A negative length becomes 0, which GoTo finishes on its first render.
  core->duration = seconds > 0 ? seconds : 0;
  core->end = to;
  core->read = std::move(read);
  core->write = std::move(write);
  // The runner skips a tween in the frame that added it, so settings made right after this call
  // are in place before its first advance.
  TweenRunner::Add(core);
  if (out) *out = core;
  return Tween(core);
}

}  // namespace

// Transform tweens ----------------------------------------------------------

template <typename Get, typename Set>
static Tween VectorTween(Transform* target, Vector3 to, float seconds, Get get, Set set) {
  if (!target) return Tween();
  // The closures hold a handle instead of the raw pointer, so they notice when the transform is
  // gone and end the tween.
  Handle<Transform> h(target);
  return Start<Vector3>(
      target->gameObject(), seconds, to,
      [h, get](Vector3& v) {
        if (!h) return false;
        v = get(*h.Get());
        return true;
      },
      [h, set](const Vector3& v) {
        if (!h) return false;
        set(*h.Get(), v);
        return true;
      },
      nullptr);
}

Tween Tweens::Scale(Transform* target, Vector3 to, float seconds) {
  return VectorTween(
      target, to, seconds, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween Tweens::Scale(Transform* target, float to, float seconds) { return Scale(target, Vector3{to, to, to}, seconds); }

Tween Tweens::Move(Transform* target, Vector3 to, float seconds) {
  return VectorTween(
      target, to, seconds, [](Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform* target, Vector3 to, float seconds) {
  return VectorTween(
      target, to, seconds, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

// Anchored position --------------------------------------------------------

static Tween AnchorAxis(RectTransform* target, int axis, float to, float seconds) {
  if (!target) return Tween();
  Handle<RectTransform> h(target);
  return Start<float>(
      target->gameObject(), seconds, to,
      [h, axis](float& v) {
        if (!h) return false;
        v = axis == 0 ? h->anchoredPosition.x : h->anchoredPosition.y;
        return true;
      },
      [h, axis](const float& v) {
        if (!h) return false;
        // Reads the current position at each write and replaces one coordinate, so an AnchorX and
        // an AnchorY tween can run on the same rectangle together.
        Vector2 p = h->anchoredPosition;
        (axis == 0 ? p.x : p.y) = v;
        h->SetAnchoredPosition(p);  // the layout places the rectangle from it
        return true;
      },
      nullptr);
}

Tween Tweens::AnchorX(RectTransform* target, float to, float seconds) { return AnchorAxis(target, 0, to, seconds); }
Tween Tweens::AnchorY(RectTransform* target, float to, float seconds) { return AnchorAxis(target, 1, to, seconds); }

// Plain numbers ---------------------------------------------------------------

Tween Tweens::Value(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds) {
  // These closures never report a lost target, so whatever `get` and `set` capture must stay valid
  // until the tween ends.
  return Start<float>(
      owner, seconds, to,
      [get = std::move(get)](float& v) {
        v = get ? get() : 0.0f;
        return true;
      },
      [set = std::move(set)](const float& v) {
        if (set) set(v);
        return true;
      },
      nullptr);
}

Tween Tweens::Counter(float from, float to, float seconds, std::function<void(float)> onValue, GameObject* owner) {
  std::shared_ptr<ValueTween<float>> core;
  Tween t = Start<float>(
      owner, seconds, to, nullptr,
      [onValue = std::move(onValue)](const float& v) {
        if (onValue) onValue(v);
        return true;
      },
      &core);
  // With no read closure, OnStart would kill the tween if `from` were still unset. From 10 to 20,
  // an eased fraction of 0.25 hands out 12.5.
  core->from = from;
  return t;
}

Sequence Tweens::NewSequence(GameObject* owner) {
  // An empty sequence has length 0 and would complete at its first advance, so fill it in the
  // frame that creates it.
  auto core = std::make_shared<SequenceCore>();
  core->owner = owner;
  core->hasOwner = owner != nullptr;
  TweenRunner::Add(core);
  return Sequence(core);
}

int Tweens::KillAll(GameObject* owner) { return TweenRunner::KillAll(owner); }
// Ends the tweens of the whole game object, including those started for its other components.
int Tweens::KillAll(Component* owner) { return owner ? TweenRunner::KillAll(owner->gameObject()) : 0; }
int Tweens::ActiveCount() { return static_cast<int>(TweenRunner::ActiveCount()); }

}  // namespace sl
