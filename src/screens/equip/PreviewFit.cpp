#include "screens/equip/PreviewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

PreviewExtent MeasurePreview(const GameObject& model) {
  PreviewExtent e;
  // World units about the model's own position: the stage turns it about the
  // world's up axis, and what the camera sees is the scaled size.
  const Vector3 origin = model.transform()->position();
  for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) {
    const auto& mesh = r->mesh();
    if (!mesh) continue;
    Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    const Transform* t = r->gameObject()->transform();
    for (int corner = 0; corner < 8; ++corner) {
      Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
      Vector3 p = t->TransformPoint(local) - origin;
      e.radius = std::max(e.radius, std::sqrt(p.x * p.x + p.z * p.z));
      e.top = std::max(e.top, p.y);
    }
  }
  return e;
}

void FitPreview(GameObject& model) {
  PreviewExtent e = MeasurePreview(model);
  float s = 1.0f;
  if (e.radius > kPreviewMaxRadius) s = std::min(s, kPreviewMaxRadius / e.radius);
  if (e.top > kPreviewMaxTop) s = std::min(s, kPreviewMaxTop / e.top);
  if (s < 1.0f) {
    Transform* t = model.transform();
    t->SetLocalScale(t->localScale() * s);
  }
}

}  // namespace sl
