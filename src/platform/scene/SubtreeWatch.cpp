#include "platform/scene/SubtreeWatch.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

void SubtreeWatch::Take(const GameObject& root) {
  root_ = &root;
  stamp_ = root.subtreeStamp();
  orders_.clear();
  Keep(*root.transform());
}

void SubtreeWatch::Keep(const Transform& t) {
  const auto& kids = t.children();
  if (kids.size() > 1) {
    orders_.push_back(&t);
    orders_.insert(orders_.end(), kids.begin(), kids.end());
  }
  for (const Transform* k : kids) Keep(*k);
}

bool SubtreeWatch::Unchanged(const GameObject& root) const {
  if (&root != root_ || root.subtreeStamp() != stamp_) return false;
  // The same objects, each with its children as before: only their order
  // may have moved. (Only now are the kept transforms sure to be alive.)
  for (std::size_t i = 0; i < orders_.size();) {
    const auto& kids = orders_[i++]->children();
    if (kids.size() > orders_.size() - i || !std::equal(kids.begin(), kids.end(), orders_.begin() + static_cast<std::ptrdiff_t>(i)))
      return false;
    i += kids.size();
  }
  return true;
}

}  // namespace sl
