// The JSON value type of the engine layer. nlohmann's ordered variant keeps
// keys in insertion order, which the save file relies on.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace sl {

using Json = nlohmann::ordered_json;

struct JsonParseResult {
  std::optional<Json> value;
  std::string error;  // "line L, column C: ..." when value is empty
};

// Parses text; never throws. `origin` names the file in the error text.
JsonParseResult ParseJson(std::string_view text, std::string_view origin);

// Readers for the vector forms used by templates and layouts: [x, y, z].
bool ReadVector3(const Json& j, Vector3& out);
bool ReadVector2(const Json& j, Vector2& out);
bool ReadColor(const Json& j, Color& out);  // [r, g, b] or [r, g, b, a], 0..1
Json ToJson(Vector3 v);
Json ToJson(Vector2 v);
Json ToJson(Color c);

}  // namespace sl
