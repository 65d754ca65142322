// Base of every drawn widget: a colour, whether it takes pointer hits, and
// the geometry it builds in its rectangle's local space.
#pragma once

#include <array>
#include <memory>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/MeshInputs.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UIStamps.h"

namespace sl {

class Canvas;
class RectTransform;
class Texture;

// What a widget may need to know while building its geometry.
struct MeshContext {
  // Screen pixels per local unit (canvas scale times the widget's own scale):
  // text is rasterised at this density so it stays sharp.
  float pixelsPerUnit = 1.0f;
};

class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  // Takes part in pointer hit testing.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas up the hierarchy (none outside a canvas).
  Canvas* canvas() const;

  // A multiplier on `color` that widgets like buttons set for their pressed
  // or disabled look, so the authored colour stays untouched.
  Color tint() const { return tint_; }
  void SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    SetVerticesDirty();
  }
  void SetColor(Color c) {
    color = c;
    SetVerticesDirty();
  }
  // color * tint, as the vertices get it.
  Color drawColor() const;

  // Builds the geometry in local space (called whenever a draw list or a
  // test asks). The default is the plain rectangle in `drawColor()`.
  virtual void PopulateMesh(UIMesh& mesh, const MeshContext& context);
  // Convenience for tests and tools: a fresh mesh at one pixel per unit.
  UIMesh BuildMesh(float pixelsPerUnit = 1.0f);
  // Everything PopulateMesh reads besides the rectangle and colour (which
  // this base writes): the draw list builds the mesh again when these
  // differ from what it was built from. A widget that builds from more
  // fields adds them; one whose look changes in a way no field shows calls
  // SetVerticesDirty instead.
  virtual void WriteMeshInputs(MeshInputs& out, const MeshContext& context) const;
  // The kept mesh is out of date: the next draw list builds it again.
  void SetVerticesDirty() { verticesDirty_ = true; }
  bool verticesDirty() const { return verticesDirty_; }
  // The draw list's kept geometry of this widget (UIGeometryCache).
  UIWidgetGeometry& keptGeometry() { return geometry_; }
  void MarkVerticesBuilt() { verticesDirty_ = false; }

  // Screen-space corners (lower-left, upper-left, upper-right, lower-right)
  // through the widget's canvas; world corners when it has none.
  std::array<Vector2, 4> ScreenCorners() const;
  // Whether a screen point lies on the widget's rectangle (a zero-area
  // rectangle, e.g. scaled to nothing, is never hit).
  bool ContainsScreenPoint(Vector2 screen) const;

  // Called when the rectangle's size changed since the last check, and once
  // when the widget wakes up.
  virtual void OnRectTransformDimensionsChange() {}
  // The UI passes call this every frame (and before every hit test and draw
  // list); it fires the callback above.
  void CheckDimensions();

  void Awake() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  Color tint_{1, 1, 1, 1};
  Vector2 lastSize_{-1, -1};
  bool verticesDirty_ = true;
  UIWidgetGeometry geometry_;
  // Looked up for every hit test and draw: kept (an object keeps its
  // transform; the canvas is checked against the hierarchy above).
  mutable RectTransform* rect_ = nullptr;
  mutable bool rectKnown_ = false;
  mutable NearestCanvas canvas_;
};

}  // namespace sl
