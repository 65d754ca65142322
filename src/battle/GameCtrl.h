// The battle's controller: the game state, laying out a campaign or PVP
// battlefield, starting and ending a battle, driving the battlefield every
// frame while it runs, and the swipe that cuts the player's roads.
#pragma once

#include "app/Singleton.h"
#include "battle/GameState.h"
#include "platform/core/Math.h"

namespace sl {

struct LevelConfig;

class GameCtrl : public Singleton<GameCtrl> {
 public:
  // Written directly by some callers (the referee sets GameEnd).
  sl::GameState GameState = sl::GameState::None;

  int LevelID() const { return levelID_; }
  int Score() const { return score_; }
  int StarCount() const { return starCount_; }
  int Gold() const { return gold_; }
  int PVPState() const { return pvpState_; }
  // Counts the battlefields laid out, so a late answer (a rewarded video)
  // can tell whether the battlefield it was bought for is still the one.
  int BattlefieldSerial() const { return battlefieldSerial_; }
  // Game seconds since the battle's start (0 before it), counted in the
  // battle's own frames whatever the run played before, and standing still
  // once the battle is decided: the towers' enemy timers, the bots and the
  // traces read it.
  double BattleTime() const { return battleTime_; }
  Vector3 mousePos;

  void OnHandleGameState(sl::GameState _gameState);
  // -1: the profile's campaign level; 1..3: a PVP match against that many.
  void GameReady(int pvpType);
  // The same with a layout given by the caller (tools, tests) instead of
  // the configuration assets'.
  void GameReady(int pvpType, const LevelConfig& layout);
  void OnHandleHitCount(int count);
  void OnHandleGold(int num);
  void Dispose() override {}

 protected:
  friend class Singleton<GameCtrl>;
  void Init() override;

 private:
  void GameStart();
  void GameEnd();
  void GamePause();
  void GameResume();
  void GameDie();
  void GameRevive() {}
  void PrepareBattlefield(int pvpType, const LevelConfig* layout);
  void LoadLevel();
  void LoadPVPLevel(int playerNum);
  // The layout asset lacks the battle asked for: logged once, the run ends.
  void NoLayout(const char* asset, const std::string& what);
  // Lays out scene, towers and obstacles of a layout.
  void LoadLayout(const LevelConfig& config);
  void OnUpdaten();
  void DragLine();

  int levelID_ = 0;
  int score_ = 0;
  int starCount_ = 0;
  int gold_ = 0;
  int pvpState_ = -1;
  int battlefieldSerial_ = 0;
  double battleTime_ = 0;
  bool battleClockRuns_ = false;
};

}  // namespace sl
