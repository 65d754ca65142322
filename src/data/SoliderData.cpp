/*
 * Stores the passed values as they are; an update leaves id alone, so the entry keeps its troop
 * key.
 */
#include "data/SoliderData.h"

namespace sl {

SoliderData::SoliderData(int key, int kind, int level, int property, float value)
    : id(key), type(kind), lv(level), propertyType(property), propertyValue(value) {}

void SoliderData::UpdateSoliderData(int kind, int level, int property, float value) {
  type = kind;
  lv = level;
  propertyType = property;
  propertyValue = value;
}

}  // namespace sl
