/*
 * Draws one texture as a single quad over the widget's rectangle, tinted by the draw colour. A
 * render texture wins over the plain texture, both when the quad is built and when its inputs are
 * recorded for the rebuild check.
 */
#include "platform/ui/RawImage.h"

#include "platform/image/Texture.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

SL_REGISTER_COMPONENT(RawImage);

void RawImage::PopulateMesh(UIMesh& mesh, const MeshContext&) {
  mesh.Clear();
  RectTransform* rt = rectTransform();
  // The mesh is already cleared, so a widget without a rectangle draws nothing.
  if (!rt) return;
  Rect r = rt->rect();
  mesh.SetTexture(renderTexture ? renderTexture->uiTexture() : texture);
  mesh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, {uvRect.x, uvRect.y}, {uvRect.xMax(), uvRect.yMax()},
               Color32::From(drawColor()));
}

void RawImage::WriteMeshInputs(MeshInputs& out, const MeshContext& context) const {
  Graphic::WriteMeshInputs(out, context);
  // What the texture shows may change every frame; the renderer reads that itself.
  out.Add(static_cast<const void*>(texture.get()));
  out.Add(static_cast<const void*>(renderTexture.get()));
  // Recorded besides the render texture itself, because the mesh keeps this pointer: another one
  // behind the same render texture must rebuild the quad.
  out.Add(static_cast<const void*>(renderTexture ? renderTexture->uiTexture().get() : nullptr));
  out.Add(uvRect);
}

void RawImage::Deserialize(const TemplateFields& f) {
  Graphic::Deserialize(f);
  Vector4 uv;
  if (f.Read("uvRect", uv)) uvRect = {uv.x, uv.y, uv.z, uv.w};
  RenderTexture::ReadNamed(f, "renderTexture", renderTexture);
}

}  // namespace sl
