// The rules the layouts are made from, as a designer writes them in
// rules.json: where things may stand, which templates each scene uses, the
// campaign's curve (per-level values between keyframes) and the PVP layouts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BattlefieldView.h"
#include "platform/core/Math.h"

namespace sl::levelgen {

// A value by level: straight lines between (level, value) points, flat
// before the first and after the last.
struct Keyframes {
  std::vector<std::pair<int, double>> points;
  double At(int level) const;
};

// A rectangle of the ground (x, z) where the centres of a group may stand.
struct Zone {
  Vector2 lo, hi;
};

// The templates a scene uses for each tower kind and its obstacles.
struct Look {
  std::string soldier, tank, arrow;
  std::vector<std::string> blocks;
};

struct FieldRules {
  Zone towers;               // where tower centres may stand
  Zone blocks;               // where obstacle footprints may reach
  float towerSpacing = 7.5f;  // centre to centre
  float towerGap = 2.0f;      // free ground between two footprints
  float blockGap = 1.5f;      // between an obstacle and anything else
  float sightMargin = 0.4f;   // a line of sight clears an obstacle by this, or is plainly cut
  float grid = 0.5f;          // positions are rounded to this
  ScreenRules screen;
};

// Levels from `from` on, every `every` levels, have `count` enemy colours.
struct ColourRule {
  int count = 2;
  int from = 1;
  int every = 1;
};

struct CampaignRules {
  int levels = 120;
  Keyframes towers, playerTowers, enemyTowers, tankTowers, arrowTowers, obstacles;
  Keyframes playerBlood, enemyBlood, neutralBlood;
  double bloodSpread = 0.2;  // each tower's troops vary by this share
  int playerSight = 2;       // towers each of the player's towers sees at the start
  std::vector<ColourRule> colours;
  std::vector<int> enemyColours{3, 1, 4};  // in the order they join a level
  Zone player, neutral;
  std::vector<std::vector<Zone>> enemyZones;  // [colour count - 1][colour]
  std::map<int, int> variants;                // level -> variant, when a designer wants another draw
};

// One PVP layout: every side gets the same sector of towers, turned to face
// the middle from its home, so that no side is favoured.
struct PvpLayoutRule {
  int id = 0;  // key x 1000 + running number
  int scene = 1;
  int ownTowers = 1;  // besides the home tower
  int neutrals = 1;   // per side, towards the middle
  int tanks = 0;      // of the side's own towers
  int blocks = 0;     // per side
  std::string centre;  // "", "soldier" or "arrow": a neutral tower in the middle
  int homeBlood = 20, ownBlood = 10, neutralBlood = 8, centreBlood = 10;
  int variant = 0;
};

struct PvpKeyRules {
  std::vector<Vector2> homes;  // the player's first, at the bottom
  Vector2 centre;
};

struct PvpRules {
  std::map<int, PvpKeyRules> keys;
  std::vector<PvpLayoutRule> layouts;
};

// How candidate layouts are played before one is kept.
struct PlaytestRules {
  std::string bot = "greedy";
  std::uint64_t seed = 1;   // of the battles
  float botSeconds = 400;   // game seconds the bot gets to win
  float idleSeconds = 240;  // and the idle player to show it cannot
  float cpuSeconds = 8;     // a battle this slow to simulate (units piling up) counts as not played
  float realSeconds = 60;   // and one that hangs is given up after this
  int idleFrom = 3;         // campaign levels from here on must not fall to an idle player
  int candidates = 8;       // draws per level and round
  int rounds = 3;           // rounds of draws for levels without a playable one
  Keyframes targetSeconds;  // the bot's time to win the curve aims at
  int jumpWindow = 20;      // a level's time stays under jumpMargin x the median
  double jumpMargin = 1.8;  // of this many levels before it
  double pvpTargetSeconds = 60;
};

struct Rules {
  std::uint64_t seed = 1;
  FieldRules field;
  std::vector<Look> looks;  // scene 1..4
  CampaignRules campaign;
  PvpRules pvp;
  PlaytestRules playtest;
  std::filesystem::path pinnedDir;  // hand-tuned layouts that regeneration keeps

  const Look& LookOf(int scene) const { return looks[static_cast<std::size_t>(scene - 1) % looks.size()]; }
};

// Reads a rules file (JSON with // comments); none with `error` naming the
// file and the offending entry.
std::optional<Rules> LoadRules(const std::filesystem::path& file, std::string& error);

// The scene of a campaign level: the four scenes take turns every 20 levels.
constexpr int SceneOfLevel(int level) { return (level / 20) % 4 + 1; }

}  // namespace sl::levelgen
