// Level layout records in their JSON form: field names as declared, vectors
// as [x, y, z]. Every field must be present except BlockArr (no obstacles);
// a missing or mistyped one fails with `error` naming its JSON pointer
// ("/ItemArr/2/ItemPos: expected [x, y, z]").
#pragma once

#include <string>

#include "battle/LevelConfig.h"
#include "platform/serial/Json.h"

namespace sl {

bool ReadLevelItem(const Json& j, LevelItem& out, std::string& error);
bool ReadLevelBlock(const Json& j, LevelBlock& out, std::string& error);
bool ReadLevelConfig(const Json& j, LevelConfig& out, std::string& error);

Json LevelItemToJson(const LevelItem& item);
Json LevelBlockToJson(const LevelBlock& block);
Json LevelConfigToJson(const LevelConfig& config);

}  // namespace sl
