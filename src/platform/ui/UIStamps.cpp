/*
 * Remembers a canvas search up the hierarchy and tells whether it still holds. Find returns the
 * kept canvas while the recorded chain of transforms and component stamps matches the live one;
 * otherwise it searches again and records the chain anew.
 */
#include "platform/ui/UIStamps.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace sl {

ComponentStamp ComponentStamp::Of(const GameObject* go) {
  const auto& list = go->Components();
  // An object without components gives count 0 and id 0.
  return {list.size(), list.empty() ? 0 : list.back()->GetInstanceID()};
}

void Ancestry::Record(const Transform* from) {
  links_.clear();
  for (const Transform* t = from; t; t = t->parent()) links_.push_back({t, ComponentStamp::Of(t->gameObject())});
  recorded_ = true;
}

bool Ancestry::Matches(const Transform* from) const {
  if (!recorded_) return false;
  std::size_t i = 0;
  for (const Transform* t = from; t; t = t->parent(), ++i)
    if (i == links_.size() || links_[i].transform != t || !(links_[i].stamp == ComponentStamp::Of(t->gameObject())))
      return false;
  // Catches a chain that became shorter, which the loop alone would accept.
  return i == links_.size();
}

Canvas* NearestCanvas::Find(const Transform* from) {
  // A found canvas that is active and enabled cannot have been destroyed
  // since; any other answer is looked up again.
  if (ancestry_.Matches(from) && (!found_ || found_->isActiveAndEnabled())) return found_;
  found_ = nullptr;
  for (const Transform* t = from; t && !found_; t = t->parent()) found_ = t->gameObject()->GetComponent<Canvas>();
  ancestry_.Record(from);
  return found_;
}

}  // namespace sl
