// Everything the UI draws this frame, ready for a renderer: vertices in
// screen pixels (origin lower-left), triangles, and commands that each draw
// a run of triangles with one texture and one clip rectangle. Canvases come
// in draw order, widgets depth first; commands are drawn in list order.
// Triangles come in either winding: draw them without face culling.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UIMesh.h"

namespace sl {

class Graphic;
class Texture;

struct UIDrawVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;
  Color32 color;
};

struct UIDrawCommand {
  std::shared_ptr<const Texture> texture;  // never none: plain shapes use the white texture
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class UIDrawList {
 public:
  std::vector<UIDrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UIDrawCommand> commands;
  // The widgets that put geometry in, in draw order (tests and tools).
  std::vector<const Graphic*> sources;

  // The list for the scene as it stands (canvases are refreshed first),
  // built again only where something changed since the last call
  // (UIGeometry.h). Valid until the next call.
  static const UIDrawList& Build();
  // The same list built from scratch, without reading or changing any kept
  // geometry: what Build must match.
  static UIDrawList BuildFresh();
  // Changes whenever Build returns a list that differs from the one before
  // (0: a list no Build made).
  std::uint64_t revision = 0;
  // A window host asks for the list to be built in every frame's draw
  // phase and reads it from Current(); headless runs build it on demand.
  static void SetBuildEachFrame(bool enabled);
  static const UIDrawList& Current();
  void Clear();
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // A widget's mesh placed on the screen through its transform and canvas.
  void Append(const Graphic& g, const UIMesh& mesh, bool clipped, Rect clip);
  // Another list after this one, its commands as they are or all clipped
  // to `clip`; a command joins the last one when they share a texture and
  // clipping, as Append joins them.
  void AppendList(const UIDrawList& part);
  void AppendList(const UIDrawList& part, bool clipped, Rect clip);

 private:
  void AppendList(const UIDrawList& part, bool reclip, bool clipped, Rect clip);
  // A command after the others; it joins the last one when they share a
  // texture and clipping and its indices follow on.
  void AddCommand(UIDrawCommand c);
};

}  // namespace sl
