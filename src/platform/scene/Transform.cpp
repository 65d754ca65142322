/*
 * World poses are computed lazily from local ones. A setter raises the version and marks the
 * subtree dirty; the next read goes through Refresh to Recheck, which brings the parent up to date
 * first and rebuilds only if the version or the parent's stamp differs. Reparenting edits the
 * child lists and collider counts, then restores the world pose if asked. Rectangle transforms sit
 * on top: ApplyLayout turns anchors into local positions from parent to child, and
 * LocalPositionChanged turns a directly set position back into an anchored one.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace sl {

namespace {
const Matrix4x4 kIdentity = Matrix4x4::Identity();

// One counter serves all transforms, so a new parent can never show the stamp of the old one. It
// starts at 1, which leaves 0 to mean "never built" in stamp_ and "no parent" in
// cachedParentStamp_.
std::uint64_t NextStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}
}  // namespace

void Transform::Recheck() const {
  dirty_ = false;
  std::uint64_t parentStamp = 0;
  if (parent_) {
    parent_->Refresh();
    parentStamp = parent_->stamp_;
  }
  // Dirty means only that something may have changed. If nothing did, the stamp stands and
  // children need no rebuild.
  if (stamp_ != 0 && cachedVersion_ == version_ && cachedParentStamp_ == parentStamp) return;
  const bool frameIsLocal = !parent_ || parent_->worldIsIdentity_;
  if (stamp_ != 0 && !turned_ && cachedParentStamp_ == parentStamp && frameIsLocal) {
    // Moved only, in a frame that is its own: the rotation columns stand.
    world_.m[3] = {localPosition_.x, localPosition_.y, localPosition_.z, 1};
    NoteIdentity();
    cachedVersion_ = version_;
    // Even a plain move takes a new stamp, since children and the cached inverse compare against
    // it.
    stamp_ = NextStamp();
    return;
  }
  turned_ = false;
  // Any scale change here or above ends in a full rebuild, so this is the one place where the kept
  // scale has to be dropped.
  lossyScaleKept_ = false;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_ && !parent_->worldIsIdentity_) {
    world_ = parent_->world_ * local;
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
  } else if (parent_) {
    // Under an identity frame (the battlefield's roots sit at the origin)
    // the products are the local values themselves.
    world_ = local;
    worldRotation_ = localRotation_.Normalized();
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  NoteIdentity();
  cachedVersion_ = version_;
  cachedParentStamp_ = parentStamp;
  stamp_ = NextStamp();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  Refresh();
  // The inverse is computed on demand, at most once per rebuilt pose.
  if (inverseStamp_ != stamp_) {
    worldInverse_ = world_.Inverse();
    inverseStamp_ = stamp_;
  }
  return worldInverse_;
}

// Under an identity frame the world values are the local ones: no inverse.
void Transform::NoteIdentity() const {
  // The comparison is exact and includes the translation: a parent only 0.001 off the origin does
  // not count, so the shortcuts that skip its matrix give the true result.
  worldIsIdentity_ = world_.m == kIdentity.m && worldRotation_ == Quaternion::Identity();
}

bool Transform::InIdentityFrame() const {
  if (!parent_) return true;
  // worldIsIdentity_ is part of the cached pose, so the parent must be refreshed before it is
  // read.
  parent_->Refresh();
  return parent_->worldIsIdentity_;
}

// Under an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as local
// (2, 0, 0).
void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(InIdentityFrame() ? p : parent_->InverseTransformPoint(p));
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(InIdentityFrame() ? q : parent_->rotation().Inverse() * q);
}

// Multiplies the local scales up the chain axis by axis, ignoring rotation: 2 under a parent of 3
// gives 6.
void Transform::KeepLossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  lossyScale_ = s;
  lossyScaleKept_ = true;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  if (dir.SqrLength() < kEpsilon) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::MarkDirty() {
  // Stopping here relies on everything below a dirty transform being dirty already. Recheck keeps
  // that true by cleaning the ancestors along with the transform it is called on.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

// Walks up from parent_, so it must run before the old parent is cleared and after the new one is
// set. Moving a subtree with 3 colliders takes 3 from each old ancestor and adds 3 to each new
// one.
void Transform::CarryColliderCount(int sign) {
  if (collidersBelow_ == 0) return;
  for (Transform* p = parent_; p; p = p->parent_) p->collidersBelow_ += sign * collidersBelow_;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  CarryColliderCount(-1);
  parent_->gameObject()->MarkSubtreeChanged();
  parent_ = nullptr;
  MarkDirty();
  gameObject()->RefreshChainActive();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: a transform cannot become a child of its own descendant.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;
  bool wasActive = gameObject()->activeInHierarchy();
  // The world pose must be read before detaching, while the old parent still defines it.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  CarryColliderCount(+1);
  MarkDirty();
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->gameObject()->MarkSubtreeChanged();
  }
  gameObject()->RefreshChainActive();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 2 becomes local 3. On an axis where the parent scale
    // is near zero the world value is kept instead of dividing.
    auto div = [](float a, float b) { return std::fabs(b) > kEpsilon ? a / b : a; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  Touch();
  bool nowActive = gameObject()->activeInHierarchy();
  if (wasActive != nowActive) gameObject()->OnHierarchyActiveChanged(nowActive);
  // If the world pose was kept, SetPosition has already rewritten the anchored position for the
  // new parent, so this pass leaves the rectangle in place. Otherwise the old anchored position is
  // applied inside the new parent.
  if (auto* rt = AsRect()) rt->ApplyLayout();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const auto before = std::find(s.begin(), s.end(), this) - s.begin();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C.
  // SetAsLastSibling passes 3 here, which is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  if (index != before) parent_->gameObject()->MarkSubtreeChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// Takes one path part per round and looks only at direct children; among equal names the first
// sibling wins. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

std::string Transform::Path() const {
  std::string p = gameObject()->name();
  for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
  return p;
}

// RectTransform ---------------------------------------------------------------

Vector2 RectTransform::ParentSize() const {
  if (hasRootSize_) return rootSize_;
  if (auto* p = (parent() ? parent()->AsRect() : nullptr)) {
    Rect r = p->rect();
    return {r.width, r.height};
  }
  return {0, 0};
}

Rect RectTransform::rect() const {
  Vector2 ps = ParentSize();
  float w = ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  if (hasRootSize_) {
    w = rootSize_.x;
    h = rootSize_.y;
  }
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot);
}

// Inverse of offsetMin and offsetMax for the current pivot: offsets -40 and 60 with pivot 0.5 give
// size 100 and anchored position 10.
void RectTransform::SetOffsets(Vector2 omin, Vector2 omax) {
  sizeDelta = omax - omin;
  anchoredPosition = omin + Vector2::Scale(sizeDelta, pivot);
  ApplyLayout();
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
  ApplyLayout();
}

Vector2 RectTransform::AnchorReference() const {
  auto* p = (parent() ? parent()->AsRect() : nullptr);
  if (!p) return {0, 0};
  Rect pr = p->rect();
  // The anchor reference point, interpolated by the pivot between the two
  // anchors, in the parent's local space.
  Vector2 aMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  // For a parent from -400 to 400 and anchors 0.25 and 0.75, the anchors lie at -200 and 200, and
  // a pivot of 0.5 puts the reference at 0.
  Vector2 aMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

void RectTransform::LocalPositionChanged() {
  // A move made by ApplyLayout comes from anchoredPosition, and writing it back could shift the
  // value by rounding. A root rectangle is not placed by anchors.
  if (applyingLayout_ || hasRootSize_) return;
  Vector3 lp = localPosition();
  Vector2 ref = AnchorReference();
  anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::ApplyLayout() {
  if (!hasRootSize_ && (parent() ? parent()->AsRect() : nullptr)) {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    Vector3 want{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, lp.z};
    // Skipping an unchanged position keeps the cached poses of the whole subtree clean.
    if (!(want == lp)) {
      applyingLayout_ = true;
      SetLocalPosition(want);
      applyingLayout_ = false;
    }
  }
  // Runs even if this rectangle did not move, because its size may have changed and the children's
  // anchors depend on it. The descent stops at a child that is not a rectangle.
  for (Transform* c : children())
    if (auto* rc = c->AsRect()) rc->ApplyLayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Matrix4x4 m = localToWorldMatrix();
  return {m.MultiplyPoint3x4({r.x, r.y, 0}), m.MultiplyPoint3x4({r.x, r.yMax(), 0}),
          m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.y, 0})};
}

}  // namespace sl
