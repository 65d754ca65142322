// A headless run of the game for one battle at a time: the main scene with
// the long-lived services started as at start-up, but without the screens
// (the loading screen would lay out its own battlefield). Tests, the
// simulator and the benchmarks drive battles through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "battle/sim/BattleWatch.h"
#include "platform/host/headless/HeadlessHost.h"

namespace sl {

struct LevelConfig;
class ItemConfig;

struct BattleHostOptions {
  std::string dataDir;  // the profile's folder; must be set
  std::uint64_t seed = 1;
  float frameSeconds = 1.0f / 90.0f;
};

class BattleHost {
 public:
  explicit BattleHost(const BattleHostOptions& options);
  ~BattleHost();
  BattleHost(const BattleHost&) = delete;
  BattleHost& operator=(const BattleHost&) = delete;

  HeadlessHost& host() { return *host_; }
  // Whether start-up went through (scene loaded, tables arrived).
  bool Ready() const { return ready_; }
  const std::string& Error() const { return error_; }

  // Lays the battlefield out: a campaign battle at the profile's level
  // (`level` > 0 sets the profile's level first), a PVP match against
  // `pvpKey` opponents, or a given layout.
  void PrepareLevel(int level);
  void PreparePvp(int pvpKey);
  void PrepareLayout(const LevelConfig& layout, int pvpKey);
  // The start button: the battle runs from the next frame. As in the game,
  // the press comes at least one frame after the layout: a battle laid out
  // and started in the same frame would see each tower's first frame (which
  // resets the enemy timer) after the start, and the first enemy road late.
  void Start();

  // The towers in layout order.
  std::vector<ItemConfig*> Towers() const;
  ItemConfig* Tower(int index) const;
  // Where a world point shows on the screen (pixels, origin lower-left).
  Vector2 ScreenPoint(Vector3 world) const;
  // Where the pointer goes to press a tower: the middle of its body on screen.
  Vector2 TowerPoint(int index) const;
  // Game seconds since Start (0 before).
  float BattleTime() const;
  // What the HUD and the result screens would have heard.
  BattleWatch& Watch() { return watch_; }

 private:
  std::unique_ptr<HeadlessHost> host_;
  bool ready_ = false;
  std::string error_;
  float startTime_ = -1;
  int layoutFrame_ = -1;  // the frame count when the battlefield was laid out
  BattleWatch watch_;
};

}  // namespace sl
