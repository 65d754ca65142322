/*
 * Loads the designer's rules file into a Rules value and works out per-level values from
 * keyframes. LoadRules parses the file to a tree and hands one section after another to the Read
 * functions, which pull their values out through one shared Reader. The Reader keeps only the
 * first problem it meets, so reading carries on past a bad entry and the outcome is looked at
 * once, at the end. Until then the Rules value may be half filled; it reaches the caller only if
 * no problem was noted.
 */
#include "Rules.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/serial/Json.h"

namespace sl::levelgen {

// Finds the first point at or above the level and goes along the straight line from the point
// before it. With points (1, 4) and (21, 8), level 6 gives 4 + (8 - 4) * 5 / 20 = 5. No points at
// all give 0. The search relies on levels that rise, which Reader::Curve enforces.
double Keyframes::At(int level) const {
  if (points.empty()) return 0;
  if (level <= points.front().first) return points.front().second;
  for (std::size_t i = 1; i < points.size(); ++i) {
    auto [l1, v1] = points[i];
    if (level <= l1) {
      // The search passed the point before this one, so l0 < level <= l1 holds: the share of the
      // way is above 0 and at most 1, and the divisor below cannot be zero.
      auto [l0, v0] = points[i - 1];
      return v0 + (v1 - v0) * static_cast<double>(level - l0) / static_cast<double>(l1 - l0);
    }
  }
  return points.back().second;
}

namespace {

// Reads values out of the rules tree, remembering the first problem with
// the JSON pointer of its entry.
class Reader {
 public:
  // Keeps a reference, so the string must outlive the reader and start out empty: text already in
  // it would count as a problem and hide the real first one.
  explicit Reader(std::string& error) : error_(error) {}
  bool ok() const { return error_.empty(); }

  // Returns false each time, also when the new text is dropped because an earlier problem is
  // already held.
  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
    return false;
  }
  // Gives a pointer into the tree, not a copy, so it is good only while the parsed root lives. A
  // parent that is not an object counts as lacking the key, so callers need not test its type
  // first.
  const Json* Need(const Json& j, const std::string& key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) {
      Fail(where + "/" + key, "missing");
      return nullptr;
    }
    return &j[key];
  }
  // Leaves `out` alone when the entry is missing or of the wrong type, so the default from Rules.h
  // stays. `required` forgives absence only: an optional entry that is not a number is still a
  // problem.
  template <typename T>
  void Num(const Json& j, const std::string& key, const std::string& where, T& out, bool required = true) {
    if (!j.is_object() || !j.contains(key)) {
      if (required) Fail(where + "/" + key, "missing");
      return;
    }
    if (!j[key].is_number()) {
      Fail(where + "/" + key, "expected a number");
      return;
    }
    out = j[key].get<T>();
  }
  void Str(const Json& j, const std::string& key, const std::string& where, std::string& out, bool required = true) {
    if (!j.is_object() || !j.contains(key)) {
      if (required) Fail(where + "/" + key, "missing");
      return;
    }
    if (!j[key].is_string()) {
      Fail(where + "/" + key, "expected a string");
      return;
    }
    out = j[key].get<std::string>();
  }
  void Vec2(const Json& j, const std::string& where, Vector2& out) {
    if (!ReadVector2(j, out)) Fail(where, "expected [x, z]");
  }
  // Reads the pair through a Vector2, whose x is the low end and y the high one. Equal ends pass,
  // [5, 3] fails, and both ends are set together or not at all.
  void Range(const Json& j, const std::string& key, const std::string& where, float& lo, float& hi) {
    const Json* r = Need(j, key, where);
    Vector2 v;
    if (!r || !ReadVector2(*r, v) || v.x > v.y) {
      // Need has already noted a missing entry; only one that is there but malformed is reported
      // here.
      if (r) Fail(where + "/" + key, "expected [low, high]");
      return;
    }
    lo = v.x, hi = v.y;
  }
  // The corners are Vector2, so the ground's z lands in their y: "x": [-8, 8] with "z": [-30, -10]
  // gives lo (-8, -30) and hi (8, -10).
  void ZoneOf(const Json& j, const std::string& where, Zone& z) {
    Range(j, "x", where, z.lo.x, z.hi.x);
    Range(j, "z", where, z.lo.y, z.hi.y);
  }
  // Appends to `out`, which should come in empty, and stops at the first bad point.
  void Curve(const Json& j, const std::string& key, const std::string& where, Keyframes& out) {
    const Json* c = Need(j, key, where);
    if (!c) return;
    std::string at = where + "/" + key;
    if (!c->is_array() || c->empty()) {
      Fail(at, "expected [[level, value], ...]");
      return;
    }
    for (std::size_t i = 0; i < c->size(); ++i) {
      const Json& p = (*c)[i];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number()) {
        Fail(at + "/" + std::to_string(i), "expected [level, value]");
        return;
      }
      int level = p[0].get<int>();
      // A repeated level is refused as well as a falling one: levels 1, 20, 20 fail at entry 2.
      if (!out.points.empty() && level <= out.points.back().first) {
        Fail(at + "/" + std::to_string(i), "levels must rise");
        return;
      }
      out.points.emplace_back(level, p[1].get<double>());
    }
  }

 private:
  std::string& error_;
};

