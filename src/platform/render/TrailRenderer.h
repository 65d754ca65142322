// The path its object took over the last `time` seconds of game time, as a
// fading ribbon behind it (the arrow's streak). A point is kept every
// `minVertexDistance` of movement; enabling the trail starts it afresh, so a
// pooled object coming back from its parking place draws no streak.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace sl {

class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;
    float time;  // game time it was recorded
  };

  float time = 0.2f;
  float startWidth = 0.3f, endWidth = 0.0f;
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void Clear() { points_.clear(); }

  void OnEnable() override { Clear(); }
  void LateUpdate() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  std::vector<Point> points_;
};

}  // namespace sl
