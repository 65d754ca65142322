#include "PhoneScreen.h"

#include <algorithm>
#include <limits>

#include "app/Common.h"
#include "battle/ItemConfig.h"
#include "battle/LevelConfig.h"
#include "sim/BattleHost.h"
#include "sim/RunFolder.h"
#include "data/UserDataManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"
#include "ui/UIPanelManager.h"

namespace sl::levelgen {

namespace {

// The HUD's boost button pulses over a second and back: watch it longer.
constexpr float kWatchSeconds = 2.2f;
// A read-out pops for 0.2 s when its count changes.
constexpr float kReadoutWatchSeconds = 0.4f;
// A level with no tutorial hand: the hand points at towers by design.
constexpr int kPlainLevel = 3;
// The measured tower's troops at its three levels (1..9, 10..29, 30 and up).
constexpr int kBloodByLevel[] = {5, 20, 64};
constexpr const char* kReadoutParent = "Towers";

struct Box {
  float xMin = std::numeric_limits<float>::max(), yMin = xMin;
  float xMax = std::numeric_limits<float>::lowest(), yMax = xMax;
  bool Empty() const { return xMin > xMax; }
  void Add(Vector2 p) {
    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  }
  Rect AsRect(Vector2 from = {}) const { return {xMin - from.x, yMin - from.y, xMax - xMin, yMax - yMin}; }
};

// Everything drawn under `obj` that shows.
void AddDrawn(GameObject* obj, Box& box) {
  for (Graphic* g : obj->GetComponentsInChildren<Graphic>())
    if (g->isActiveAndEnabled())
      for (Vector2 c : g->ScreenCorners()) box.Add(c);
}

int Frames(const HeadlessHost& host, float seconds) { return static_cast<int>(seconds / host.FrameSeconds()) + 1; }

}  // namespace

std::string PhoneScreen::Name() const { return std::to_string(width) + " \u00d7 " + std::to_string(height); }

std::optional<PhoneScreen> MeasurePhoneScreen(int width, int height, std::string& error) {
  RunFolder data("levelgen-phone-");
  BattleHost battle({.dataDir = data.Str(), .screenWidth = width, .screenHeight = height});
  if (!battle.Ready()) {
    error = battle.Error();
    return std::nullopt;
  }
  PhoneScreen screen;
  screen.width = width;
  screen.height = height;
  Camera* cam = Common::GameCamera();
  if (!cam || !cam->orthographic) {
    error = "the main scene has no orthographic battlefield camera";
    return std::nullopt;
  }
  auto point = [&](Vector3 w) {
    Vector3 s = cam->WorldToScreenPoint(w);
    return Vector2{s.x, s.y};
  };
  screen.origin = point({0, 0, 0});
  screen.axisX = point({1, 0, 0}) - screen.origin;
  screen.axisY = point({0, 1, 0}) - screen.origin;
  screen.axisZ = point({0, 0, 1}) - screen.origin;

  // A campaign battle as the start button begins it: the layout behind the
  // home screen, the HUD, then the start. Tower 0 is the one measured.
  UserDataManager::Instance()->SetLevelID(kPlainLevel);
  LevelConfig layout;
  layout.LeveleID = kPlainLevel;
  layout.SceneID = 1;
  layout.ItemArr = {{{0, 0, 0}, {}, "Tower_001", kBloodByLevel[0], 0, 0}, {{0, 0, 20}, {}, "Tower_001", 10, 2, 0}};
  battle.PrepareLayout(layout, -1);
  battle.host().RunFrames(1);
  UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
  battle.Start();
  BaseLogic* logic = UIPanelManager::Instance()->GetLogic(PanelType::BattlePanel);
  GameObject* panel = logic && logic->uiPanel ? logic->uiPanel->panelObj.Get() : nullptr;
  std::vector<ItemConfig*> towers = battle.Towers();
  if (!panel || towers.empty()) {
    error = "the battle HUD did not open over a battle";
    return std::nullopt;
  }
  for (Transform* t = panel->transform(); t; t = t->parent())
    if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) {
      screen.canvasScale = canvas->scaleFactor();
      break;
    }

  // Hints that come and go without taking presses (the tutorial hand and
  // tip) may pass over towers; what shows from the start or takes presses
  // is kept clear of.
  std::vector<const GameObject*> shownAtStart;
  for (int i = 0; i < panel->transform()->childCount(); ++i)
    if (GameObject* child = panel->transform()->GetChild(i)->gameObject(); child->activeInHierarchy())
      shownAtStart.push_back(child);
  auto keptClear = [&](GameObject* piece) {
    if (std::find(shownAtStart.begin(), shownAtStart.end(), piece) != shownAtStart.end()) return true;
    for (Graphic* g : piece->GetComponentsInChildren<Graphic>())
      if (g->isActiveAndEnabled() && g->raycastTarget) return true;
    return false;
  };
  std::vector<std::pair<std::string, Box>> plates;
  Box readout;
  Transform* readouts = nullptr;
  auto watch = [&](float seconds) {
    for (int f = Frames(battle.host(), seconds); f > 0; --f) {
      battle.host().RunFrames(1);
      Transform* root = panel->transform();
      for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i)->gameObject();
        if (child->name() == kReadoutParent) {
          readouts = child->transform();
          continue;
        }
        if (!child->activeInHierarchy() || !keptClear(child)) continue;
        auto it = std::find_if(plates.begin(), plates.end(), [&](const auto& p) { return p.first == child->name(); });
        if (it == plates.end()) it = plates.insert(plates.end(), {child->name(), Box{}});
        AddDrawn(child, it->second);
      }
      // The read-out of tower 0: the one that follows it most closely.
      if (!readouts) continue;
      Vector2 foot = point(towers[0]->transform()->position());
      GameObject* nearest = nullptr;
      float best = std::numeric_limits<float>::max();
      for (int i = 0; i < readouts->childCount(); ++i) {
        GameObject* r = readouts->GetChild(i)->gameObject();
        Box b;
        AddDrawn(r, b);
        if (b.Empty()) continue;
        float d = (b.AsRect().center() - foot).SqrLength();
        if (d < best) best = d, nearest = r;
      }
      if (!nearest) continue;
      Box mine;
      AddDrawn(nearest, mine);
      for (Vector2 c : {Vector2{mine.xMin, mine.yMin}, Vector2{mine.xMax, mine.yMax}}) readout.Add(c - foot);
    }
  };
  watch(kWatchSeconds);
  for (int blood : kBloodByLevel) {
    int more = blood - towers[0]->BloodValue();
    if (more > 0) towers[0]->UpdateBlood(more, towers[0]->ItemType());
    watch(kReadoutWatchSeconds);
  }
  if (readout.Empty()) {
    error = "the battle HUD shows no read-out over a tower";
    return std::nullopt;
  }
  screen.readout = readout.AsRect();
  for (const auto& [name, box] : plates)
    if (!box.Empty()) screen.hud.push_back({name, box.AsRect()});
  return screen;
}

}  // namespace sl::levelgen
