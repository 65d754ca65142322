// What every renderer shares: the enabled flag, a material shared with the
// other instances of its template, and a property block of its own. Drawn
// by the window host; headless runs keep all of it as plain data.
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"

namespace sl {

class Renderer : public Behaviour {
 public:
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterial_ = std::move(m); ownsMaterial_ = false; }
  // This renderer's own copy of its material, made on first use; changing it
  // leaves the other instances alone.
  Material* material();

  // The block is copied in; a later change to `block` needs another call.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // A property as the shader sees it: the block's value over the material's.
  int GetInt(std::string_view name, int fallback = 0) const;
  Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
  Color GetColor(std::string_view name) const;

  int sortingOrder = 0;

  void Deserialize(const TemplateFields& fields) override;

 private:
  std::shared_ptr<Material> sharedMaterial_ = std::make_shared<Material>();
  bool ownsMaterial_ = false;
  MaterialPropertyBlock block_;
};

}  // namespace sl
