/*
 * Checks script text line by line, turning each JSON object into one action, then sorts the
 * actions by time. One bad line rejects the whole script.
 */
#include "sim/SimScript.h"

#include <algorithm>
#include <cmath>

#include "platform/serial/Json.h"

namespace sl {

namespace {
bool ReadPair(const Json& j, int& a, int& b) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
  a = j[0].get<int>();
  b = j[1].get<int>();
  return a >= 0 && b >= 0;
}
}  // namespace

std::optional<SimScript> SimScript::Parse(const std::string& text, std::string& error) {
  SimScript script;
  bool read = ReadJsonLines(
      text,
      [&](const Json& j, int) -> std::string {
        if (!j.is_object()) return "expected an object";
        if (!j.contains("t") || !j["t"].is_number() || !std::isfinite(j["t"].get<double>()) ||
            j["t"].get<double>() < 0)
          return "\"t\" must be a number of seconds, 0 or more";
        bool drag = j.contains("drag"), cut = j.contains("cut");
        // Equal flags mean that the line has both keys or neither.
        if (drag == cut) return "expected one of \"drag\" or \"cut\"";
        SimAction a;
        a.t = j["t"].get<float>();
        a.kind = drag ? SimAction::Drag : SimAction::Cut;
        if (!ReadPair(j[drag ? "drag" : "cut"], a.from, a.to)) return "expected two tower indices [from, to]";
        script.actions.push_back(a);
        // An empty message tells the reader that the line was accepted.
        return {};
      },
      error);
  if (!read) return std::nullopt;
  // ScriptPlayer stops at the first action that is not yet due, so an unsorted action at 9 would
  // hold back a later line at 1.5.
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const SimAction& x, const SimAction& y) { return x.t < y.t; });
  return script;
}

int SimScript::MaxTower() const {
  int m = -1;
  for (const SimAction& a : actions) m = std::max({m, a.from, a.to});
  return m;
}

}  // namespace sl
