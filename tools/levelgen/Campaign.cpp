/*
 * Builds campaign levels by drawing random layouts until one passes every check. PlanLevel turns
 * the level number into counts and strengths without any randomness. MakeCampaignLevel then draws
 * towers for that plan, places them, adds obstacles between them and checks the whole. A failed
 * attempt is thrown away with its Placer, while the random generator runs on into the next. Levels
 * therefore depend on the order of draws: adding, removing or moving one changes what a given seed
 * produces.
 */
#include "Campaign.h"

#include <algorithm>
#include <cmath>

#include "Placer.h"
#include "Rng.h"

namespace sl::levelgen {

namespace {

constexpr int kAttempts = 400;      // whole-level draws before giving up
constexpr int kSpotTries = 200;     // spots tried for one tower
constexpr int kBlockTries = 60;     // spots tried for one obstacle
constexpr float kWallAspect = 2.0f;  // a box this long is a wall and stands across the line it cuts

int Round(double v) { return static_cast<int>(std::lround(v)); }

// One tower before it has a place.
struct TowerSpec {
  int color = 0;
  int kind = 0;
  int blood = 0;
  // Points into the Rules passed to Towers, which must outlive the spec.
  const Zone* zone = nullptr;
};

// With base 20 and spread 0.1 the result lies between 18 and 22. The clamp then holds it between
// least and 64.
int Blood(Rng& rng, double base, double spread, int least) {
  int b = Round(base * (1.0 + spread * rng.Range(-1.0, 1.0)));
  return std::clamp(b, least, 64);
}

// Kind 3 is an arrow tower and 1 a tank tower; every other kind gets the soldier template.
std::string TemplateFor(const Look& look, int kind) {
  return kind == 3 ? look.arrow : kind == 1 ? look.tank : look.soldier;
}

std::vector<TowerSpec> Towers(const Rules& rules, const LevelPlan& plan, Rng& rng) {
  const CampaignRules& c = rules.campaign;
  std::vector<TowerSpec> towers;
  for (int i = 0; i < plan.player; ++i) towers.push_back({0, 0, Blood(rng, plan.playerBlood, c.bloodSpread, 1), &c.player});
  // Indexed by the number of enemy colours, so two colours use entry 1, with one zone per colour.
  // The plan must have at least one colour.
  const auto& zones = c.enemyZones[plan.colours.size() - 1];
  for (std::size_t k = 0; k < plan.colours.size(); ++k)
    for (int i = 0; i < plan.enemyCounts[k]; ++i)
      towers.push_back({plan.colours[k], 0, Blood(rng, plan.enemyBlood, c.bloodSpread, 1), &zones[k]});
  for (int i = 0; i < plan.neutral; ++i) towers.push_back({2, 0, Blood(rng, plan.neutralBlood, c.bloodSpread, 1), &c.neutral});

  // Arrow towers: neutral ones first, then enemy ones, but every enemy
  // colour keeps a tower that lays roads. The player never starts with one.
  std::vector<std::size_t> neutrals, enemies;
  for (std::size_t i = 0; i < towers.size(); ++i) (towers[i].color == 2 ? neutrals : enemies).push_back(i);
  // The split above put everything that is not neutral here, so the player's towers, colour 0,
  // still have to come out.
  enemies.erase(std::remove_if(enemies.begin(), enemies.end(), [&](std::size_t i) { return towers[i].color == 0; }),
                enemies.end());
  rng.Shuffle(neutrals);
  rng.Shuffle(enemies);
  int arrows = plan.arrows;
  for (std::size_t i : neutrals)
    if (arrows > 0) towers[i].kind = 3, --arrows;
  for (std::size_t i : enemies) {
    if (arrows <= 0) break;
    // Counted afresh for each candidate, because earlier turns of the loop may have converted
    // towers of the same colour. Of two towers in a colour, one can become an arrow tower; the
    // other then finds a count of 1 and stays.
    int roadTowers = 0;
    for (const TowerSpec& t : towers) roadTowers += t.color == towers[i].color && t.kind != 3;
    if (roadTowers > 1) towers[i].kind = 3, --arrows;
  }
  // Tank towers among the rest, any owner.
  std::vector<std::size_t> roadTowers;
  for (std::size_t i = 0; i < towers.size(); ++i)
    if (towers[i].kind != 3) roadTowers.push_back(i);
  rng.Shuffle(roadTowers);
  // Asking for more tanks than there are towers left converts all of those and no more.
  for (int i = 0; i < plan.tanks && i < static_cast<int>(roadTowers.size()); ++i)
    towers[roadTowers[static_cast<std::size_t>(i)]].kind = 1;
  return towers;
}

// Draws spots in the tower's zone until the placer accepts one. False means kSpotTries ran out,
// and the caller gives up the whole attempt.
bool PlaceTower(Placer& placer, const TowerSpec& spec, const Look& look, Rng& rng) {
  for (int tries = 0; tries < kSpotTries; ++tries) {
    LevelItem item;
    item.ItemPos = placer.Snap({static_cast<float>(rng.Range(spec.zone->lo.x, spec.zone->hi.x)),
                                static_cast<float>(rng.Range(spec.zone->lo.y, spec.zone->hi.y))});
    item.ItemPrefabName = TemplateFor(look, spec.kind);
    item.ItemBlood = spec.blood;
    item.ItemColor = spec.color;
    item.ItemAttack = spec.kind;
    if (placer.TryTower(item)) return true;
  }
  return false;
}

// An obstacle across the line between two towers of different owners that
// see each other, so that it changes who can reach whom.
bool PlaceBlock(Placer& placer, const Rules& rules, TemplateShapes& shapes, const Look& look, Rng& rng) {
  for (int tries = 0; tries < kBlockTries; ++tries) {
    const LevelConfig& layout = placer.Layout();
    // Rebuilt on each try from the current layout, so obstacles placed earlier count when sight is
    // tested.
    FieldPlan plan;
    std::string error;
    if (!plan.Build(layout, shapes, error)) return false;
    std::size_t n = layout.ItemArr.size();
    std::size_t i = static_cast<std::size_t>(rng.Int(0, static_cast<int>(n) - 1));
    std::size_t j = static_cast<std::size_t>(rng.Int(0, static_cast<int>(n) - 1));
    // An unsuitable pair still uses up a try, which bounds the loop even when no pair qualifies.
    if (i == j || layout.ItemArr[i].ItemColor == layout.ItemArr[j].ItemColor) continue;
    if (plan.Between(i, j, rules.field.sightMargin) != Sight::Clear) continue;
    Vector3 a = layout.ItemArr[i].ItemPos, b = layout.ItemArr[j].ItemPos;
    // Stays in the middle part of the line, away from both towers.
    Vector3 at = Vector3::Lerp(a, b, static_cast<float>(rng.Range(0.35, 0.65)));
    LevelBlock block;
    block.ItemPrefabName = look.blocks[static_cast<std::size_t>(rng.Int(0, static_cast<int>(look.blocks.size()) - 1))];
    const ColliderShape* s = shapes.Get(block.ItemPrefabName, error);
    if (!s) return false;
    float yaw;
    // The yaw turns the box's z axis along the line, which leaves its long x side across it. For a
    // line along +x, d = (10, 0, 0) gives atan2(10, 0), which is 90 degrees.
    if (s->size.x >= kWallAspect * s->size.z) {
      Vector3 d = b - a;
      yaw = std::atan2(d.x, d.z) * kRad2Deg;  // its length across the line
    } else {
      yaw = static_cast<float>(rng.Int(0, 11)) * 15.0f;
    }
    // Rounds to steps of 15 degrees and folds into 0 up to 180. For example -50 becomes -45, then
    // 315, then 135. Adding 360 first keeps fmod from returning a negative angle.
    yaw = std::fmod(std::round(yaw / 15.0f) * 15.0f + 360.0f, 180.0f);  // a box looks the same turned half round
    block.ItemPos = placer.Snap({at.x, at.z});
    block.ItemAngle = {0, yaw == 0 ? 0.0f : yaw, 0};
    // It must cut the line it was put on, and plainly hide or not hide
    // every other pair.
    LevelConfig with = layout;
    // Tried on a copy, so a rejected block leaves the placer's layout as it was.
    with.BlockArr.push_back(block);
    FieldPlan after;
    if (!after.Build(with, shapes, error) || after.Between(i, j, rules.field.sightMargin) != Sight::Blocked ||
        after.GrazedLines(rules.field.sightMargin) > 0)
      continue;
    if (placer.TryBlock(block)) return true;
  }
  return false;
}

// A player's tower that sees one tower or none has nowhere to go but there.
bool PlayerSeesEnough(const LevelConfig& layout, const Rules& rules, TemplateShapes& shapes) {
  // Requires each of the player's towers to have a clear line to at least playerSight towers that
  // are not the player's. Enemy and neutral towers count alike.
  FieldPlan plan;
  std::string error;
  if (!plan.Build(layout, shapes, error)) return false;
  for (std::size_t i = 0; i < layout.ItemArr.size(); ++i) {
    if (layout.ItemArr[i].ItemColor != 0) continue;
    int sees = 0;
    for (std::size_t j = 0; j < layout.ItemArr.size(); ++j)
      sees += j != i && layout.ItemArr[j].ItemColor != 0 && plan.Between(i, j, rules.field.sightMargin) == Sight::Clear;
    if (sees < rules.campaign.playerSight) return false;
  }
  return true;
}

std::vector<int> ColoursFor(const Rules& rules, int level, int count) {
  std::vector<int> order = rules.campaign.enemyColours;
  // Levels 0 to 19 keep the configured order, 20 to 39 start from the second colour, 40 to 59 from
  // the third, and 60 starts over. The list needs at least two entries for the rotation to stay in
  // range.
  std::rotate(order.begin(), order.begin() + (level / 20) % 3, order.end());
  // The count must not exceed the list: resize would fill up with 0, the player's colour.
  order.resize(static_cast<std::size_t>(count));
  return order;
}

}  // namespace

int LevelPlan::Towers() const {
  int n = player + neutral;
  for (int e : enemyCounts) n += e;
  return n;
}

LevelPlan PlanLevel(const Rules& rules, int level) {
  const CampaignRules& c = rules.campaign;
  LevelPlan p;
  p.level = level;
  p.scene = SceneOfLevel(level);
  int towers = Round(c.towers.At(level));
  p.player = std::max(1, Round(c.playerTowers.At(level)));
  int enemies = std::max(1, Round(c.enemyTowers.At(level)));
  int colours = 1;
  // Every rule is checked and the last match wins, so their order matters. A rule from 10 with
  // every 5 matches levels 10, 15, 20 and so on; every must not be zero.
  for (const ColourRule& r : c.colours)
    if (level >= r.from && (level - r.from) % r.every == 0) colours = r.count;
  // Each colour needs at least one tower, so the enemy count rises to the number of colours if it
  // is lower.
  enemies = std::max(enemies, colours);
  p.colours = ColoursFor(rules, level, colours);
  // The remainder goes to the first colours: 7 enemies in 3 colours become 3, 2 and 2.
  for (int k = 0; k < colours; ++k) p.enemyCounts.push_back(enemies / colours + (k < enemies % colours ? 1 : 0));
  // Neutrals fill what is left: 12 towers with 3 player and 5 enemy ones leave 4. If the others
  // already exceed the total, there are none and the level simply has more towers.
  p.neutral = std::max(0, towers - p.player - enemies);
  // Arrow towers come from the neutral and the spare enemy towers.
  p.arrows = std::clamp(Round(c.arrowTowers.At(level)), 0, p.neutral + enemies - colours);
  // Towers() sums the player, neutral and enemy counts, so all three must be set before this line.
  p.tanks = std::clamp(Round(c.tankTowers.At(level)), 0, p.Towers() - p.arrows);
  p.obstacles = std::max(0, Round(c.obstacles.At(level)));
  p.playerBlood = c.playerBlood.At(level);
  p.enemyBlood = c.enemyBlood.At(level);
  p.neutralBlood = c.neutralBlood.At(level);
  return p;
}

std::optional<LevelConfig> MakeCampaignLevel(const Rules& rules, int level, int variant, TemplateShapes& shapes,
                                             const BattlefieldView* view, std::string& error) {
  LevelPlan plan = PlanLevel(rules, level);
  const Look& look = rules.LookOf(plan.scene);
  // Seed, level and variant fix the whole sequence, so the same rules and variant give the same
  // level again.
  Rng rng = Rng::For(rules.seed, static_cast<std::uint64_t>(level), static_cast<std::uint64_t>(variant));
  Misses misses;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Placer placer(rules.field, shapes, view);
    std::vector<TowerSpec> towers = Towers(rules, plan, rng);
    bool placed = true;
    // After the first failure the && skips PlaceTower for the remaining towers.
    for (const TowerSpec& t : towers) placed = placed && PlaceTower(placer, t, look, rng);
    if (!placed) {
      misses.Add("no room for every tower");
      continue;
    }
    for (int k = 0; k < plan.obstacles && placed; ++k) placed = PlaceBlock(placer, rules, shapes, look, rng);
    if (!placed) {
      misses.Add("no obstacle fits");
      continue;
    }
    LevelConfig& layout = placer.Layout();
    layout.LeveleID = level;
    layout.SceneID = plan.scene;
    // Checks the finished layout as a whole, since later pieces can affect earlier ones. The sight
    // check runs only when this finds nothing.
    auto problems = LayoutProblems(layout, rules.field, shapes, view);
    if (problems.empty() && !PlayerSeesEnough(layout, rules, shapes)) problems.push_back("the player sees too little");
    if (problems.empty()) return layout;
    // Only the first problem of an attempt is counted, so the final message is built from one
    // reason per attempt.
    misses.Add(problems.front());
  }
  error = "level " + std::to_string(level) + ": " + misses.Worst(kAttempts);
  return std::nullopt;
}

}  // namespace sl::levelgen
