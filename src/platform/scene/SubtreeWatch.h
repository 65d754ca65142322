// Whether an object's subtree still holds the objects and components, in
// the same order, that it held when last taken. If so, a kept result of a
// search that includes inactive objects (a pooled unit's renderers) is
// still what the search would find.
#pragma once

#include <cstdint>

#include "platform/scene/GameObject.h"

namespace sl {

class SubtreeWatch {
 public:
  void Take(const GameObject& root) {
    root_ = &root;
    stamp_ = root.subtreeStamp();
  }
  // The stamp never repeats, so an object destroyed since cannot pass for
  // the one taken.
  bool Unchanged(const GameObject& root) const { return &root == root_ && root.subtreeStamp() == stamp_; }

 private:
  const GameObject* root_ = nullptr;
  std::uint64_t stamp_ = 0;
};

}  // namespace sl
