// The UI's built geometry, kept from frame to frame so a screen that does
// not change builds nothing. Each widget keeps its mesh (in its own space)
// and that mesh placed on the screen; each canvas group keeps its widgets'
// placed geometry put together; the frame's draw list is the groups put
// together. Each level is built again only when what it was built from
// changed:
// - a widget's mesh when it was marked dirty (Graphic::SetVerticesDirty,
//   which the setters and tweens call) or when its mesh inputs differ from
//   those it was built from (a field written directly, a new size, text
//   rasterised at another density);
// - its placement when the mesh was built again, or its world pose or the
//   canvas's mapping to the screen (camera, screen size) moved;
// - a group when the list of its drawn widgets, their clipping or any of
//   their placements changed (a widget shown, hidden, added or reordered);
// - the frame's list when any group was built again or the groups changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/MeshInputs.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIMesh.h"

namespace sl {

class Canvas;
class Graphic;

// What building a canvas group has cost so far, counted per canvas.
struct UIBuildCounts {
  std::uint64_t groupBuilds = 0;  // the group's geometry put together again
  std::uint64_t meshBuilds = 0;   // widget meshes built (PopulateMesh)
  std::uint64_t textLayouts = 0;  // texts laid out again while building them
  std::uint64_t placements = 0;   // widget meshes placed on the screen again
  bool operator==(const UIBuildCounts&) const = default;
};

// Kept by each widget.
struct UIWidgetGeometry {
  bool meshBuilt = false;
  MeshInputs inputs;  // what `mesh` was built from
  UIMesh mesh;
  // The placement: what it was computed from, and the result in screen
  // pixels as a one-widget list (no clipping).
  bool placed = false;
  std::uint64_t pose = 0;     // the widget transform's world stamp
  std::uint64_t mapping = 0;  // the root canvas's screen mapping stamp
  const Canvas* canvas = nullptr;
  Rect rect;
  float pixelsPerUnit = 0;
  UIDrawList screen;
  // Taken from one counter for every widget whenever the placement is
  // redone, so a group never mistakes a new widget for an old one.
  std::uint64_t version = 0;
};

// Kept by each canvas that draws its own group.
struct UIGroupGeometry {
  struct Entry {
    Graphic* graphic;
    std::uint64_t version;
    bool clipped;
    Rect clip;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  UIDrawList list;
  std::uint64_t version = 0;  // from the same counter as the widgets'
  UIBuildCounts counts;
  // The screen mapping of the canvas (root canvases only).
  MeshInputs mappingInputs;
  std::uint64_t mappingStamp = 0;
};

struct UIDrawItem;

// Whether a draw item puts anything on the screen: not when it is
// invisible (though it may still take hits) or clipped to nothing.
bool ItemShows(const UIDrawItem& item);
// Screen pixels per local unit of the widget with rectangle `r`: text is
// rasterised at the density it lands on the screen.
float PixelsPerUnitOnScreen(const Graphic& g, Rect r);

// The next number of the counter shared by widget and group versions.
std::uint64_t NextUIGeometryVersion();

}  // namespace sl
