/*
 * Computes two guide lines from the object's current pose on each call and stores nothing.
 */
#include "battle/probes/GizmosLine.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace sl::probe {

SL_REGISTER_COMPONENT_AS(GizmosLine, "GizmosLine");

std::vector<DebugLine> GizmosLine::Lines() const {
  constexpr Color kBlue{0, 0, 1, 1};
  Transform* t = transform();
  Vector3 p = t->position();
  Vector3 f = t->forward();
  // Unrotated at the origin, with forward along z, this is (0, 1, 1).
  Vector3 probeStart = p + t->up() + f;
  return {{p + f * 0.5f, p + f, kBlue}, {probeStart, probeStart + f, kBlue}};
}

}  // namespace sl::probe
