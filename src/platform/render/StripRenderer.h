// A flat strip from its own object to a bone: a child transform (the road's
// "Bone001") whose position sets where the strip ends. Moving the bone
// stretches the strip; its texture runs v 0..1 from start to end, so the
// material's "_MainTex_ST" decides how often it repeats.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Object.h"

namespace sl {

class Transform;

class StripRenderer : public Renderer {
 public:
  float width = 1.5f;
  int segments = 1;

  Transform* bone() const { return bone_.Get(); }
  void SetBone(Transform* bone) { bone_ = bone; }
  // The bone's position in this object's frame (zero without a bone).
  Vector3 EndPoint() const;
  float Length() const { return EndPoint().Length(); }
  // The strip as it stands now, in this object's frame.
  void BuildMesh(Mesh& out) const;

  // {"bone": {"ref": "Bone001"}} or {"boneName": "Bone001"} (a descendant of
  // the instance root), "width", "segments", "material".
  void Deserialize(const TemplateFields& fields) override;

 private:
  Handle<Transform> bone_;
};

}  // namespace sl
