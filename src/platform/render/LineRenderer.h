// A polyline with widths and colours along it, for guide lines between
// points (positions in world space unless useWorldSpace is off).
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace sl {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  // Width and colour at t in [0, 1] along the line.
  float WidthAt(float t) const { return startWidth + (endWidth - startWidth) * Clamp01(t); }
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, Clamp01(t)); }

  void Deserialize(const TemplateFields& fields) override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace sl
