/*
 * Turns the text of a run script into RunStep values, and a step back into JSON for messages.
 * RunScript::Parse hands each row to ParseStep, which checks the keys first, then the timing, then
 * the value of the one action. A refusal travels back as a string, with an empty string meaning
 * the row was accepted. Whether a tower or widget exists is not asked here; that is settled when
 * the step runs.
 */
#include "run/RunScript.h"

#include <set>

#include "platform/serial/Json.h"

namespace sl {

namespace {
const std::set<std::string> kActions = {"drag", "cut", "tap", "wait", "bot", "quit"};
const std::set<std::string> kTiming = {"t", "after"};

// An absent key counts as success and leaves `out` alone, so an empty optional afterwards means no
// time was given. Zero is accepted.
bool ReadSeconds(const Json& obj, const char* key, std::optional<float>& out, std::string& why) {
  if (!obj.contains(key)) return true;
  const Json& v = obj[key];
  if (!v.is_number() || v.get<double>() < 0) {
    why = std::string("\"") + key + "\" must be a number of seconds, not negative";
    return false;
  }
  out = v.get<float>();
  return true;
}

// The bounds are tested as long long before the narrowing to int, so an index such as 4294967296
// is refused and cannot wrap to tower 0. Equal indices pass.
bool ReadTowers(const Json& v, RunStep& step, std::string& why) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
      v[0].get<long long>() < 0 || v[1].get<long long>() < 0 || v[0].get<long long>() > 1000000 ||
      v[1].get<long long>() > 1000000) {
    why = "expected two tower indices [i, j] from 0";
    return false;
  }
  step.from = v[0].get<int>();
  step.to = v[1].get<int>();
  return true;
}

std::optional<RunStep> ParseStep(const Json& obj, std::string& why) {
  if (!obj.is_object()) {
    why = "expected a JSON object";
    return std::nullopt;
  }
  RunStep step;
  std::string action;
  // Keys may come in any order, so the action is known only after the loop. An unknown key is an
  // error: a misspelt "after" would otherwise drop the delay silently.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    if (kActions.count(key)) {
      if (!action.empty()) {
        why = "one step per line: \"" + action + "\" and \"" + key + "\"";
        return std::nullopt;
      }
      action = key;
    } else if (!kTiming.count(key) && key != "timeout") {
      why = "unknown key \"" + key + "\"";
      return std::nullopt;
    }
  }
  if (action.empty()) {
    why = "no step: expected one of drag, cut, tap, wait, bot, quit";
    return std::nullopt;
  }
  if (!ReadSeconds(obj, "t", step.t, why) || !ReadSeconds(obj, "after", step.after, why)) return std::nullopt;
  if (obj.contains("timeout") && action != "wait") {
    why = "\"timeout\" goes with \"wait\"";
    return std::nullopt;
  }
  const Json& v = obj[action];
  if (action == "drag" || action == "cut") {
    step.kind = action == "drag" ? RunStep::Drag : RunStep::Cut;
    if (!ReadTowers(v, step, why)) return std::nullopt;
  } else if (action == "tap") {
    step.kind = RunStep::Tap;
    if (!v.is_string() || v.get<std::string>().empty()) {
      why = "\"tap\" needs a widget name";
      return std::nullopt;
    }
    step.name = v.get<std::string>();
  } else if (action == "wait") {
    step.kind = RunStep::Wait;
    // A value that is not a string and a name that matches no panel both end as an empty optional,
    // so one message covers them.
    std::optional<PanelType> panel = v.is_string() ? PanelTypeNamed(v.get<std::string>()) : std::nullopt;
    if (!panel || *panel == PanelType::None) {
      why = "\"wait\" needs a panel name such as \"GamePanel\"";
      return std::nullopt;
    }
    step.panel = *panel;
    std::optional<float> timeout;
    if (!ReadSeconds(obj, "timeout", timeout, why)) return std::nullopt;
    // Without the key the step keeps RunStep's default of 120 seconds.
    if (timeout) step.timeout = *timeout;
  } else if (action == "bot") {
    step.kind = RunStep::Bot;
    if (!v.is_string() || (v.get<std::string>() != "greedy" && v.get<std::string>() != "none")) {
      why = "\"bot\" is \"greedy\" or \"none\"";
      return std::nullopt;
    }
    step.name = v.get<std::string>();
  } else {
    step.kind = RunStep::Quit;
    // {"quit": false} is refused too, so it cannot pass for a step that does nothing.
    if (v != true) {
      why = "\"quit\" takes true";
      return std::nullopt;
    }
  }
  return step;
}
}  // namespace

// Gives the action alone, without "t", "after" or "timeout": a delayed drag still reads
// {"drag":[0,1]}.
std::string RunStep::Describe() const {
  Json j;
  switch (kind) {
    case Drag: j["drag"] = {from, to}; break;
    case Cut: j["cut"] = {from, to}; break;
    case Tap: j["tap"] = name; break;
    case Wait: j["wait"] = EnumName(panel); break;
    case Bot: j["bot"] = name; break;
    case Quit: j["quit"] = true; break;
  }
  return j.dump();
}

std::optional<RunScript> RunScript::Parse(const std::string& text, std::string& error) {
  RunScript script;
  bool read = ReadJsonLines(
      text,
      [&](const Json& row, int line) {
        std::string why;
        std::optional<RunStep> step = ParseStep(row, why);
        // Every refusal in ParseStep must fill `why`, because an empty string returned here reads
        // as success and the step would be lost.
        if (!step) return why;
        step->line = line;
        script.steps.push_back(*step);
        return std::string();
      },
      error);
  if (!read) return std::nullopt;
  // Text with nothing but blank lines gets this far without an error.
  if (script.steps.empty()) {
    error = "the script has no steps";
    return std::nullopt;
  }
  return script;
}

}  // namespace sl
