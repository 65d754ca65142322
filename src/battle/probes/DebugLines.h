// Guide lines the probes would draw in an editor view, kept as plain data
// (a debug overlay or a test reads them).
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sl::probe {

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

}  // namespace sl::probe
