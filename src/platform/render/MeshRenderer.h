// A mesh drawn at its object's transform, from the built-in procedural
// meshes ({"type": "MeshRenderer", "mesh": {"shape": "Box"}, "material": {...}}).
#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace sl {

class MeshRenderer : public Renderer {
 public:
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  void Deserialize(const TemplateFields& fields) override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace sl
