// A whole texture (a picture or a camera's render target) drawn into the
// rectangle, showing the part given by `uvRect`.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace sl {

class Texture;

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl
