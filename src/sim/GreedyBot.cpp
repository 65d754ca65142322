// The reference bot: a greedy player of the blue side. Roads cost nothing,
// so every free road slot is worth filling; the question is where to. In
// order, once per gesture:
//   1. defend: a blue tower under enemy roads and short of troops gets a
//      road from the nearest blue tower that can spare a slot;
//   2. attack: the (blue tower, target) pair with the best score gets a road,
//      where a weak target, one the player already attacks (focus), a near
//      one and one that sends nothing back score better;
//   3. re-aim: a road into a safe, well-filled blue tower is cut when its
//      tower could attack instead, freeing the slot for step 2.
// See docs/bot.md.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "battle/ItemConfig.h"
#include "battle/ItemRoad.h"
#include "battle/TowerRules.h"
#include "sim/BattleView.h"
#include "sim/PointerDriver.h"
#include "sim/GreedyBot.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace sl {

namespace {

constexpr float kThinkEvery = 0.1f;     // game seconds between looks at the field
constexpr float kKeepRoadFor = 3.0f;    // a fresh road is not cut again at once
constexpr float kRelayAfter = 2.0f;     // nor a cut one laid again at once
constexpr int kSafeBlood = 30;          // a tower this full needs no more troops
constexpr float kFocusBonus = 6.0f;     // per blue road already into the target
constexpr float kReturnFirePenalty = 8.0f;  // the target sends a road back: a clash in the middle
constexpr float kDistanceWeight = 1.0f / 6.0f;

struct TowerView {
  int index = 0;
  int color = 0;
  int blood = 0;
  int level = 1;
  int kind = 0;
  Vector3 pos;
  std::vector<int> targets;  // where its standing roads lead
  bool CanLay() const { return kind != TowerRules::kArrowTower && static_cast<int>(targets.size()) < level; }
  bool Feeds(int j) const { return std::find(targets.begin(), targets.end(), j) != targets.end(); }
};

class GreedyBot : public SimPlayer {
 public:
  void Act(BattleView& battle, PointerDriver& pointer) override {
    float now = battle.BattleTime();
    if (now < nextThink_) return;
    nextThink_ = now + kThinkEvery;
    Look(battle);
    if (sight_.empty()) See(battle);
    // A drag that did not take (the pointer met something else) waits a while.
    if (pending_ && !towers_[static_cast<std::size_t>(pending_->first)].Feeds(pending_->second))
      cutAt_[*pending_] = now;
    pending_.reset();
    if (Defend(pointer, now) || Attack(pointer, now)) return;
    Reaim(pointer, now);
  }

