// What every renderer shares: the enabled flag, a material shared with the
// other instances of its template, and a property block of its own. Drawn
// by the window host; headless runs keep all of it as plain data (and so
// nothing is ever visible there).
#pragma once

#include <climits>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"
#include "platform/time/Time.h"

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

  // A drawer calls MarkDrawn for each renderer it draws; isVisible says a
  // drawer did so in the previous frame (or already in this one). Hosts
  // draw after a frame's updates, so an update sees last frame's drawing.
  // A frame stamp, so nothing has to clear the mark when drawing stops.
  void MarkDrawn();
  bool isVisible() const { return Recent(drawnFrame_); }
  // Whether any renderer is visible: a check that touches no renderer
  // (never true headless, where a battle asks for a thousand units a frame).
  // Inline: every animator asks it every frame.
  static bool AnyVisible() { return Recent(anyDrawnFrame_); }

  void Deserialize(const TemplateFields& fields) override;

 private:
  std::shared_ptr<Material> sharedMaterial_ = std::make_shared<Material>();
  bool ownsMaterial_ = false;
  MaterialPropertyBlock block_;
  static bool Recent(int frame) {
    int now = Time::frameCount();
    return frame <= now && frame >= now - 1;  // the clocks restart on an engine reset
  }
  int drawnFrame_ = INT_MIN;
  static inline int anyDrawnFrame_ = INT_MIN;  // the last frame any renderer was drawn in
  static const bool forgetsDrawnOnReset_;
};

}  // namespace sl
