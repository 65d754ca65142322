/*
 * Poses a rig by formula: each update advances a play counter and turns it, together with the
 * current state's motion, into offsets from a rest pose captured earlier. Poses start from that
 * rest pose and not from the previous frame, so rounding does not build up and skipped frames
 * leave no trace. Play and SetStates pick the state, and Update and Pose read it through a pointer
 * into the state list. Nothing is posed until a rest pose exists, so Awake captures it before
 * starting the default state.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(Animator);

const AnimatorState* Animator::Find(std::string_view name) const {
  // The first entry wins when two share a name. The pointer aims into states_ and is good only
  // until that list is replaced.
  for (const AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetStates(std::vector<AnimatorState> states) {
  states_ = std::move(states);
  // The old pointer aimed into the list just replaced, so it is looked up again by name.
  // normalizedTime_ stays, so a play at 0.5 goes on from its middle even if the new length
  // differs.
  state_ = Find(current_);
}

void Animator::SetRig(Transform* body, std::vector<Transform*> limbs) {
  body_ = body;
  limbs_.clear();
  for (Transform* l : limbs) limbs_.emplace_back(l);
  // Whatever pose the transforms have at this call becomes the rest pose.
  CaptureRest();
  CollectRenderers();
}

void Animator::CollectRenderers() {
  GameObject* go = gameObject();
  if (go && renderersFrom_.Unchanged(*go)) return;
  renderers_.clear();
  if (!go) return;
  for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) renderers_.emplace_back(r);
  // Taken after the search, so the next Unchanged compares against the subtree this list was built
  // from.
  renderersFrom_.Take(*go);
}

bool Animator::IsRigVisible() const {
  if (!Renderer::AnyVisible()) return false;
  // An animator without renderers counts as not visible, so both culling modes apply to it.
  for (const Handle<Renderer>& h : renderers_)
    if (const Renderer* r = h.Get(); r && r->isVisible()) return true;
  return false;
}

void Animator::CaptureRest() {
  rest_.clear();
  auto keep = [&](Transform* t) {
    // A missing transform still takes a slot: entry 0 must stay the body, and the limbs' odd and
    // even places decide which way they swing.
    if (t) rest_.push_back({t, t->localPosition(), t->localRotation()});
    else rest_.push_back({nullptr, {}, {}});
  };
  keep(body_.Get());
  for (auto& l : limbs_) keep(l.Get());
}

void Animator::Awake() {
  CaptureRest();
  // A state started before Awake is kept instead of the default.
  if (!defaultState.empty() && current_.empty()) Play(defaultState);
}

// Pooled units come back through here, with whatever was added under them
// or taken from them in the meantime.
void Animator::OnEnable() { CollectRenderers(); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  // Any layer but 0 is handled like an unknown state.
  const AnimatorState* s = layer == 0 ? Find(state) : nullptr;
  if (!s) {
    Log::Warning("Animator.Play: the state \"" + std::string(state) + "\" does not exist on " + name());
    return;
  }
  state_ = s;
  current_ = s->name;
  normalizedTime_ = normalizedTime;
  Pose();  // in every culling mode: a state change is rare and its start must show
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  info.name = current_;
  info.normalizedTime = normalizedTime_;
  if (const AnimatorState* s = state_) {
    info.length = s->length;
    info.loop = s->loop;
  }
  return info;
}

void Animator::Update() {
  const AnimatorState* s = state_;
  if (!s) return;
  // Visibility is last frame's drawing (the host draws after the updates),
  // so a rig coming into view is posed one frame late.
  bool visible = cullingMode == AnimatorCullingMode::AlwaysAnimate || IsRigVisible();
  if (!visible && cullingMode == AnimatorCullingMode::CullCompletely) return;
  // Dividing by the length turns seconds into plays: 0.5 s of a 2 s state adds 0.25. The lower
  // bound keeps a zero length from dividing by zero.
  normalizedTime_ += Time::deltaTime() * speed / std::max(1e-3f, s->length);
  if (visible) Pose();
}

void Animator::Pose() {
  const AnimatorState* s = state_;
  if (!s || rest_.empty()) return;
  // Where in the play we are: loops wrap, one-shots hold their last pose.
  float t = s->loop ? normalizedTime_ - std::floor(normalizedTime_) : Clamp01(normalizedTime_);
  // One sine wave per play. In a walk, t = 0.25 and t = 0.75 give 1 and -1: the same body height,
  // but opposite limb swings.
  float wave = std::sin(2 * kPi * t);
  Rest& body = rest_[0];
  if (Transform* b = body.t.Get()) {
    switch (s->motion) {
      case Motion::Walk:
        // Two steps per cycle: the body rises with each.
        b->SetLocalPosition(body.position + Vector3{0, 0.08f * s->amplitude * std::fabs(wave), 0});
        // Written although a walk does not turn the body, so that one following a fall stands
        // upright again.
        b->SetLocalRotation(body.rotation);
        break;
      case Motion::Fall: {
        float e = 1 - (1 - t) * (1 - t);  // falls fast, settles softly
        // At t = 0.5, e is 0.75: with amplitude 1 the body tilts by 63.75 of its 85 degrees and
        // has sunk 0.1125. The amplitude does not scale the sinking.
        b->SetLocalRotation(body.rotation * Quaternion::Euler(-85 * s->amplitude * e, 0, 0));
        b->SetLocalPosition(body.position + Vector3{0, -0.15f * e, 0});
        break;
      }
      case Motion::Idle:
        b->SetLocalPosition(body.position);
        b->SetLocalRotation(body.rotation);
        break;
    }
  }
  for (std::size_t i = 1; i < rest_.size(); ++i) {
    Transform* l = rest_[i].t.Get();
    if (!l) continue;
    float swing = 0;
    // Neighbouring limbs swing against each other, +35 and -35 degrees at the peak with amplitude
    // 1. Other motions leave the swing at 0, which returns limbs to rest.
    if (s->motion == Motion::Walk) swing = 35 * s->amplitude * wave * (i % 2 ? 1.0f : -1.0f);
    l->SetLocalRotation(rest_[i].rotation * Quaternion::Euler(swing, 0, 0));
  }
}

void Animator::Deserialize(const TemplateFields& f) {
  f.Read("speed", speed);
  f.Read("defaultState", defaultState);
  std::string culling;
  if (f.Read("cullingMode", culling)) {
    if (culling == "AlwaysAnimate") cullingMode = AnimatorCullingMode::AlwaysAnimate;
    else if (culling == "CullUpdateTransforms") cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    else if (culling == "CullCompletely") cullingMode = AnimatorCullingMode::CullCompletely;
    else f.Error("cullingMode", "expected \"AlwaysAnimate\", \"CullUpdateTransforms\" or \"CullCompletely\"");
  }
  if (f.Has("states")) {
    const Json& list = f.Raw()["states"];
    // Read into a separate list, so one bad entry leaves the present states untouched.
    std::vector<AnimatorState> read;
    bool ok = list.is_array();
    for (std::size_t i = 0; ok && i < list.size(); ++i) {
      const Json& j = list[i];
      ok = j.is_object() && j.contains("name") && j["name"].is_string();
      if (!ok) break;
      AnimatorState s;
      s.name = j["name"].get<std::string>();
      // The comma expression assigns only after the type check has passed, and then yields true.
      if (j.contains("length")) ok = ok && j["length"].is_number() && (s.length = j["length"].get<float>(), true);
      if (j.contains("loop")) ok = ok && j["loop"].is_boolean() && (s.loop = j["loop"].get<bool>(), true);
      if (j.contains("amplitude"))
        ok = ok && j["amplitude"].is_number() && (s.amplitude = j["amplitude"].get<float>(), true);
      std::string motion = j.value("motion", std::string("Idle"));
      if (motion == "Walk") s.motion = Motion::Walk;
      else if (motion == "Fall") s.motion = Motion::Fall;
      else if (motion != "Idle") ok = false;
      read.push_back(std::move(s));
    }
    if (ok) {
      SetStates(std::move(read));
    } else {
      f.Error("states", "expected [{\"name\", \"length\", \"loop\", \"motion\": Idle|Walk|Fall, \"amplitude\"}]");
    }
  }
  if (GameObject* b = f.ReadObject("body")) body_ = b->transform();
  if (f.Has("limbs")) {
    const Json& list = f.Raw()["limbs"];
    limbs_.clear();
    if (!list.is_array()) {
      f.Error("limbs", "expected a list of {\"ref\": path}");
    } else {
      for (const Json& ref : list)
        if (GameObject* go = f.ResolveReference(ref, "limbs")) limbs_.emplace_back(go->transform());
    }
  }
}

}  // namespace sl
