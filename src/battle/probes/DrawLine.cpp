/*
 * Copies the positions of two transforms into the first two points of a line renderer every frame,
 * using the references Deserialize resolved.
 */
#include "battle/probes/DrawLine.h"

#include "platform/render/LineRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/Transform.h"

namespace sl::probe {

SL_REGISTER_COMPONENT_AS(DrawLine, "DrawLine");

void DrawLine::Deserialize(const TemplateFields& f) {
  // An absent key or an unresolved object leaves the handle as it was.
  if (f.Has("point1"))
    if (GameObject* go = f.ReadObject("point1")) point1 = go->transform();
  if (f.Has("point2"))
    if (GameObject* go = f.ReadObject("point2")) point2 = go->transform();
  if (f.Has("lineRenderer")) lineRenderer = f.ReadComponent<LineRenderer>("lineRenderer");
}

void DrawLine::Update() {
  LineRenderer* line = lineRenderer.Get();
  Transform* a = point1.Get();
  Transform* b = point2.Get();
  if (!line || !a || !b) return;
  // Points 0 and 1 must exist before they are set.
  if (line->positionCount() < 2) line->SetPositionCount(2);
  line->SetPosition(0, a->position());
  line->SetPosition(1, b->position());
}

}  // namespace sl::probe
