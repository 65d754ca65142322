// Whether an object's subtree still holds the objects and components, in
// the same order, that it held when last taken. If so, a kept result of a
// search that includes inactive objects (a pooled unit's renderers) is
// still what the search would find.
// The object's stamp catches every change but a reorder of siblings, which
// the kept child orders of the objects with two or more children catch.
#pragma once

#include <cstdint>
#include <vector>

namespace sl {

class GameObject;
class Transform;

class SubtreeWatch {
 public:
  void Take(const GameObject& root);
  bool Unchanged(const GameObject& root) const;

 private:
  void Keep(const Transform& t);

  const GameObject* root_ = nullptr;
  std::uint64_t stamp_ = 0;
  // Per object with two or more children: its transform, then its children.
  std::vector<const Transform*> orders_;
};

}  // namespace sl
