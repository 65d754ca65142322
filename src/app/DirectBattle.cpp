#include "app/DirectBattle.h"

#include <sstream>

#include "app/Common.h"
#include "battle/GameCtrl.h"
#include "battle/LevelConfigScriptObject.h"
#include "battle/LevelConfig.h"
#include "data/ConfigData.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Json.h"
#include "platform/time/Time.h"

namespace sl {

namespace {
constexpr int kTableFrames = 300;       // start-up gets this long to bring the tables
constexpr float kPressHeight = 2.5f;    // the middle of a tower's body
constexpr int kDragSteps = 8;
constexpr int kCutSteps = 12;

bool ReadPair(const Json& j, int& a, int& b) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
  a = j[0].get<int>();
  b = j[1].get<int>();
  return a >= 0 && b >= 0;
}
}  // namespace

std::optional<std::vector<PointerScriptAction>> ReadPointerScript(const std::string& text, std::string* error) {
  std::vector<PointerScriptAction> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    JsonParseResult parsed = ParseJson(line, "script");
    if (!parsed.value || !parsed.value->is_object()) return fail("not a JSON object");
    const Json& j = *parsed.value;
    PointerScriptAction a;
    if (!j.contains("t") || !j["t"].is_number() || j["t"].get<float>() < 0) return fail("needs a time \"t\" >= 0");
    a.t = j["t"].get<float>();
    if (j.contains("drag")) {
      if (!ReadPair(j["drag"], a.from, a.to)) return fail("\"drag\" needs [from, to] tower indices");
    } else if (j.contains("cut")) {
      a.cut = true;
      if (!ReadPair(j["cut"], a.from, a.to)) return fail("\"cut\" needs [from, to] tower indices");
    } else {
      return fail("needs \"drag\" or \"cut\"");
    }
    if (!out.empty() && a.t < out.back().t) return fail("times must not go backwards");
    out.push_back(a);
  }
  return out;
}

DirectBattle::DirectBattle(int campaignLevel, int pvpKey, std::vector<PointerScriptAction> script)
    : level_(campaignLevel), pvpKey_(pvpKey), script_(std::move(script)) {}

Vector2 DirectBattle::TowerPoint(int index) const {
  Transform* towers = Common::LevelTowerTrans();
  Camera* cam = Common::GameCamera();
  if (!towers || !cam || index >= towers->childCount()) return {-1, -1};
  Transform* t = towers->GetChild(index);
  Vector3 s = cam->WorldToScreenPoint(t->position() + t->up() * kPressHeight);
  return {s.x, s.y};
}

void DirectBattle::QueueGesture(Vector2 from, Vector2 to, int steps) {
  pending_.push_back({0, from});
  for (int i = 1; i <= steps; ++i) pending_.push_back({1, Vector2::Lerp(from, to, static_cast<float>(i) / steps)});
  pending_.push_back({2, to});
}

std::string DirectBattle::BeforeFrame() {
  if (failed_) return {};
  if (!started_) {
    if (!GameCtrl::HasInstance() || !ConfigData::Instance()->SceneArr()) {
      if (++waitedFrames_ > kTableFrames) {
        failed_ = true;
        return "the configuration tables did not arrive";
      }
      return {};
    }
    if (level_ > 0) {
      const LevelConfig* layout = LevelConfigScriptObject::Instance()->GetLevelByID(level_);
      if (!layout) {
        failed_ = true;
        return "there is no campaign level " + std::to_string(level_);
      }
      GameCtrl::Instance()->GameReady(-1, *layout);
    } else {
      GameCtrl::Instance()->GameReady(pvpKey_);
    }
    GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
    started_ = true;
    startTime_ = Time::time();
    return {};
  }
  if (!pending_.empty()) {
    auto [kind, p] = pending_.front();
    pending_.erase(pending_.begin());
    if (kind == 0) Input::QueuePointerDown(p);
    if (kind == 1) Input::QueuePointerMove(p);
    if (kind == 2) Input::QueuePointerUp(p);
    return {};
  }
  if (next_ < script_.size() && Time::time() - startTime_ >= script_[next_].t) {
    const PointerScriptAction& a = script_[next_++];
    Vector2 from = TowerPoint(a.from), to = TowerPoint(a.to);
    if (!a.cut) {
      QueueGesture(from, to, kDragSteps);
    } else {
      // A swipe across the middle of the road, square to it on screen.
      Vector2 mid = Vector2::Lerp(from, to, 0.5f), along = to - from;
      float len = along.Length();
      Vector2 side = len > 0 ? Vector2{-along.y / len, along.x / len} * 60.0f : Vector2{60, 0};
      QueueGesture(mid - side, mid + side, kCutSteps);
    }
  }
  return {};
}

}  // namespace sl
