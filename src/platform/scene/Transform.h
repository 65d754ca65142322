// Position, rotation and scale of a scene object, and its place in the
// hierarchy (parent and ordered children).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace sl {

class RectTransform;

class Transform : public Component {
 public:
  // Local pose -------------------------------------------------------------
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
    LocalPositionChanged();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    turned_ = true;
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    turned_ = true;
    Touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // World pose ------------------------------------------------------------
  Vector3 position() const {
    Refresh();
    return {world_.m[3][0], world_.m[3][1], world_.m[3][2]};
  }
  void SetPosition(Vector3 p);
  Quaternion rotation() const {
    Refresh();
    return worldRotation_;
  }
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale, ignoring skew.
  Vector3 lossyScale() const {
    Refresh();
    if (!lossyScaleKept_) KeepLossyScale();
    return lossyScale_;
  }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  void SetForward(Vector3 dir) { SetRotation(Quaternion::LookRotation(dir)); }
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  // Hierarchy --------------------------------------------------------------
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;
  // A descendant by "A/B/C" relative to this transform (none if missing).
  Transform* Find(std::string_view path) const;
  // "Root/Child/..." from the scene root.
  std::string Path() const;

  // This transform as a rectangle transform, or none (a cheap test: layout
  // and hit tests ask it at every level of the hierarchy).
  RectTransform* AsRect();
  const RectTransform* AsRect() const;
  // Changes whenever the world pose may have changed (this transform's or an
  // ancestor's move, a new parent); reading it brings the cached pose up to date.
  std::uint64_t worldStamp() const {
    Refresh();
    return stamp_;
  }

 protected:
  void Touch() {
    ++version_;
    if (!dirty_) MarkDirty();
  }
  // A rectangle transform keeps its anchored position in step with moves
  // made through the position setters.
  virtual void LocalPositionChanged() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class PhysicsScene;
  friend class RectTransform;
  void DetachFromParent();
  // This transform and the clean part of its subtree: their cached poses must
  // be checked again.
  void MarkDirty();
  // Moves this subtree's collider count off (-1) or onto (+1) the ancestors.
  void CarryColliderCount(int sign);

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned version_ = 0;
  // Colliders in the physics scene on this object and below it: a flush of
  // one subtree skips the branches without any.
  int collidersBelow_ = 0;
  bool isRect_ = false;

  // World pose cache. It is valid while this transform's version and the
  // parent's stamp are those it was built from; a rebuild takes a new stamp,
  // so children notice. Units read and write their pose many times a step.
  // Inline: most reads find the pose clean.
  void Refresh() const {
    if (dirty_) Recheck();
  }
  void Recheck() const;
  bool InIdentityFrame() const;
  void NoteIdentity() const;  // sets worldIsIdentity_ from the rebuilt pose
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable Matrix4x4 worldInverse_;
  mutable unsigned cachedVersion_ = ~0u;
  mutable std::uint64_t cachedParentStamp_ = ~0ull;
  mutable std::uint64_t stamp_ = 0;
  mutable std::uint64_t inverseStamp_ = 0;
  // Set by a change here or above since the last check. A clean transform's
  // ancestors did not move either, so reading its pose skips the walk up the
  // parents. Below a dirty transform everything is dirty: marking stops at the
  // first one already marked.
  mutable bool dirty_ = true;
  mutable bool worldIsIdentity_ = false;
  // Rotation or scale set since the last rebuild: a move alone (a walking
  // unit's step) only rewrites the translation of the cached pose.
  mutable bool turned_ = true;
  // The world scale, kept until a full rebuild: a move alone changes no scale
  // here or above (the physics sync asks it of every moved collider).
  void KeepLossyScale() const;
  mutable Vector3 lossyScale_{1, 1, 1};
  mutable bool lossyScaleKept_ = false;
};

// The transform of UI objects: a rectangle placed by anchors in its parent's
// rectangle.
class RectTransform : public Transform {
 public:
  RectTransform() { isRect_ = true; }
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  void SetAnchoredPosition(Vector2 p) { anchoredPosition = p; ApplyLayout(); }
  void SetSizeDelta(Vector2 s) { sizeDelta = s; ApplyLayout(); }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; ApplyLayout(); }
  // Stretch to fill the parent exactly.
  void Stretch();

  // The rectangle in local space (pivot at the origin).
  Rect rect() const;
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

  // A root rect (a canvas) takes its size from the screen instead of a parent.
  void SetRootSize(Vector2 size) { rootSize_ = size; hasRootSize_ = true; ApplyLayout(); }

  // Places this rect (local x, y) from its anchors, then its rect children.
  void ApplyLayout();
  // World-space corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;

 protected:
  // A position set directly (a read-out placed at a world point, a panel
  // moved to its parking spot) becomes the anchored position, so the next
  // layout pass keeps the object where it was put.
  void LocalPositionChanged() override;

 private:
  Vector2 ParentSize() const;
  // Where anchoredPosition (0, 0) puts the pivot, in the parent's space.
  Vector2 AnchorReference() const;
  bool applyingLayout_ = false;
  Vector2 rootSize_{};
  bool hasRootSize_ = false;
};

inline RectTransform* Transform::AsRect() { return isRect_ ? static_cast<RectTransform*>(this) : nullptr; }
inline const RectTransform* Transform::AsRect() const {
  return isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
}

}  // namespace sl
