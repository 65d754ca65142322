// Named animation states played procedurally. A state has a length, loops
// or holds its last pose, and a motion that poses the rig:
//   Walk  the body bobs and the limbs swing in turn (soldiers; tanks bob only)
//   Fall  the body tips over backwards and sinks, then lies still
//   Idle  the rig at rest
// Time runs in game time times `speed`; normalizedTime counts plays (1.5 =
// halfway through the second loop).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/core/Math.h"

namespace sl {

class Transform;

enum class Motion { Idle, Walk, Fall };

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds per play at speed 1
  bool loop = true;
  Motion motion = Motion::Idle;
  float amplitude = 1.0f;  // scales the motion's swing, bob or tilt
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
 public:
  float speed = 1.0f;
  std::vector<AnimatorState> states;
  std::string defaultState;

  // Starts `state` at `normalizedTime` (0: from its start). An unknown state
  // logs a warning and changes nothing. Only layer 0 exists.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  const std::string& GetCurrentState() const { return current_; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool HasState(std::string_view name) const { return Find(name) != nullptr; }

  // The rig: the body the motion moves as a whole, and the limbs it swings.
  Transform* body() const { return body_.Get(); }
  void SetRig(Transform* body, std::vector<Transform*> limbs);

  void Awake() override;
  void Update() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  struct Rest {
    Handle<Transform> t;
    Vector3 position;
    Quaternion rotation;
  };
  const AnimatorState* Find(std::string_view name) const;
  void CaptureRest();
  void Pose();

  std::string current_;
  float normalizedTime_ = 0;
  Handle<Transform> body_;
  std::vector<Handle<Transform>> limbs_;
  std::vector<Rest> rest_;  // body first, then limbs
};

}  // namespace sl
