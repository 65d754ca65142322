// A walking probe for laying out battlefields: moves forward one unit per
// second, sweeps rays over an arc ahead to find obstacles, and side-steps
// along a free side until the way ahead clears.
#pragma once

#include <vector>

#include "battle/probes/DebugLines.h"
#include "platform/scene/Component.h"

namespace sl::probe {

class CheckCollider : public Behaviour {
 public:
  float lookAngle = 180.0f;  // degrees, centred on forward
  float Length = 1.0f;       // of each probe ray
  int lineLength = 2;        // rays per frame
  int moveState = 0;         // 0 walking forward, 1 side-stepping
  int gapDirection = 0;      // +1 right, -1 left, 0 none

  void Update() override;
  void Deserialize(const TemplateFields& fields) override;

  // This frame's probe rays (red).
  const std::vector<DebugLine>& Lines() const { return lines_; }

 private:
  bool LookBlockAround();
  bool CheckLine(float angle, Color color);
  bool FindBlockGap(int sign);

  std::vector<DebugLine> lines_;
};

}  // namespace sl::probe
