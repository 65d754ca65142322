/*
 * Fills a troop entry at construction and overwrites its values later; the update leaves id alone,
 * so lookups by key still find it.
 */
#include "data/SoliderData.h"

namespace sl {

SoliderData::SoliderData(int id, int type, int lv, int propertyType, float propertyValue)
    : id(id), type(type), lv(lv), propertyType(propertyType), propertyValue(propertyValue) {}

void SoliderData::UpdateSoliderData(int type, int lv, int propertyType, float propertyValue) {
  this->type = type;
  this->lv = lv;
  this->propertyType = propertyType;
  this->propertyValue = propertyValue;
}

}  // namespace sl
