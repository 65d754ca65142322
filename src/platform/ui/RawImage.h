// A whole texture (a picture or a render texture) drawn into the rectangle,
// showing the part given by `uvRect`. A render texture is named in templates
// as cameras name theirs ({"renderTexture": {"name", "width", "height"}}),
// so a raw image shows what the camera drawing into it sees.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace sl {

class RenderTexture;
class Texture;

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Texture> texture;
  // Shown instead of `texture` when set.
  std::shared_ptr<RenderTexture> renderTexture;
  Rect uvRect{0, 0, 1, 1};

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
  void WriteMeshInputs(MeshInputs& out, const MeshContext& context) const override;
  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl
