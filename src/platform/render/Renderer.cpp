/*
 * Resolves material properties and records when renderers were last drawn. The getters hand the
 * material's value to the property block as its fallback, so the block wins, then the material,
 * then the caller's default.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Engine.h"
#include "platform/resources/TemplateFields.h"

namespace sl {

// Frame counts restart with the engine, so an old stamp of 500 would make AnyVisible true again
// around the new frame 500.
const bool Renderer::forgetsDrawnOnReset_ = Engine::AddResetHook([] { anyDrawnFrame_ = INT_MIN; });

void Renderer::MarkDrawn() { drawnFrame_ = anyDrawnFrame_ = Time::frameCount(); }

Material* Renderer::material() {
  if (!ownsMaterial_) {
    // Copying first keeps the change from reaching other holders of the shared material.
    sharedMaterial_ = std::make_shared<Material>(sharedMaterial_ ? *sharedMaterial_ : Material{});
    ownsMaterial_ = true;
  }
  return sharedMaterial_.get();
}

int Renderer::GetInt(std::string_view name, int fallback) const {
  return block_.GetInt(name, sharedMaterial_ ? sharedMaterial_->properties.GetInt(name, fallback) : fallback);
}

Vector4 Renderer::GetVector(std::string_view name, Vector4 fallback) const {
  return block_.GetVector(name, sharedMaterial_ ? sharedMaterial_->properties.GetVector(name, fallback) : fallback);
}

Color Renderer::GetColor(std::string_view name) const {
  Color base = sharedMaterial_ ? sharedMaterial_->GetColor(name) : Color::White();
  return block_.GetColor(name, base);
}

void Renderer::Deserialize(const TemplateFields& f) {
  f.Read("sortingOrder", sortingOrder);
  if (f.Has("material")) {
    std::string error;
    auto m = Material::FromJson(f.Raw()["material"], error);
    if (m) {
      SetSharedMaterial(std::move(m));
    } else {
      f.Error("material", error);
    }
  }
}

}  // namespace sl
