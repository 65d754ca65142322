/*
 * Stores the points of a line and reads them, with its widths and colours, from a template. The
 * indexed accessors tolerate bad indices, so a caller need not check the count first.
 */
#include "platform/render/LineRenderer.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"

namespace sl {

SL_REGISTER_COMPONENT(LineRenderer);

// A negative count empties the line. Growing keeps the existing points and appends zero vectors.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  // Out of range is ignored, as a stale index from a shrunk line would be.
  if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3{};
}

void LineRenderer::Deserialize(const TemplateFields& f) {
  Renderer::Deserialize(f);
  f.Read("useWorldSpace", useWorldSpace);
  f.Read("loop", loop);
  f.Read("startWidth", startWidth);
  f.Read("endWidth", endWidth);
  float width = 0;
  // Read after the two separate widths, so "width" overrides both when it is present.
  if (f.Read("width", width)) startWidth = endWidth = width;
  f.Read("startColor", startColor);
  f.Read("endColor", endColor);
  if (f.Has("positions")) {
    const Json& list = f.Raw()["positions"];
    std::vector<Vector3> ps;
    Vector3 v;
    bool ok = list.is_array();
    for (std::size_t i = 0; ok && i < list.size(); ++i) {
      ok = ReadVector3(list[i], v);
      ps.push_back(v);
    }
    if (ok) {
      // Replaced only when all points were valid; otherwise the line keeps its old ones.
      positions_ = std::move(ps);
    } else {
      f.Error("positions", "expected a list of [x, y, z]");
    }
  }
}

}  // namespace sl