 private:
  void Look(BattleView& battle) {
    towers_.clear();
    std::vector<ItemConfig*> all = battle.Towers();
    std::map<int, int> byId;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]) byId[all[i]->InstanceID()] = static_cast<int>(i);
    for (std::size_t i = 0; i < all.size(); ++i) {
      TowerView v;
      v.index = static_cast<int>(i);
      if (ItemConfig* t = all[i]) {
        v.color = t->ItemType();
        v.blood = t->BloodValue();
        v.level = t->Level();
        v.kind = t->AttackType();
        v.pos = t->TransPos();
        for (ItemRoad* r : t->Roads())
          if (r->roadState)
            if (auto it = byId.find(r->ItemInstanceID); it != byId.end()) v.targets.push_back(it->second);
      } else {
        v.color = -1;
      }
      towers_.push_back(v);
    }
  }

  // Who sees whom: towers and walls never move.
  void See(BattleView& battle) {
    std::vector<ItemConfig*> all = battle.Towers();
    Physics::SyncTransforms();
    std::size_t n = all.size();
    sight_.assign(n, std::vector<bool>(n, false));
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        if (i == j || !all[i] || !all[j]) continue;
        sight_[i][j] = TowerRules::Sees(*all[i], *all[j]);
      }
  }

  int EnemyRoadsInto(int j) const {
    int n = 0;
    for (const TowerView& t : towers_)
      if (t.color != TowerRules::kBlue && t.color >= 0 && t.Feeds(j)) ++n;
    return n;
  }
  int BlueRoadsInto(int j) const {
    int n = 0;
    for (const TowerView& t : towers_)
      if (t.color == TowerRules::kBlue && t.Feeds(j)) ++n;
    return n;
  }
  bool Threatened(const TowerView& t) const {
    int e = EnemyRoadsInto(t.index);
    return e > 0 && t.blood < 10 + 5 * e;
  }
  bool RecentlyCut(int a, int b, float now) const {
    auto it = cutAt_.find({a, b});
    return it != cutAt_.end() && now - it->second < kRelayAfter;
  }
  void Lay(PointerDriver& pointer, int a, int b, float now) {
    pointer.Drag(a, b);
    laidAt_[{a, b}] = now;
    pending_ = std::pair{a, b};
  }

  bool Defend(PointerDriver& pointer, float now) {
    const TowerView* weakest = nullptr;
    for (const TowerView& t : towers_)
      if (t.color == TowerRules::kBlue && Threatened(t) && (!weakest || t.blood < weakest->blood)) weakest = &t;
    if (!weakest) return false;
    int a = weakest->index;
    const TowerView* helper = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const TowerView& b : towers_) {
      if (b.color != TowerRules::kBlue || b.index == a || !b.CanLay() || !sight_[b.index][a]) continue;
      // A road back would replace the one the weak tower sends to its helper.
      if (b.Feeds(a) || weakest->Feeds(b.index) || RecentlyCut(b.index, a, now)) continue;
      float d = Vector3::Distance(b.pos, weakest->pos);
      if (d < best) best = d, helper = &b;
    }
    if (!helper) return false;
    Lay(pointer, helper->index, a, now);
    return true;
  }

  std::optional<std::pair<int, float>> BestTarget(const TowerView& b, float now) const {
    std::optional<std::pair<int, float>> best;
    for (const TowerView& t : towers_) {
      if (t.color == TowerRules::kBlue || t.color < 0 || !sight_[b.index][t.index] || b.Feeds(t.index)) continue;
      if (RecentlyCut(b.index, t.index, now)) continue;
      float score = static_cast<float>(t.blood) - kFocusBonus * static_cast<float>(BlueRoadsInto(t.index)) +
                    Vector3::Distance(b.pos, t.pos) * kDistanceWeight + (t.Feeds(b.index) ? kReturnFirePenalty : 0);
      if (!best || score < best->second) best = {t.index, score};
    }
    return best;
  }

  bool Attack(PointerDriver& pointer, float now) {
    int from = -1, to = -1;
    float best = std::numeric_limits<float>::max();
    for (const TowerView& b : towers_) {
      if (b.color != TowerRules::kBlue || !b.CanLay()) continue;
      if (auto t = BestTarget(b, now); t && t->second < best) best = t->second, from = b.index, to = t->first;
    }
    if (from < 0) return false;
    Lay(pointer, from, to, now);
    return true;
  }

  bool Reaim(PointerDriver& pointer, float now) {
    for (const TowerView& b : towers_) {
      if (b.color != TowerRules::kBlue || b.CanLay() || !BestTarget(b, now)) continue;
      for (int j : b.targets) {
        const TowerView& a = towers_[static_cast<std::size_t>(j)];
        if (a.color != TowerRules::kBlue || Threatened(a) || a.blood < kSafeBlood) continue;
        if (auto it = laidAt_.find({b.index, j}); it != laidAt_.end() && now - it->second < kKeepRoadFor) continue;
        if (pointer.Cut(b.index, j)) {
          cutAt_[{b.index, j}] = now;
          return true;
        }
      }
    }
    return false;
  }

  float nextThink_ = 0;
  std::vector<TowerView> towers_;
  std::vector<std::vector<bool>> sight_;
  std::map<std::pair<int, int>, float> laidAt_;
  std::map<std::pair<int, int>, float> cutAt_;
  std::optional<std::pair<int, int>> pending_;
};

}  // namespace

std::unique_ptr<SimPlayer> MakeGreedyBot() { return std::make_unique<GreedyBot>(); }

}  // namespace sl