// The spacings have defaults in FieldRules but must still be in the file; of the plain numbers
// here only `grid` may be left out.
void ReadField(Reader& r, const Json& j, FieldRules& f) {
  const std::string at = "/field";
  if (const Json* t = r.Need(j, "towers", at)) r.ZoneOf(*t, at + "/towers", f.towers);
  if (const Json* b = r.Need(j, "blocks", at)) r.ZoneOf(*b, at + "/blocks", f.blocks);
  r.Num(j, "towerSpacing", at, f.towerSpacing);
  r.Num(j, "towerGap", at, f.towerGap);
  r.Num(j, "blockGap", at, f.blockGap);
  r.Num(j, "sightMargin", at, f.sightMargin);
  r.Num(j, "grid", at, f.grid, false);
  if (const Json* s = r.Need(j, "screen", at)) {
    const std::string sa = at + "/screen";
    if (const Json* sizes = r.Need(*s, "sizes", sa)) {
      // The file's list replaces whatever sizes were there before instead of adding to them.
      f.screen.sizes.clear();
      if (!sizes->is_array() || sizes->empty()) r.Fail(sa + "/sizes", "expected [[width, height], ...]");
      // Fail does not leave the function, so the loop has to test for an array itself.
      for (std::size_t i = 0; sizes->is_array() && i < sizes->size(); ++i) {
        Vector2 v;
        const std::string where = sa + "/sizes/" + std::to_string(i);
        // The sizes arrive as floating-point values, so whole pixels are told by comparing with
        // the floor: 1080 passes, 1080.5 does not. The casts below then drop no fraction.
        if (!ReadVector2((*sizes)[i], v) || v.x < 1 || v.y < 1 || v.x != std::floor(v.x) || v.y != std::floor(v.y)) {
          r.Fail(where, "expected [width, height] in whole pixels");
          break;
        }
        f.screen.sizes.emplace_back(static_cast<int>(v.x), static_cast<int>(v.y));
      }
    }
    r.Num(*s, "edge", sa, f.screen.edge);
    r.Num(*s, "hudGap", sa, f.screen.hudGap);
  }
}

// Entry i is scene i + 1, the order Rules::LookOf counts on. Insisting on four entries also keeps
// its modulo by the list's size away from zero.
void ReadLooks(Reader& r, const Json& j, std::vector<Look>& looks) {
  if (!j.is_array() || j.size() != 4) {
    r.Fail("/looks", "expected one entry for each of the four scenes");
    return;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string at = "/looks/" + std::to_string(i);
    Look l;
    r.Str(j[i], "soldier", at, l.soldier);
    r.Str(j[i], "tank", at, l.tank);
    r.Str(j[i], "arrow", at, l.arrow);
    if (const Json* b = r.Need(j[i], "blocks", at)) {
      if (!b->is_array() || b->empty()) r.Fail(at + "/blocks", "expected template names");
      else
        for (const Json& n : *b) l.blocks.push_back(n.is_string() ? n.get<std::string>() : "");
    }
    looks.push_back(l);
  }
}

