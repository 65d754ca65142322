/*
 * Keeps looked-up answers usable across frames by recording the chain of transforms above a
 * starting point and later comparing it with the live hierarchy. A match walks the live parents
 * beside the recorded links and fails at the first difference, so no component is searched for.
 * NearestCanvas::Find shows the full cycle: match, return the kept canvas, or else search and
 * record again.
 */
#include "platform/ui/UIStamps.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace sl {

void Ancestry::Record(const Transform* from) {
  links_.clear();
  for (const Transform* t = from; t; t = t->parent()) links_.push_back({t, ComponentStamp::Of(t->gameObject())});
  recorded_ = true;
}

bool Ancestry::Matches(const Transform* from) const {
  if (!recorded_) return false;
  std::size_t i = 0;
  // The bound is tested first because the live chain may have grown longer than the recorded one.
  for (const Transform* t = from; t; t = t->parent(), ++i)
    if (i == links_.size() || links_[i].transform != t || !(links_[i].stamp == ComponentStamp::Of(t->gameObject())))
      return false;
  // Fails when the live chain is now shorter, with recorded links left over.
  return i == links_.size();
}

void Placement::Record(const Transform* from, const std::vector<const Transform*>& checked) {
  links_.clear();
  const auto& roots = Scene::Current().Roots();
  const Transform* t = from;
  for (; t && std::find(checked.begin(), checked.end(), t) == checked.end(); t = t->parent()) {
    std::size_t index = t->parent() ? static_cast<std::size_t>(t->GetSiblingIndex())
                                    : static_cast<std::size_t>(std::find(roots.begin(), roots.end(), t->gameObject()) -
                                                               roots.begin());
    links_.push_back({t, ComponentStamp::Of(t->gameObject()), index});
  }
  end_ = t;
  recorded_ = true;
}

bool Placement::Matches(const Transform* from, const std::vector<GameObject*>& roots) const {
  if (!recorded_) return false;
  const Transform* t = from;
  for (const Link& l : links_) {
    if (l.transform != t || !(l.stamp == ComponentStamp::Of(t->gameObject()))) return false;
    if (const Transform* p = t->parent()) {
      const auto& siblings = p->children();
      // The sibling list may have shrunk since recording, so the index is checked before use.
      if (l.index >= siblings.size() || siblings[l.index] != t) return false;
    } else if (l.index >= roots.size() || roots[l.index] != t->gameObject()) {
      return false;
    }
    t = t->parent();
  }
  return t == end_;
}

void Placement::AppendChain(std::vector<const Transform*>& out) const {
  for (const Link& l : links_) out.push_back(l.transform);
}

std::vector<std::size_t> Placement::HierarchyKey() const {
  std::vector<std::size_t> key;
  // Links run from the leaf up, so indices 2, 0, 1 give the key 1, 0, 2.
  for (auto l = links_.rbegin(); l != links_.rend(); ++l) key.push_back(l->index);
  return key;
}

Canvas* NearestCanvas::Find(const Transform* from) {
  // A found canvas that is active and enabled cannot have been destroyed
  // since; any other answer is looked up again.
  if (ancestry_.Matches(from) && (!found_ || found_->isActiveAndEnabled())) return found_;
  found_ = nullptr;
  for (const Transform* t = from; t && !found_; t = t->parent()) found_ = t->gameObject()->GetComponent<Canvas>();
  // Records up to the root even when a canvas was found lower down.
  ancestry_.Record(from);
  return found_;
}

}  // namespace sl
