// Keeps a line renderer stretched between two transforms.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sl {
class LineRenderer;
class Transform;
}  // namespace sl

namespace sl::probe {

class DrawLine : public Behaviour {
 public:
  Handle<Transform> point1;
  Handle<Transform> point2;
  Handle<LineRenderer> lineRenderer;

  void Update() override;
  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl::probe
