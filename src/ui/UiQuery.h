// Looks at the UI the way a player does: which panels are open, where a
// widget shows on the screen (to tap it), what the visible texts say. Scripted
// runs and screen tests read the game through it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "ui/PanelType.h"

namespace sl {

class GameObject;
class Text;

class UiQuery {
 public:
  // The open panels, in the order they were (last) opened.
  static std::vector<PanelType> OpenPanels();
  static bool IsOpen(PanelType type);

  // Screen-pixel centre of the active raycast-target widget on the object
  // called `name`, searching the open panels from the topmost. `name` may be
  // a path suffix "A/B/NAME" of object names, and "NAME#k" picks the k-th
  // match (from 0) in hierarchy order. None, with `error` saying why, when
  // there is no such widget.
  static std::optional<Vector2> FindTapPoint(const std::string& name, std::string* error = nullptr);

  // Whether a press at FindTapPoint(name) would land on that widget (or
  // inside it) rather than on something drawn over it.
  static bool TapReaches(const std::string& name);

  // The first active text on an object called `name` (same name forms),
  // open panels topmost first; none when there is none.
  static Text* FindText(const std::string& name);

  // {"open": [panel names in opening order], "texts": [{"path", "name",
  // "text"} for every text active in the hierarchy, in hierarchy order]}.
  static std::string DumpUi();

  // The object's names from its scene root down, joined with "/".
  static std::string PathOf(const GameObject* go);
};

}  // namespace sl
