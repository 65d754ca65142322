/*
 * Reads a renderer's mesh from its template, after the base class has read its own fields; a
 * missing or faulty description leaves the current mesh in place.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/ProceduralMesh.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"

namespace sl {

SL_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Deserialize(const TemplateFields& f) {
  Renderer::Deserialize(f);
  if (!f.Has("mesh")) return;
  std::string error;
  auto m = mesh::FromJson(f.Raw()["mesh"], error);
  if (m) {
    mesh_ = std::move(m);
  } else {
    f.Error("mesh", error);
  }
}

}  // namespace sl
