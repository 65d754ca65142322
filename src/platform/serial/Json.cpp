#include "platform/serial/Json.h"

namespace sl {

namespace {
// Line and column of a byte offset, for error texts people can act on.
std::string Position(std::string_view text, std::size_t offset, int firstLine) {
  std::size_t line = static_cast<std::size_t>(firstLine), col = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The library's own words without its id and its second copy of the
// position: "[json.exception.parse_error.101] parse error at line 1,
// column 14: syntax error ..." reads "syntax error ...".
std::string Reason(const char* what) {
  std::string_view text(what);
  if (text.substr(0, 1) == "[") {
    std::size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  if (text.substr(0, 11) == "parse error") {
    std::size_t colon = text.find(": ");
    if (colon != std::string_view::npos) text.remove_prefix(colon + 2);
  }
  return std::string(text);
}

// The parse behind ParseJson and ReadJsonLines: the error reads
// "<position>: <reason>", its lines counted from `firstLine`, or the
// library's words alone (`placed` false) when it gives no position.
JsonParseResult Parse(std::string_view text, int firstLine, bool& placed) {
  JsonParseResult result;
  // Accept a UTF-8 byte-order mark.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
    text.remove_prefix(3);
  }
  try {
    result.value = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    result.error = Position(text, at, firstLine) + ": " + Reason(e.what());
    placed = true;
  } catch (const Json::exception& e) {
    // Well-formed text the value type cannot hold (a number beyond a double).
    result.error = e.what();
    placed = false;
  }
  return result;
}
}  // namespace

JsonParseResult ParseJson(std::string_view text, std::string_view origin) {
  bool placed = false;
  JsonParseResult result = Parse(text, 1, placed);
  if (!result.value) result.error = std::string(origin) + ": " + result.error;
  return result;
}

bool ReadJsonLines(std::string_view text, const JsonLineReader& row, std::string& error) {
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    bool placed = false;
    JsonParseResult parsed = Parse(line, number, placed);
    std::string why = parsed.value ? row(*parsed.value, number) : parsed.error;
    if (why.empty()) continue;
    error = placed ? why : "line " + std::to_string(number) + ": " + why;
    return false;
  }
  return true;
}

bool ReadVector3(const Json& j, Vector3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

bool ReadVector2(const Json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool ReadColor(const Json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  // Three numbers mean an opaque colour: [1, 0.5, 0] gets alpha 1.
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

Json ToJson(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
Json ToJson(Vector2 v) { return Json::array({v.x, v.y}); }
Json ToJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace sl