void ReadCampaign(Reader& r, const Json& j, CampaignRules& c) {
  const std::string at = "/campaign";
  r.Num(j, "levels", at, c.levels);
  if (const Json* curve = r.Need(j, "curve", at)) {
    const std::string ca = at + "/curve";
    r.Curve(*curve, "towers", ca, c.towers);
    r.Curve(*curve, "playerTowers", ca, c.playerTowers);
    r.Curve(*curve, "enemyTowers", ca, c.enemyTowers);
    r.Curve(*curve, "tankTowers", ca, c.tankTowers);
    r.Curve(*curve, "arrowTowers", ca, c.arrowTowers);
    r.Curve(*curve, "obstacles", ca, c.obstacles);
    r.Curve(*curve, "playerBlood", ca, c.playerBlood);
    r.Curve(*curve, "enemyBlood", ca, c.enemyBlood);
    r.Curve(*curve, "neutralBlood", ca, c.neutralBlood);
  }
  r.Num(j, "bloodSpread", at, c.bloodSpread);
  r.Num(j, "playerSight", at, c.playerSight);
  if (const Json* cols = r.Need(j, "colours", at)) {
    for (std::size_t i = 0; cols->is_array() && i < cols->size(); ++i) {
      std::string ca = at + "/colours/" + std::to_string(i);
      ColourRule rule;
      r.Num((*cols)[i], "count", ca, rule.count);
      r.Num((*cols)[i], "from", ca, rule.from);
      r.Num((*cols)[i], "every", ca, rule.every);
      // Three is the most colours that enemyZones has a list for.
      if (rule.count < 1 || rule.count > 3 || rule.every < 1) r.Fail(ca, "count 1..3 and every >= 1");
      c.colours.push_back(rule);
    }
  }
  if (const Json* ec = r.Need(j, "enemyColours", at)) {
    // The default order has to go first, or the file's three colours would be added behind it and
    // the size test would see six.
    c.enemyColours.clear();
    // An entry that is not a whole number becomes -1, which the test below turns down.
    for (const Json& v : *ec) c.enemyColours.push_back(v.is_number_integer() ? v.get<int>() : -1);
    bool good = c.enemyColours.size() == 3;
    for (int v : c.enemyColours) good = good && (v == 1 || v == 3 || v == 4);
    if (!good) r.Fail(at + "/enemyColours", "expected the three enemy colours 1, 3 and 4 in order");
  }
  if (const Json* z = r.Need(j, "playerZone", at)) r.ZoneOf(*z, at + "/playerZone", c.player);
  if (const Json* z = r.Need(j, "neutralZone", at)) r.ZoneOf(*z, at + "/neutralZone", c.neutral);
  if (const Json* ez = r.Need(j, "enemyZones", at)) {
    if (!ez->is_array() || ez->size() != 3) r.Fail(at + "/enemyZones", "expected zones for one, two and three colours");
    // Entry n holds the zones for n + 1 enemy colours: one zone in entry 0, three in entry 2.
    for (std::size_t n = 0; ez->is_array() && n < ez->size(); ++n) {
      std::vector<Zone> zones;
      const Json& list = (*ez)[n];
      if (!list.is_array() || list.size() != n + 1)
        r.Fail(at + "/enemyZones/" + std::to_string(n), "expected one zone per colour");
      for (std::size_t k = 0; list.is_array() && k < list.size(); ++k) {
        Zone z;
        r.ZoneOf(list[k], at + "/enemyZones/" + std::to_string(n) + "/" + std::to_string(k), z);
        zones.push_back(z);
      }
      c.enemyZones.push_back(zones);
    }
  }
  // Optional. JSON keys are text, so the level has to be converted; atoi gives 0 for a key that
  // does not start with a number, and the level < 1 test catches that.
  if (j.contains("variants")) {
    for (auto& [key, v] : j["variants"].items()) {
      int level = std::atoi(key.c_str());
      if (level < 1 || !v.is_number_integer()) r.Fail(at + "/variants/" + key, "expected \"level\": variant");
      else c.variants[level] = v.get<int>();
    }
  }
}

