/*
 * Writes battle events as JSON lines to a stream the caller owns and must keep alive. The
 * constructor installs the object as the observer, so the On... handlers run from within the
 * game's code, while AfterFrame is called by the simulator's loop. Lines are stamped by Line and
 * pass through Write, which drops them once Finish is done. Stop detaches the observer and freezes
 * the closing time, which Finish then uses.
 */
#include "sim/BattleTrace.h"

#include <cmath>

#include "battle/ItemArrow.h"
#include "battle/ItemConfig.h"
#include "battle/ItemPlayer.h"
#include "battle/ItemRoad.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfigManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

namespace {
// Milliseconds are kept: 12.34567 becomes 12.346.
double Rounded(double t) { return std::round(t * 1000.0) / 1000.0; }
double Now() { return GameCtrl::Instance()->BattleTime(); }
}  // namespace

BattleTrace::BattleTrace(std::ostream& out) : out_(out) {
  BattleEvents::SetObserver(this);
}

BattleTrace::~BattleTrace() {
  // There is one observer slot; if another observer has taken it since, that one stays.
  if (BattleEvents::Observer() == this) BattleEvents::SetObserver(nullptr);
}

Json BattleTrace::Towers() {
  Json towers = Json::array();
  std::vector<ItemConfig*> all = ItemConfigManager::Instance()->Items();
  for (std::size_t i = 0; i < all.size(); ++i) {
    ItemConfig* t = all[i];
    // Empty slots are skipped but still counted: with slot 1 empty, the entries carry index 0 and
    // 2.
    if (!t) continue;
    int roads = 0;
    for (ItemRoad* r : t->Roads()) roads += r->roadState ? 1 : 0;
    towers.push_back({{"index", static_cast<int>(i)},
                      {"color", t->ItemType()},
                      {"blood", t->BloodValue()},
                      {"level", t->Level()},
                      {"roads", roads}});
  }
  return towers;
}

Json BattleTrace::Line(const char* event) const {
  return Json{{"t", Rounded(Now())}, {"event", event}};
}

void BattleTrace::Write(const Json& line) {
  if (!finished_) out_ << line.dump() << '\n';
}

// Gives -1 when no tower has this id.
int BattleTrace::IndexOf(int instanceId) const {
  std::vector<ItemConfig*> all = ItemConfigManager::Instance()->Items();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] && all[i]->InstanceID() == instanceId) return static_cast<int>(i);
  return -1;
}

// A road hangs under its tower in the scene, so the sender is read from the parent; -1 when there
// is no parent or it is not a tower.
int BattleTrace::FromOf(const ItemRoad& road) const {
  Transform* parent = road.transform()->parent();
  auto* tower = parent ? parent->gameObject()->GetComponent<ItemConfig>() : nullptr;
  return tower ? tower->ItemIndex : -1;
}

void BattleTrace::AfterFrame() {
  // A loop, because one long frame can pass several seconds: going from 0.9 to 3.1 writes three
  // snapshots, all stamped 3.1 with the same towers. The small margin lets a clock at 0.99995
  // count as 1.
  while (!stopped_ && Now() + 1e-4 >= static_cast<double>(nextSnapshot_)) {
    Json line = Line("snapshot");
    line["towers"] = Towers();
    Write(line);
    ++nextSnapshot_;
  }
}

void BattleTrace::Stop() {
  if (BattleEvents::Observer() == this) BattleEvents::SetObserver(nullptr);
  // Only the first call sets the time, so Finish can call Stop again without moving it.
  if (!stopped_) stoppedAt_ = Now();
  stopped_ = true;
}

void BattleTrace::Finish(const std::string& result, const Json& towers) {
  Stop();
  // Built without Line, which would stamp the current clock; the game may have run on while the
  // result was awaited.
  Json line{{"t", Rounded(stoppedAt_)}, {"event", "result"}, {"result", result}, {"towers", towers}};
  Write(line);
  out_.flush();
  // Set last, since Write would otherwise drop the result line itself.
  finished_ = true;
}

void BattleTrace::OnCapture(const ItemConfig& tower, int oldColor) {
  Json line = Line("capture");
  line["tower"] = tower.ItemIndex;
  line["color"] = tower.ItemType();
  // Here "from" is a colour, not a tower index as in the road and unit lines.
  line["from"] = oldColor;
  line["blood"] = tower.BloodValue();
  Write(line);
}

void BattleTrace::OnRoadAccepted(const ItemConfig& tower, const ItemRoad& road) {
  Json line = Line("road");
  line["from"] = tower.ItemIndex;
  line["to"] = IndexOf(road.ItemInstanceID);
  line["color"] = road.playerColor;
  Write(line);
}

void BattleTrace::OnRoadDisposed(const ItemRoad& road) {
  if (road.ItemInstanceID == -1) return;  // a drag that was not accepted
  Json line = Line("road_removed");
  line["from"] = FromOf(road);
  line["to"] = IndexOf(road.ItemInstanceID);
  Write(line);
}

void BattleTrace::OnUnitSent(const ItemRoad& road, const ItemPlayer& unit) {
  int id = nextUnit_++;
  units_[&unit] = id;
  Json line = Line("unit");
  line["id"] = id;
  line["from"] = FromOf(road);
  line["to"] = IndexOf(road.ItemInstanceID);
  line["color"] = unit.ItemType();
  line["kind"] = unit.AttackType();
  Write(line);
}

void BattleTrace::OnUnitKilled(const ItemPlayer& unit) {
  Json line = Line("unit_dead");
  auto it = units_.find(&unit);
  // A unit whose sending was not heard gets -1.
  line["id"] = it == units_.end() ? -1 : it->second;
  line["color"] = unit.ItemType();
  Write(line);
}

void BattleTrace::OnArrowFired(const ItemConfig& tower, const ItemArrow& arrow) {
  Json line = Line("arrow");
  line["tower"] = tower.ItemIndex;
  line["color"] = arrow.ItemType();
  Write(line);
}

}  // namespace sl
