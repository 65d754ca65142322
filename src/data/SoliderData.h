// One unlocked troop or tank of the profile (Solider = soldier; the key is
// kind x 1000 + configuration id: docs/glossary.md).
#pragma once

#include <tuple>

#include "platform/serial/Record.h"

namespace sl {

class SoliderData {
 public:
  int id = 0;            // troop key: kind * 1000 + configuration id (1003, 2002)
  int type = 0;          // 1 soldier, 2 tank
  // The game writes 1, 1 and 1.0; an entry missing them reads as such.
  int lv = 1;
  int propertyType = 1;
  float propertyValue = 1.0f;

  SoliderData() = default;  // for reading the save file
  SoliderData(int key, int kind, int level, int property, float value);

  // Everything but the key.
  void UpdateSoliderData(int kind, int level, int property, float value);

  // The save file writes these keys in this order.
  static constexpr auto Fields() {
    return std::tuple{Field("id", &SoliderData::id), Field("type", &SoliderData::type), Field("lv", &SoliderData::lv),
                      Field("propertyType", &SoliderData::propertyType),
                      Field("propertyValue", &SoliderData::propertyValue)};
  }
};

}  // namespace sl
