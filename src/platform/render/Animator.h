// Named animation states played procedurally. A state has a length, loops
// or holds its last pose, and a motion that poses the rig:
//   Walk  the body bobs and the limbs swing in turn (soldiers; tanks bob only)
//   Fall  the body tips over backwards and sinks, then lies still
//   Idle  the rig at rest
// Time runs in game time times `speed`; normalizedTime counts plays (1.5 =
// halfway through the second loop).
// Nothing in the game reads the rig, so an animator can skip posing it
// while none of its renderers is on screen (see AnimatorCullingMode).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SubtreeWatch.h"
#include "platform/core/Math.h"

namespace sl {

class Renderer;
class Transform;

enum class Motion { Idle, Walk, Fall };

// What an animator does while no renderer under its object was drawn in the
// previous frame (Renderer::isVisible):
//   AlwaysAnimate         poses every frame all the same
//   CullUpdateTransforms  time and state run on; the rig is left as it is
//   CullCompletely        time stands still too
// A rig coming into view is posed one frame late: the frame drawn first
// still shows its old pose, the next update catches up. Play writes the new
// state's first pose in every mode (a unit back from the pool must not show
// its last life's fall).
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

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
  std::string defaultState;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  const std::vector<AnimatorState>& states() const { return states_; }
  // The current state keeps playing if the new list has one of its name.
  void SetStates(std::vector<AnimatorState> states);

  // Starts `state` at `normalizedTime` (0: from its start). An unknown state
  // logs a warning and changes nothing. Only layer 0 exists.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  const std::string& GetCurrentState() const { return current_; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool HasState(std::string_view name) const { return Find(name) != nullptr; }

  // The rig: the body the motion moves as a whole, and the limbs it swings.
  Transform* body() const { return body_.Get(); }
  void SetRig(Transform* body, std::vector<Transform*> limbs);

  // Whether a renderer under this object was drawn in the previous frame.
  // The renderers are those it had when this animator was last enabled (or
  // its rig set), so the check walks no hierarchy; they are looked for
  // again only if the subtree changed since.
  bool IsRigVisible() const;

  void Awake() override;
  void OnEnable() override;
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
  void CollectRenderers();
  void Pose();

  std::vector<AnimatorState> states_;
  std::string current_;
  // The entry of `current_` in states_, found again only by Play and
  // SetStates (none while the name is unknown).
  const AnimatorState* state_ = nullptr;
  float normalizedTime_ = 0;
  Handle<Transform> body_;
  std::vector<Handle<Transform>> limbs_;
  std::vector<Rest> rest_;  // body first, then limbs
  std::vector<Handle<Renderer>> renderers_;
  SubtreeWatch renderersFrom_;  // the subtree as renderers_ was found in it
};

}  // namespace sl
