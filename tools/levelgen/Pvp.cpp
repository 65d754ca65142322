/*
 * Draws a sector in coordinates relative to a home, then places each of its pieces at all homes
 * through a Placer. An attempt places the sector's towers, then the optional middle tower, then
 * the obstacles, and ends with a check of the whole layout. A failed attempt starts over with the
 * same generator running on, so the next one draws different pieces. The order of the random draws
 * is part of the result: changing it changes the layouts a seed gives.
 */
#include "Pvp.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "Placer.h"
#include "Rng.h"

namespace sl::levelgen {

namespace {

constexpr int kAttempts = 200;
constexpr int kPieceTries = 40;  // draws of one piece before the whole layout is drawn again
// Where a sector's pieces go around its home: distance and bearing from
// the direction of the middle (degrees).
struct Ring {
  float nearest, farthest, bearing;
};
constexpr Ring kOwnRing{7.5f, 12.5f, 110};
constexpr Ring kNeutralRing{12, 20, 45};
constexpr Ring kBlockRing{6, 14, 60};
// Indexed by the home's position in the key's list, so a key can have at most four homes.
constexpr int kSideColours[] = {0, 3, 1, 4};  // the player, then the opponents

struct LocalTower {
  float side, ahead;
  int kind, blood, color;  // color: -1 the side's own, 2 neutral
};
struct LocalBlock {
  float side, ahead, yaw;
  std::string prefab;
};

// A frame at a home, facing the middle.
struct Frame {
  Vector2 origin, ahead, side;
  float yaw;  // of `ahead`, degrees about +y
  Vector2 At(float s, float a) const { return origin + side * s + ahead * a; }
};

// A home at (0, -20) with the middle at (0, 0) gets ahead (0, 1), yaw 0 and side (1, 0). A home
// right on the middle has no direction and faces +z.
Frame FrameAt(Vector2 home, Vector2 centre) {
  Vector2 d = centre - home;
  float len = d.Length();
  Vector2 ahead = len > 0 ? d / len : Vector2{0, 1};
  // Our own yaw convention: the engine's +x and +z turned by the same angle.
  float yaw = std::atan2(ahead.x, ahead.y) * kRad2Deg;
  Quaternion q = Quaternion::Euler({0, yaw, 0});
  Vector3 x = q * Vector3::Right();
  return {home, ahead, {x.x, x.z}, yaw};
}

std::string TemplateFor(const Look& look, int kind) {
  return kind == 3 ? look.arrow : kind == 1 ? look.tank : look.soldier;
}

// A point of the ring in the sector's frame: (side, ahead).
std::pair<float, float> InRing(Rng& rng, const Ring& ring) {
  // Bearing 0 lies straight ahead and its sign picks the side. Beyond 90 degrees a piece falls
  // behind the home: distance 10 at 110 degrees gives ahead of about -3.4.
  float d = static_cast<float>(rng.Range(ring.nearest, ring.farthest));
  float b = static_cast<float>(rng.Range(-ring.bearing, ring.bearing)) * kDeg2Rad;
  return {d * std::sin(b), d * std::cos(b)};
}

// Rounds to steps of 15 degrees and folds half turns together, into [0, 180). The 720 keeps fmod's
// argument positive for the yaws used here: -30 becomes 690, then 150.
float Quarter(float yaw) { return std::fmod(std::round(yaw / 15.0f) * 15.0f + 720.0f, 180.0f); }

}  // namespace

std::optional<LevelConfig> MakePvpLayout(const Rules& rules, const PvpLayoutRule& lr, int variant, TemplateShapes& shapes,
                                         const BattlefieldView* view, std::string& error) {
  // The thousands of the id choose the key: 2003 uses key 2, which must be present in the rules.
  int key = lr.id / 1000;
  const PvpKeyRules& kr = rules.pvp.keys.at(key);
  const Look& look = rules.LookOf(lr.scene);
  // Seeded from the layout's id, so the draws of other layouts do not shift this one. The two
  // variants are summed: 2 + 1 gives the same draw as 3 + 0.
  Rng rng = Rng::For(rules.seed, static_cast<std::uint64_t>(lr.id), static_cast<std::uint64_t>(lr.variant + variant));
  std::vector<Frame> frames;
  for (Vector2 h : kr.homes) frames.push_back(FrameAt(h, kr.centre));
  Misses misses;

  // Each failed attempt records exactly one miss, so the counts in misses add up to the number of
  // attempts.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The sector, in its own frame.
    std::vector<LocalTower> sector{{0, 0, 0, lr.homeBlood, -1}};
    for (int i = 0; i < lr.ownTowers; ++i) {
      auto [side, ahead] = InRing(rng, kOwnRing);
      // The first lr.tanks towers become tanks: with three own towers and one tank, the other two
      // are soldiers.
      sector.push_back({side, ahead, i < lr.tanks ? 1 : 0, lr.ownBlood, -1});
    }
    for (int i = 0; i < lr.neutrals; ++i) {
      auto [side, ahead] = InRing(rng, kNeutralRing);
      sector.push_back({side, ahead, 0, lr.neutralBlood, 2});
    }
    std::vector<LocalBlock> blocks;
    for (int i = 0; i < lr.blocks; ++i) {
      // look.blocks must not be empty when lr.blocks is above zero, because the draw gives index 0
      // even for an empty list.
      std::string prefab = look.blocks[static_cast<std::size_t>(rng.Int(0, static_cast<int>(look.blocks.size()) - 1))];
      auto [side, ahead] = InRing(rng, kBlockRing);
      blocks.push_back({side, ahead, static_cast<float>(rng.Int(0, 11)) * 15.0f, prefab});
    }

    Placer placer(rules.field, shapes, view);
    // One piece at every side at once; a piece that does not fit at every
    // side is drawn again.
    auto everySide = [&](auto put, auto redraw, const char* miss) {
      for (int tries = 0; tries < kPieceTries; ++tries) {
        Placer trial = placer;
        bool fits = true;
        for (std::size_t s = 0; s < frames.size() && fits; ++s) fits = put(trial, s);
        if (fits) {
          placer = trial;
          return true;
        }
        redraw();
      }
      misses.Add(miss);
      return false;
    };
    bool placed = true;
    for (std::size_t part = 0; part < sector.size() && placed; ++part) {
      // A reference, so that a redraw changes the position the next try reads.
      LocalTower& t = sector[part];
      placed = everySide(
          [&](Placer& p, std::size_t s) {
            LevelItem item;
            item.ItemPos = p.Snap(frames[s].At(t.side, t.ahead));
            item.ItemColor = t.color < 0 ? kSideColours[s] : t.color;
            item.ItemAttack = t.kind;
            item.ItemBlood = t.blood;
            item.ItemPrefabName = TemplateFor(look, t.kind);
            return p.TryTower(item);
          },
          [&] {
            // Part 0 is the home tower, which has to stay at the frame's origin; the others are
            // drawn again from their own ring.
            if (part > 0) std::tie(t.side, t.ahead) = InRing(rng, t.color == 2 ? kNeutralRing : kOwnRing);
          },
          t.color == 2 ? "no room for a neutral tower" : "no room for a side's tower");
    }
    // Shared by all sides, so it is placed once and directly. Its position is fixed, and a refusal
    // ends the attempt without a redraw.
    if (placed && !lr.centre.empty()) {
      LevelItem item;
      item.ItemPos = placer.Snap(kr.centre);
      item.ItemColor = 2;
      item.ItemAttack = lr.centre == "arrow" ? 3 : 0;
      item.ItemBlood = lr.centreBlood;
      item.ItemPrefabName = TemplateFor(look, item.ItemAttack);
      placed = placer.TryTower(item);
      if (!placed) misses.Add("no room in the middle");
    }
    for (std::size_t k = 0; k < blocks.size() && placed; ++k) {
      LocalBlock& b = blocks[k];
      placed = everySide(
          [&](Placer& p, std::size_t s) {
            LevelBlock block;
            block.ItemPrefabName = b.prefab;
            block.ItemPos = p.Snap(frames[s].At(b.side, b.ahead));
            // Adding the frame's yaw keeps the obstacle at the same angle to the middle on each
            // side: a local 30 in a frame turned by 90 becomes 120.
            float yaw = Quarter(b.yaw + frames[s].yaw);
            block.ItemAngle = {0, yaw == 0 ? 0.0f : yaw, 0};
            return p.TryBlock(block);
          },
          [&] {
            std::tie(b.side, b.ahead) = InRing(rng, kBlockRing);
            b.yaw = static_cast<float>(rng.Int(0, 11)) * 15.0f;
          },
          "no room for an obstacle");
    }
    if (!placed) continue;
    LevelConfig& layout = placer.Layout();
    layout.LeveleID = lr.id;
    layout.SceneID = lr.scene;
    // The finished layout must also pass the full field check; only the first problem found is
    // counted for the message.
    auto problems = LayoutProblems(layout, rules.field, shapes, view);
    if (problems.empty()) return layout;
    misses.Add(problems.front());
  }
  error = "PVP layout " + std::to_string(lr.id) + ": " + misses.Worst(kAttempts);
  return std::nullopt;
}

}  // namespace sl::levelgen
