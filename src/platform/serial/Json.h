// The JSON value type of the engine layer. nlohmann's ordered variant keeps
// keys in insertion order, which the save file relies on.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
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

// JSON lines (scripts, run tables): one value a line, blank lines skipped.
// `row` reads each value with its line number (from 1) and returns why the
// line is wrong, or nothing. The first bad line stops the reading and
// `error` names it: "line L: why", or "line L, column C: ..." for a line
// that is no JSON. The caller puts the file's name before it.
using JsonLineReader = std::function<std::string(const Json& value, int line)>;
bool ReadJsonLines(std::string_view text, const JsonLineReader& row, std::string& error);

// Readers for the vector forms used by templates and layouts: [x, y, z].
bool ReadVector3(const Json& j, Vector3& out);
bool ReadVector2(const Json& j, Vector2& out);
bool ReadColor(const Json& j, Color& out);  // [r, g, b] or [r, g, b, a], 0..1
Json ToJson(Vector3 v);
Json ToJson(Vector2 v);
Json ToJson(Color c);

}  // namespace sl