// The keys must be read before the layouts, because each layout's id is looked up among them.
void ReadPvp(Reader& r, const Json& j, PvpRules& p) {
  const std::string at = "/pvp";
  if (const Json* keys = r.Need(j, "keys", at)) {
    for (auto& [key, v] : keys->items()) {
      std::string ka = at + "/keys/" + key;
      int k = std::atoi(key.c_str());
      PvpKeyRules kr;
      if (const Json* homes = r.Need(v, "homes", ka))
        for (std::size_t i = 0; homes->is_array() && i < homes->size(); ++i) {
          Vector2 h;
          r.Vec2((*homes)[i], ka + "/homes/" + std::to_string(i), h);
          kr.homes.push_back(h);
        }
      if (const Json* c = r.Need(v, "centre", ka)) r.Vec2(*c, ka + "/centre", kr.centre);
      // Key k is played by k + 1 sides, so key 1 needs two homes and key 3 needs four.
      if (k < 1 || k > 3 || kr.homes.size() != static_cast<std::size_t>(k + 1))
        r.Fail(ka, "keys 1..3 with one home per side, the player's first");
      p.keys[k] = kr;
    }
  }
  if (const Json* layouts = r.Need(j, "layouts", at)) {
    for (std::size_t i = 0; layouts->is_array() && i < layouts->size(); ++i) {
      const Json& l = (*layouts)[i];
      std::string la = at + "/layouts/" + std::to_string(i);
      PvpLayoutRule rule;
      r.Num(l, "id", la, rule.id);
      r.Num(l, "scene", la, rule.scene);
      r.Num(l, "ownTowers", la, rule.ownTowers);
      r.Num(l, "neutrals", la, rule.neutrals);
      r.Num(l, "tanks", la, rule.tanks);
      r.Num(l, "blocks", la, rule.blocks);
      r.Str(l, "centre", la, rule.centre, false);
      r.Num(l, "homeBlood", la, rule.homeBlood);
      r.Num(l, "ownBlood", la, rule.ownBlood);
      r.Num(l, "neutralBlood", la, rule.neutralBlood);
      r.Num(l, "centreBlood", la, rule.centreBlood, false);
      r.Num(l, "variant", la, rule.variant, false);
      // Whole division takes the key out of the id: 2003 / 1000 is 2, so layout 2003 needs key 2
      // to be there.
      if (!p.keys.count(rule.id / 1000)) r.Fail(la + "/id", "no key " + std::to_string(rule.id / 1000) + " in /pvp/keys");
      if (rule.centre != "" && rule.centre != "soldier" && rule.centre != "arrow")
        r.Fail(la + "/centre", "expected \"\", \"soldier\" or \"arrow\"");
      if (rule.scene < 1 || rule.scene > 4) r.Fail(la + "/scene", "expected 1..4");
      p.layouts.push_back(rule);
    }
  }
}

// Every entry is required here, so the defaults in PlaytestRules never stand in for one missing
// from the file.
void ReadPlaytest(Reader& r, const Json& j, PlaytestRules& p) {
  const std::string at = "/playtest";
  r.Str(j, "bot", at, p.bot);
  r.Num(j, "seed", at, p.seed);
  r.Num(j, "botSeconds", at, p.botSeconds);
  r.Num(j, "idleSeconds", at, p.idleSeconds);
  r.Num(j, "cpuSeconds", at, p.cpuSeconds);
  r.Num(j, "realSeconds", at, p.realSeconds);
  r.Num(j, "idleFrom", at, p.idleFrom);
  r.Num(j, "candidates", at, p.candidates);
  r.Num(j, "rounds", at, p.rounds);
  r.Curve(j, "targetSeconds", at, p.targetSeconds);
  r.Num(j, "jumpWindow", at, p.jumpWindow);
  r.Num(j, "jumpMargin", at, p.jumpMargin);
  r.Num(j, "pvpTargetSeconds", at, p.pvpTargetSeconds);
  if (p.candidates < 1 || p.rounds < 1) r.Fail(at, "candidates and rounds must be at least 1");
}

}  // namespace

// A file that cannot be read, text that is not JSON and a bad entry each set `error` and give
// none. On success `error` is left as it was.
std::optional<Rules> LoadRules(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json root;
  try {
    root = Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    error = file.string() + ": " + e.what();
    return std::nullopt;
  }
  Rules rules;
  // A fresh string rather than `error`, which may still hold text from the caller and would then
  // pass for a problem.
  std::string problem;
  Reader r(problem);
  r.Num(root, "seed", "", rules.seed);
  if (const Json* f = r.Need(root, "field", "")) ReadField(r, *f, rules.field);
  if (const Json* l = r.Need(root, "looks", "")) ReadLooks(r, *l, rules.looks);
  if (const Json* c = r.Need(root, "campaign", "")) ReadCampaign(r, *c, rules.campaign);
  if (const Json* p = r.Need(root, "pvp", "")) ReadPvp(r, *p, rules.pvp);
  if (const Json* p = r.Need(root, "playtest", "")) ReadPlaytest(r, *p, rules.playtest);
  // Used when the entry is absent. The folder is taken from where the rules file lies, not from
  // the working directory; an absolute path in the entry replaces that altogether.
  std::string pinned = "pinned";
  r.Str(root, "pinned", "", pinned, false);
  rules.pinnedDir = file.parent_path() / pinned;
  if (!r.ok()) {
    error = file.string() + ": " + problem;
    return std::nullopt;
  }
  return rules;
}

}  // namespace sl::levelgen
