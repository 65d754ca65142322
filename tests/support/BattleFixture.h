// A battlefield in a headless run: hand-made layouts, the player's pointer on
// the towers and roads, and quick looks at the towers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "app/Common.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "battle/ItemPlayer.h"
#include "battle/ItemRoad.h"
#include "battle/LevelConfig.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "sim/BattleHost.h"
#include "sim/PointerDriver.h"
#include "support/TestSupport.h"

namespace sl::test {

struct TowerSpec {
  Vector3 pos;
  int color;
  int blood;
  int kind = 0;  // 0 soldiers, 1 tanks, 3 arrows
};

inline LevelConfig Layout(std::initializer_list<TowerSpec> towers, std::initializer_list<Vector3> walls = {}) {
  LevelConfig c;
  c.LeveleID = 1;
  c.SceneID = 1;
  for (const TowerSpec& t : towers)
    c.ItemArr.push_back({t.pos, {}, "Tower_001", t.blood, t.color, t.kind});
  for (Vector3 w : walls) c.BlockArr.push_back({w, {}, "Block_001"});
  return c;
}

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  // A fresh run (the last one ends first: a host resets the engine as it goes).
  void Restart() {
    pointer.reset();
    battle.reset();
    battle = std::make_unique<BattleHost>(BattleHostOptions{.dataDir = dir.Str(), .seed = 7});
    ASSERT_TRUE(battle->Ready()) << battle->Error();
    pointer = std::make_unique<PointerDriver>(*battle);
  }
  void TearDown() override {
    pointer.reset();
    battle.reset();
  }

  // Lays the layout out and starts the battle.
  void Play(const LevelConfig& layout, int pvpKey = -1) {
    battle->PrepareLayout(layout, pvpKey);
    battle->Start();
    battle->host().RunFrames(1);
  }
  ItemConfig* Tower(int i) { return battle->Tower(i); }
  void Seconds(float s) { battle->host().RunGameSeconds(s); }
  // Drags from tower a to tower b and lets the gesture finish.
  void DragTowers(int a, int b) {
    pointer->Drag(a, b);
    battle->host().RunFrames(pointer->Frames());
  }
  // Swipes across the road from -> to.
  void CutRoad(int from, int to) {
    ASSERT_TRUE(pointer->Cut(from, to));
    battle->host().RunFrames(pointer->Frames());
  }
  ItemRoad* RoadTo(int from, int to) { return Tower(from)->GetItemRoad(Tower(to)->InstanceID()); }
  bool Until(const std::function<bool()>& done, float seconds = 20) {
    return battle->host().RunUntil(done, static_cast<int>(seconds / battle->host().FrameSeconds()) + 1);
  }
  bool Decided() const { return GameCtrl::Instance()->GameState == GameState::GameEnd; }
  // The units on the battlefield now (walking or falling) of a colour.
  static std::vector<ItemPlayer*> Units(int color) {
    std::vector<ItemPlayer*> out;
    for (Transform* t : Common::LevelPlayerTrans()->children())
      if (auto* p = t->gameObject()->GetComponent<ItemPlayer>(); p && p->IsAlive && p->ItemType() == color)
        out.push_back(p);
    return out;
  }

  TempDir dir;
  std::unique_ptr<BattleHost> battle;
  std::unique_ptr<PointerDriver> pointer;
};

}  // namespace sl::test
