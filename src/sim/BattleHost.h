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
#include "sim/BattleView.h"
#include "sim/BattleWatch.h"
#include "platform/host/headless/HeadlessHost.h"

namespace sl {

struct LevelConfig;
class ItemConfig;

struct BattleHostOptions {
  std::string dataDir;  // the profile's folder; must be set
  std::uint64_t seed = 1;
  float frameSeconds = 1.0f / 90.0f;
  int screenWidth = 1080;  // the screen the camera, the HUD and the pointer use
  int screenHeight = 1920;
};

class BattleHost : public BattleView {
 public:
  explicit BattleHost(const BattleHostOptions& options);
  ~BattleHost() override;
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

  // The towers, their screen points (BattleView) and the hand on this host.
  // Game seconds since Start (0 before).
  float BattleTime() const override;
  void Gesture(Vector2 from, Vector2 to, int steps) override { host_->Drag(from, to, steps); }
  int FramesRun() const override { return host_->FramesRun(); }
  // What the HUD and the result screens would have heard.
  BattleWatch& Watch() { return watch_; }

 private:
  void LeaveResult();

  std::unique_ptr<HeadlessHost> host_;
  bool ready_ = false;
  std::string error_;
  float startTime_ = -1;
  int layoutFrame_ = -1;  // the frame count when the battlefield was laid out
  BattleWatch watch_;
};

}  // namespace sl
