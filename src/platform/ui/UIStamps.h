// Cheap checks that let the UI keep what it looked up (the canvas above a
// widget, the components of an object) from one frame to the next instead
// of searching components with casts every time. Each check reads only a
// few pointers and counts, and fails on any change that could alter the
// answer; a failed check means looking it up again the usual way.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/GameObject.h"

namespace sl {

class Canvas;

// An object's component list at one moment. Components are only ever
// appended (each a new object with a new instance id) or removed, so the
// count together with the id of the last one changes with any change of
// the list, and tells a new object at a reused address from the old one.
struct ComponentStamp {
  std::size_t count = 0;
  int lastId = 0;

  static ComponentStamp Of(const GameObject* go) {
    const auto& list = go->Components();
    return {list.size(), list.empty() ? 0 : list.back()->GetInstanceID()};
  }
  bool operator==(const ComponentStamp&) const = default;
};

// The chain of objects from a transform up to the scene root, each with its
// component stamp. While it matches, a search of components up the
// hierarchy finds what it found when the chain was recorded (components
// destroyed since then are the caller's to rule out).
class Ancestry {
 public:
  // `from` may be none (recorded as the empty chain).
  void Record(const Transform* from);
  bool Matches(const Transform* from) const;
  void Forget() { recorded_ = false; }

 private:
  struct Link {
    const Transform* transform;
    ComponentStamp stamp;
  };
  std::vector<Link> links_;
  bool recorded_ = false;
};

// Where a transform sits: the chain from it up to the scene root, each
// object with its component stamp and its index among its parent's children
// (or among the scene's roots). While it matches, the objects above are the
// same ones, in the same places, with the same component lists: an
// Ancestry of the parent and the place the hierarchy order is sorted by.
class Placement {
 public:
  // Up to the root, or up to the first transform in `checked` when the
  // caller checks that one's placement before this one's.
  void Record(const Transform* from, const std::vector<const Transform*>& checked = {});
  // `roots`: the scene's root objects as they are now.
  bool Matches(const Transform* from, const std::vector<GameObject*>& roots) const;
  // The transforms recorded, from `from` up.
  void AppendChain(std::vector<const Transform*>& out) const;
  // The indices from the scene root down, of a placement recorded up to the
  // root: the hierarchy order as a sortable key.
  std::vector<std::size_t> HierarchyKey() const;

 private:
  struct Link {
    const Transform* transform;
    ComponentStamp stamp;
    std::size_t index;
  };
  std::vector<Link> links_;
  const Transform* end_ = nullptr;  // above the last link: none (the root) or a checked one
  bool recorded_ = false;
};

// The nearest canvas on an object or above it, as GameObject::GetComponent
// would find it, remembered between calls.
class NearestCanvas {
 public:
  Canvas* Find(const Transform* from);

 private:
  Canvas* found_ = nullptr;
  Ancestry ancestry_;
};

}  // namespace sl
