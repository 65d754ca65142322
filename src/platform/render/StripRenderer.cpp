/*
 * Derives the strip's end from the bone on each call, so a moved bone shows in the next mesh
 * built, and finds that bone by reference or by name when the template is read.
 */
#include "platform/render/StripRenderer.h"

#include <functional>

#include "platform/render/ProceduralMesh.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"

namespace sl {

SL_REGISTER_COMPONENT(StripRenderer);

Vector3 StripRenderer::EndPoint() const {
  Transform* b = bone_.Get();
  if (!b || !transform()) return {};
  return transform()->InverseTransformPoint(b->position());
}

void StripRenderer::BuildMesh(Mesh& out) const {
  Vector3 end = EndPoint();
  float length = end.Length();
  out = mesh::Strip(width, length, segments);
  // A zero vector gives no direction to turn to, so the mesh stays as made.
  if (length <= kEpsilon) return;
  // The strip is made along +z; turn it towards the bone.
  Quaternion turn = Quaternion::LookRotation(end);
  Matrix4x4 m = Matrix4x4::TRS({}, turn, Vector3::One());
  Mesh placed;
  placed.Append(out, m);
  out = std::move(placed);
}

namespace {
// Depth first, and the first match wins; `t` itself is not tested.
Transform* FindDescendant(Transform* t, std::string_view name) {
  if (!t) return nullptr;
  for (Transform* c : t->children()) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* found = FindDescendant(c, name)) return found;
  }
  return nullptr;
}
}  // namespace

void StripRenderer::Deserialize(const TemplateFields& f) {
  Renderer::Deserialize(f);
  f.Read("width", width);
  f.Read("segments", segments);
  if (GameObject* b = f.ReadObject("bone")) bone_ = b->transform();
  std::string boneName;
  // Read after "bone", so a name that is found replaces the reference, while one that is not
  // leaves it in place.
  if (f.Read("boneName", boneName)) {
    Transform* root = f.InstanceRoot() ? f.InstanceRoot()->transform() : nullptr;
    if (Transform* t = FindDescendant(root, boneName)) {
      bone_ = t;
    } else {
      f.Error("boneName", "no bone named \"" + boneName + "\"");
    }
  }
}

}  // namespace sl
