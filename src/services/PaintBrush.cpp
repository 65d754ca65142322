/*
 * Sets up PaintManager from a scene component. Deserialize reads the settings, then Awake loads
 * the stamp texture and passes it on with a material, scale and colour. The canvas gets texRender
 * as it stands at that moment, so PaintManager::Init must have run before.
 */
#include "services/PaintBrush.h"

#include "platform/core/Log.h"
#include "platform/image/Image.h"
#include "platform/image/Texture.h"
#include "platform/render/Material.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TemplateFields.h"
#include "platform/ui/RawImage.h"
#include "services/PaintManager.h"

namespace sl {

SL_REGISTER_COMPONENT(PaintBrush);

void PaintBrush::Awake() {
  PaintManager* paint = PaintManager::Instance();
  auto file = Resources::Locate(texture, {".png"});
  std::string error;
  auto bitmap = file ? Bitmap::LoadFile(*file, &error) : std::nullopt;
  if (!bitmap) {
    Log::Error("the brush texture is missing or broken: " + texture + (error.empty() ? "" : ": " + error));
    // Leaves PaintManager's brush as it was and the canvas without a picture.
    return;
  }
  paint->brushTypeTexture = Texture::FromBitmap(*bitmap, texture);
  auto mat = std::make_shared<Material>();
  mat->name = "Brush";
  mat->shader = ShaderKind::Unlit;
  paint->mat = mat;
  paint->brushScale = brushScale;
  // Accepts 0 to 7; another number keeps the colour already set.
  if (color >= 0 && color < PaintManager::count) paint->brushColorType = static_cast<PaintManager::BrushColor>(color);
  if (RawImage* image = canvas.Get()) image->renderTexture = paint->texRender;
}

void PaintBrush::Deserialize(const TemplateFields& f) {
  f.Read("texture", texture);
  f.Read("color", color);
  f.Read("brushScale", brushScale);
  if (f.Has("canvas")) canvas = f.ReadComponent<RawImage>("canvas");
}

}  // namespace sl
