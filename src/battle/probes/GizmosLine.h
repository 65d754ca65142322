// Shows the reach of a unit's collision test from this object: the start of
// the probe sphere and the direction it is cast in, as blue guide lines.
#pragma once

#include <vector>

#include "battle/probes/DebugLines.h"
#include "platform/scene/Component.h"

namespace sl::probe {

class GizmosLine : public Behaviour {
 public:
  // The two lines at the object's pose now.
  std::vector<DebugLine> Lines() const;
};

}  // namespace sl::probe
