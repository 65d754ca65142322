// levelgen's parts: the rules file, the ground plan (footprints against the
// engine's own queries), the layout checks, drawing and pinning, the asset
// text, the playtester's plumbing and the proof's checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FieldCheck.h"
#include "Footprint.h"
#include "Generate.h"
#include "PhoneScreen.h"
#include "LayoutFiles.h"
#include "Playtest.h"
#include "ProofTable.h"
#include "Rng.h"
#include "Rules.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/serial/Json.h"
#include "support/TestSupport.h"

namespace sl::levelgen {
namespace {

// The path is built from a macro the build must define as a string. Tests read this file in place
// and write changed rules only into a temporary directory, so the shipped rules stay as they are.
const std::filesystem::path kRules = std::filesystem::path(SIEGELINE_LEVELGEN_DIR) / "rules.json";

// Reads the shipped rules afresh on each call, so one case's change cannot leak into the next. The
// last two parse flags make a syntax error throw and let the file contain comments.
Json RulesJson() {
  std::ifstream in(kRules);
  std::stringstream s;
  s << in.rdbuf();
  return Json::parse(s.str(), nullptr, true, true);
}

// Sends a changed document through the real loader by way of a file. The stream is a temporary
// that closes at the end of its statement, so the text is fully on disk before LoadRules opens it.
// Repeated calls overwrite the same file.
std::optional<Rules> RulesFrom(const Json& j, const test::TempDir& dir, std::string& error) {
  std::filesystem::path file = dir.Path() / "rules.json";
  std::ofstream(file) << j.dump(1);
  return LoadRules(file, error);
}

// Builds an unturned tower. The template follows the kind: 3 takes Tower_005 and any other value
// Tower_001, so a test that passes another kind still gets the Tower_001 footprint.
LevelItem Tower(Vector3 pos, int color, int blood = 10, int kind = 0) {
  return {pos, {}, kind == 3 ? "Tower_005" : "Tower_001", blood, color, kind};
}

// Level 5 lies two sevenths of the way from (3, 4) to (10, 11), so it gives 4 + 2 = 6. Levels
// before the first point or after the last keep that point's value: 1 gives 4 and 40 gives 11.
TEST(LevelgenRules, CurvesRunStraightBetweenTheirPoints) {
  Keyframes k{{{3, 4}, {10, 11}, {20, 11}}};
  struct Case {
    int level;
    double value;
  } cases[] = {{1, 4}, {3, 4}, {5, 6}, {10, 11}, {15, 11}, {40, 11}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(k.At(c.level), c.value) << c.level;
  // The scene changes every 20 levels and comes round again after four. Level 19 is still in the
  // first block, 80 / 20 = 4 wraps back to scene 1, and 120 / 20 = 6 lands on scene 3.
  EXPECT_EQ(SceneOfLevel(19), 1);
  EXPECT_EQ(SceneOfLevel(20), 2);
  EXPECT_EQ(SceneOfLevel(80), 1);
  EXPECT_EQ(SceneOfLevel(120), 3);
}

// Each case replaces one entry of otherwise good rules and expects the refusal to carry that
// entry's JSON path, down to the array index. The towers curve is reported at index 1 because its
// second point, level 3, follows level 10.
TEST(LevelgenRules, TheShippedRulesReadAndBrokenOnesNameTheirEntry) {
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(LoadRules(kRules, error)) << error;
  struct Case {
    const char* pointer;  // what is changed
    Json value;
    const char* message;
  } cases[] = {
      {"/campaign/curve/towers", Json::parse("[[10, 5], [3, 4]]"), "/campaign/curve/towers/1: levels must rise"},
      {"/campaign/enemyColours", Json::parse("[3, 2, 4]"), "/campaign/enemyColours: expected the three enemy colours"},
      {"/field/screen/sizes", Json::parse("[[1080, 1920], [1080, 0]]"),
       "/field/screen/sizes/1: expected [width, height] in whole pixels"},
      {"/pvp/layouts/0/id", Json(4001), "/pvp/layouts/0/id: no key 4"},
      {"/pvp/layouts/0/centre", Json("tank"), "/pvp/layouts/0/centre: expected"},
      {"/looks/0/soldier", Json(7), "/looks/0/soldier: expected a string"},
      {"/playtest/candidates", Json(0), "/playtest: candidates and rounds must be at least 1"},
  };
  for (const Case& c : cases) {
    Json j = RulesJson();
    j[Json::json_pointer(c.pointer)] = c.value;
    EXPECT_FALSE(RulesFrom(j, dir, error)) << c.pointer;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  Json j = RulesJson();
  // An absent entry cannot be expressed as a replacement value in the table above, so this one is
  // erased and checked on its own.
  j["field"].erase("towerGap");
  EXPECT_FALSE(RulesFrom(j, dir, error));
  EXPECT_NE(error.find("/field/towerGap: missing"), std::string::npos) << error;
}

// Equal arguments to For must give equal sequences, and changing the second or adding a third must
// give another one. Int includes both of its ends, so -2 and 3 may come up, while Range leaves its
// upper end out.
TEST(LevelgenRng, OneSeedOneSequenceAndEveryLevelItsOwn) {
  Rng a = Rng::For(5, 7), b = Rng::For(5, 7), c = Rng::For(5, 8), d = Rng::For(5, 7, 1);
  std::uint64_t x = a.Next();
  EXPECT_EQ(x, b.Next());
  EXPECT_NE(x, c.Next());
  EXPECT_NE(x, d.Next());
  for (int i = 0; i < 1000; ++i) {
    int v = a.Int(-2, 3);
    ASSERT_TRUE(v >= -2 && v <= 3);
    double u = a.Range(1.5, 2.0);
    ASSERT_TRUE(u >= 1.5 && u < 2.0);
  }
}

// The ground plan must agree with the engine: a turned wall cuts exactly the
// ground lines the physics line cast finds it on.
TEST(LevelgenFootprint, AgreesWithTheEnginesLineCasts) {
  HeadlessHost host{{.mainScene = ""}};
  TemplateShapes shapes;
  std::string error;
  // A fixed seed draws the same segments on every run, so a disagreement with the engine can be
  // reproduced.
  Rng rng(3);
  for (const char* prefab : {"Block_001", "Block_002", "Block_005", "Tower_001"}) {
    for (float yaw : {0.0f, 30.0f, 75.0f, 135.0f}) {
      Vector3 pos{2, 0, -3};
      GameObject* go = Resources::Instantiate(std::string("Prefabs/") + prefab);
      ASSERT_TRUE(go) << prefab;
      go->transform()->SetPosition(pos);
      go->transform()->SetRotation(Quaternion::Euler({0, yaw, 0}));
      // The line cast below looks only at layer 10, so the tower template is moved there too;
      // otherwise the cast would miss it. SyncTransforms must follow the move, or the query could
      // still see the collider in its former pose.
      go->SetLayer(10);
      Physics::SyncTransforms();
      auto box = shapes.Footprint(prefab, pos, {0, yaw, 0}, error);
      ASSERT_TRUE(box) << error;
      int checked = 0;
      for (int i = 0; i < 200; ++i) {
        // The end points spread 14 units either way in x and 12 in z around the object at (2, -3),
        // which gives a mix of hits and misses.
        Vector2 a{static_cast<float>(rng.Range(-12, 16)), static_cast<float>(rng.Range(-15, 9))};
        Vector2 b{static_cast<float>(rng.Range(-12, 16)), static_cast<float>(rng.Range(-15, 9))};
        // The segment is tested against the box grown and shrunk by 0.2. If the answers differ, it
        // passes within that margin of an edge, where rounding could decide. Segments with an end
        // inside the box are skipped as well, because a line cast does not report a collider it
        // starts in; the zero-length segment from a to a serves as the point-in-box test.
        bool wide = SegmentCrosses(box->Grown(0.2f), a, b), narrow = SegmentCrosses(box->Grown(-0.2f), a, b);
        if (wide != narrow || SegmentCrosses(*box, a, a) || SegmentCrosses(*box, b, b)) continue;  // too close to call
        ++checked;
        EXPECT_EQ(Physics::Linecast({a.x, 0, a.y}, {b.x, 0, b.y}, 1 << 10), wide)
            << prefab << " at " << yaw << ": (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
      }
      // Without this floor the loop would still pass if the filter above skipped nearly every
      // segment.
      EXPECT_GT(checked, 100);
      // The object must be gone at once, or the next pose's line casts would also hit this one.
      Scene::DestroyImmediate(go);
    }
  }
  // Boxes: apart, touching through a turn, one inside the other.
  GroundBox wall{{0, 0}, {5, 1}, 0};
  // Sizes are half extents: the wall reaches z = 1 and the square starts at 3.5 - 1.8 = 1.7, which
  // leaves a gap of 0.7.
  EXPECT_FALSE(Overlap(wall, {{0, 3.5f}, {1.8f, 1.8f}, 0}));
  EXPECT_TRUE(Overlap(wall, {{0, 3.5f}, {1.8f, 1.8f}, 45}));  // the corner reaches down to 0.95
  EXPECT_TRUE(Overlap(wall, {{4, 0}, {0.5f, 0.5f}, 10}));
  // Turned by 90 degrees, the wall reaches only 1 along x, short of the square's edge at 3 - 1.8 =
  // 1.2. Unturned it would reach 5 and overlap, so this fails if the turn is ignored.
  EXPECT_FALSE(Overlap(GroundBox{{0, 0}, {5, 1}, 90}, {{3, 0}, {1.8f, 1.8f}, 0}));
}

// Gives each test the shipped rules, the template footprints and an open battlefield view, which
// Problems lends to the layout checks. The pinned directory points into the temporary one and does
// not exist until a test creates it, so draws start without pins. A test that resets the view must
// pass its own to LayoutProblems, because Problems would then hand over null.
class LevelgenLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto r = LoadRules(kRules, error);
    ASSERT_TRUE(r) << error;
    rules = *r;
    rules.pinnedDir = dir.Path() / "pinned";
    view = BattlefieldView::Open(rules.field.screen, error);
    ASSERT_TRUE(view) << error;
  }
  void TearDown() override { view.reset(); }

  std::vector<std::string> Problems(const LevelConfig& c) { return LayoutProblems(c, rules.field, shapes, view.get()); }

  test::TempDir dir;
  Rules rules;
  TemplateShapes shapes;
  std::unique_ptr<BattlefieldView> view;
};

// Starts from a layout with no problems and breaks one thing per case. Towers and obstacles are
// numbered by their place in the arrays. Colour 0 is the player and colour 2 does not count as an
// enemy, so recolouring tower 2 from 3 to 2 leaves the player without one.
TEST_F(LevelgenLayouts, ProblemsOfALayoutAreNamed) {
  LevelConfig good;
  good.LeveleID = 5;
  good.SceneID = 1;
  good.ItemArr = {Tower({0, 0, -20}, 0), Tower({-8, 0, 0}, 2), Tower({8, 0, 20}, 3)};
  ASSERT_EQ(Problems(good), std::vector<std::string>{});
  struct Case {
    const char* name;
    std::function<void(LevelConfig&)> change;
    const char* problem;
  } cases[] = {
      {"two towers close", [](LevelConfig& c) { c.ItemArr[1].ItemPos = {-3, 0, -19}; }, "towers 0 and 1 stand too close"},
      {"a wall on a tower", [](LevelConfig& c) { c.BlockArr.push_back({{-8, 0, 2}, {}, "Block_001"}); },
       "tower 1 and obstacle 0 stand too close"},
      {"off the ground", [](LevelConfig& c) { c.ItemArr[2].ItemPos = {19.5f, 0, 20}; }, "tower 2 leaves the field"},
      {"under the boost button", [](LevelConfig& c) { c.ItemArr[2].ItemPos = {13, 0, -27}; },
       "tower 2 stands under the HUD's BoostBtn at 405 \u00d7 878"},
      {"read-out under the share bar", [](LevelConfig& c) { c.ItemArr[2].ItemPos = {0, 0, 24}; },
       "the read-out of tower 2 is under the HUD's Bar at 1080 \u00d7 1920"},
      {"off the narrowest screen", [](LevelConfig& c) { c.ItemArr[2].ItemPos = {19, 0, 0}; },
       "tower 2 is off screen at 405 \u00d7 878"},
      {"walled in",
       [](LevelConfig& c) {
         // Four walls ring tower 2 at (8, 20): two lie 5 units before and behind it, and two
         // turned by 90 degrees stand 5.5 units to either side. That cuts it off from the player's
         // tower.
         c.BlockArr = {{{8, 0, 15}, {}, "Block_001"}, {{8, 0, 25}, {}, "Block_001"},
                       {{2.5f, 0, 20}, {0, 90, 0}, "Block_001"}, {{13.5f, 0, 20}, {0, 90, 0}, "Block_001"}};
       },
       "some tower cannot be reached from the player's"},
      {"a grazed line", [](LevelConfig& c) { c.BlockArr.push_back({{-0.5f, 0, 7}, {}, "Block_003"}); },
       "lines of sight graze an obstacle"},
      {"no enemy", [](LevelConfig& c) { c.ItemArr[2].ItemColor = 2; }, "the player has no enemy"},
      {"no such template", [](LevelConfig& c) { c.ItemArr[0].ItemPrefabName = "Tower_999"; },
       "Prefabs/Tower_999 is missing"},
      {"no such scene", [](LevelConfig& c) { c.SceneID = 5; }, "scene 5 is not a scene"},
  };
  for (const Case& c : cases) {
    LevelConfig bad = good;
    c.change(bad);
    auto problems = Problems(bad);
    // One change may break several rules at once, so the expected text may stand anywhere in the
    // list, not just first.
    bool found = std::any_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(c.problem) != std::string::npos; });
    EXPECT_TRUE(found) << c.name << ": " << (problems.empty() ? "no problem" : problems.front());
  }
}

// The shipped assets as `levelgen check` reads them: every layout fits every
// screen; the kind of layout, a blue tower under the boost button,
// is named by level, tower, button and screen.
TEST_F(LevelgenLayouts, CheckNamesEveryShippedLayoutThatBreaksARule) {
  std::string error;
  auto levels = ReadAsset(Resources::Root() / "Configs" / "LevelConfig.json", "levelArr", error);
  ASSERT_TRUE(levels) << error;
  auto pvp = ReadAsset(Resources::Root() / "Configs" / "PVPConfig.json", "pvpArr", error);
  ASSERT_TRUE(pvp) << error;
  std::vector<LevelConfig> all = *levels;
  all.insert(all.end(), pvp->begin(), pvp->end());
  EXPECT_EQ(AssetProblems(all, rules.field, shapes, view.get()), std::vector<std::string>{});

  // The array counts from 0, so index 21 is level 22. Both kinds of layout go into one list to
  // show that the message prefix follows the layout: "level 22" for the campaign and "PVP layout
  // 1001" for the other.
  std::vector<LevelConfig> bad = {(*levels)[21], (*pvp)[0]};
  for (LevelItem& t : bad[0].ItemArr)
    if (t.ItemColor == 0) t.ItemPos = {14, 0, -26};  // the bottom right corner
  bad[1].ItemArr[1].ItemPos.z = 25;                  // the top one's read-out reaches the share bar
  auto problems = AssetProblems(bad, rules.field, shapes, view.get());
  auto names = [&](const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(names("level 22: tower ")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(names(" stands under the HUD's BoostBtn at ")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(names("PVP layout 1001: the read-out of tower 1 is under the HUD's Bar at ")) << ::testing::PrintToString(problems);
}

// The HUD's footprint comes from its template at each size: a boost button
// moved up the right edge in the template moves the keep-out with it.
TEST_F(LevelgenLayouts, AButtonMovedInTheHudTemplateIsCaught) {
  LevelConfig layout;
  layout.LeveleID = 5;
  layout.SceneID = 1;
  layout.ItemArr = {Tower({0, 0, -20}, 0), Tower({-8, 0, 0}, 2), Tower({13, 0, 0}, 3)};
  // The tower at the right edge is clear of the button in the shipped template, so the problem
  // found later can come only from the moved button.
  ASSERT_EQ(Problems(layout), std::vector<std::string>{});
  view.reset();  // the engine is free again

  namespace fs = std::filesystem;
  test::TempDir root;
  const fs::path real = Resources::Root();
  test::LinkGameResources(root.Path(), {"Panel/BattlePanel.json"});
  // The template is read while the root is still the real one, and the changed copy is written
  // under the temporary root. Only then does the root switch, so that Open picks up the copy.
  Json hud = *Resources::LoadJson("Panel/BattlePanel");
  for (Json& child : hud["children"])
    if (child["name"] == "BoostBtn") {
      // Equal minimum and maximum anchors tie the button to a single point, here the middle of the
      // right edge. It therefore stays at half height on every screen size, which the loop at the
      // end relies on.
      child["rect"]["anchorMin"] = child["rect"]["anchorMax"] = Json::parse("[1, 0.5]");
      child["rect"]["anchoredPosition"] = Json::parse("[-90, -64]");
    }
  std::ofstream(root.Path() / "Panel" / "BattlePanel.json") << hud.dump(1);
  Resources::SetRoot(root.Path());
  std::string error;
  auto moved = BattlefieldView::Open(rules.field.screen, error);
  // The root goes back before the assertion, because a failed ASSERT leaves the function and later
  // tests would otherwise load from a deleted directory.
  Resources::SetRoot(real);
  ASSERT_TRUE(moved) << error;
  auto problems = LayoutProblems(layout, rules.field, shapes, moved.get());
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("tower 2 stands under the HUD's BoostBtn at 405 \u00d7 878"), std::string::npos)
      << problems.front();
  for (const PhoneScreen& s : moved->Screens()) {
    SCOPED_TRACE(s.Name());
    auto boost = std::find_if(s.hud.begin(), s.hud.end(), [](const HudPlate& p) { return p.name == "BoostBtn"; });
    ASSERT_NE(boost, s.hud.end());
    EXPECT_LT(boost->rect.y, s.height / 2.0f);  // on the middle of the right edge
    EXPECT_GT(boost->rect.yMax(), s.height / 2.0f);
    EXPECT_GT(boost->rect.x, s.width * 0.6f);
  }
}

TEST_F(LevelgenLayouts, DrawsRepeatPinnedLayoutsStayAndBadPinsAreRefused) {
  std::string error;
  auto first = GenerateAll(rules, shapes, view.get(), nullptr, [](const std::string&) {}, error);
  ASSERT_TRUE(first) << error;
  ASSERT_EQ(first->levels.size(), 120u);
  ASSERT_EQ(first->pvp.size(), rules.pvp.layouts.size());
  for (const LevelConfig& c : first->levels) ASSERT_EQ(Problems(c), std::vector<std::string>{}) << c.LeveleID;
  for (const LevelConfig& c : first->pvp) ASSERT_EQ(Problems(c), std::vector<std::string>{}) << c.LeveleID;

  // The same rules must give the same asset text byte for byte, while a seed one higher must
  // change the drawn level 10, which is index 9.
  auto again = GenerateAll(rules, shapes, view.get(), nullptr, [](const std::string&) {}, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(AssetText("levelArr", first->levels), AssetText("levelArr", again->levels));
  Rules other = rules;
  other.seed += 1;
  auto reseeded = GenerateAll(other, shapes, view.get(), nullptr, [](const std::string&) {}, error);
  ASSERT_TRUE(reseeded);
  EXPECT_NE(LayoutText(first->levels[9]), LayoutText(reseeded->levels[9]));

  // A hand-tuned level 9 survives the next draw as it is.
  LevelConfig hand = first->levels[8];
  hand.ItemArr[0].ItemBlood = 33;
  std::filesystem::create_directories(rules.pinnedDir);
  ASSERT_TRUE(WriteText(PinnedFile(rules.pinnedDir, 9), LayoutText(hand), error));
  auto pinned = GenerateAll(rules, shapes, view.get(), nullptr, [](const std::string&) {}, error);
  ASSERT_TRUE(pinned) << error;
  EXPECT_EQ(LayoutText(pinned->levels[8]), LayoutText(hand));
  // Pinning level 9 must leave its neighbour as first drawn, so a pin may not shift the random
  // numbers that other levels get.
  EXPECT_EQ(LayoutText(pinned->levels[9]), LayoutText(first->levels[9]));

  struct Bad {
    const char* file;
    std::function<void(LevelConfig&)> change;
    const char* message;
  } bads[] = {
      {"level_010.json", [](LevelConfig&) {}, "holds layout 9, expected in level_009.json"},
      {"level_009.json", [](LevelConfig& c) { c.ItemArr[1].ItemPos = c.ItemArr[0].ItemPos; }, "stand too close"},
      {"level_130.json", [](LevelConfig& c) { c.LeveleID = 130; }, "the campaign has only 120 levels"},
  };
  // The directory is emptied for each case, so one bad file is all that can cause the refusal. The
  // copy keeps id 9 unless the case changes it, which is why level_010.json is a mismatch;
  // level_130.json has a matching id and so fails on the campaign's length instead.
  for (const Bad& b : bads) {
    std::filesystem::remove_all(rules.pinnedDir);
    std::filesystem::create_directories(rules.pinnedDir);
    LevelConfig c = hand;
    b.change(c);
    ASSERT_TRUE(WriteText(rules.pinnedDir / b.file, LayoutText(c), error));
    EXPECT_FALSE(GenerateAll(rules, shapes, view.get(), nullptr, [](const std::string&) {}, error)) << b.file;
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

// Half units are exact in binary, so -20.5 can be compared as text and whole numbers must appear
// without a decimal point. Writing the layout twice and comparing the second copy also covers the
// separation between entries.
TEST(LevelgenFiles, AssetsReadBackAsWrittenWithPlainNumbers) {
  test::TempDir dir;
  LevelConfig c;
  c.LeveleID = 1001;
  c.SceneID = 2;
  c.ItemArr = {Tower({0, 0, -20.5f}, 0, 12), Tower({0, 0, 20.5f}, 3, 12, 3)};
  c.BlockArr = {{{1, 0, 0}, {0, 45, 0}, "Block_002"}};
  std::string text = AssetText("pvpArr", {c, c});
  EXPECT_NE(text.find("\"ItemPos\":[0,0,-20.5]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"ItemAngle\":[0,45,0]"), std::string::npos) << text;
  std::string error;
  ASSERT_TRUE(WriteText(dir.Path() / "PVPConfig.json", text, error));
  auto back = ReadAsset(dir.Path() / "PVPConfig.json", "pvpArr", error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ(LayoutText((*back)[1]), LayoutText(c));
  EXPECT_FALSE(ReadAsset(dir.Path() / "PVPConfig.json", "levelArr", error));
  EXPECT_NE(error.find("/levelArr: missing"), std::string::npos);
}

// A stand-in simulator: wins with the bot and loses without; then one that hangs.
TEST(LevelgenPlaytest, PlaysThroughTheSimulatorsLastLineAndGivesUpOnAHang) {
  test::TempDir dir;
  // The space in the name shows that the path reaches the shell or process call in one piece. The
  // script prints a noise line before its result, so a reader that took the first line would fail.
  std::filesystem::path sim = dir.Path() / "sim with space";
  std::ofstream(sim) << "#!/bin/sh\n"
                        "echo 'some noise'\n"
                        "case \"$*\" in *--bot\\ greedy*) echo '{\"result\": \"win\", \"seconds\": 12.5}';;\n"
                        "  *) echo '{\"result\": \"lose\", \"seconds\": 40}';; esac\n";
  std::filesystem::permissions(sim, std::filesystem::perms::owner_all);
  PlaytestRules rules;
  rules.realSeconds = 1;
  Playtester tester(sim, rules, 2);
  LevelConfig a;
  a.LeveleID = 7;
  std::vector<Verdict> out;
  std::string error;
  // The second list runs parallel to the layouts and asks for an idle run. Only the first layout
  // gets one, so out[1].idle stays empty, which is different from an idle run that failed.
  ASSERT_TRUE(tester.Play({a, a}, {true, false}, out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].bot.result, "win");
  EXPECT_DOUBLE_EQ(out[0].bot.seconds, 12.5);
  ASSERT_TRUE(out[0].idle);
  EXPECT_EQ(out[0].idle->result, "lose");
  EXPECT_TRUE(out[0].Playable());
  EXPECT_FALSE(out[1].idle);

  // Rewriting the file keeps the execute permission set above. The script sleeps for 30 seconds
  // against a limit of 1; Play still returns true and leaves the result empty, whereas a missing
  // simulator makes Play itself return false.
  std::ofstream(sim) << "#!/bin/sh\nsleep 30\n";
  ASSERT_TRUE(tester.Play({a}, {false}, out, error));
  EXPECT_EQ(out[0].bot.result, "") << "a hung run counts as not played";
  EXPECT_FALSE(out[0].Playable());

  Playtester missing(dir.Path() / "nothing", rules, 1);
  EXPECT_FALSE(missing.Play({a}, {false}, out, error));
  EXPECT_NE(error.find("is missing"), std::string::npos);
  // The misfit goes by ratio, not difference: 20 against 10 is twice too long and 5 against 10 is
  // twice too short, so both count the same.
  EXPECT_DOUBLE_EQ(Misfit(20, 10), Misfit(5, 10));
}

TEST(LevelgenProof, EachBrokenRuleIsNamed) {
  std::vector<LevelConfig> levels(40), pvp(1);
  for (int i = 0; i < 40; ++i) levels[static_cast<std::size_t>(i)].LeveleID = i + 1;
  pvp[0].LeveleID = 1001;
  auto good = [&] {
    std::map<int, LayoutRuns> runs;
    // Times climb by half a second per level, from 10.5 at level 1 to 30 at level 40, so the
    // baseline has no jump or dip. Level 30 normally takes 25 seconds, which is why 60 breaks the
    // limit of 2.0 times the median.
    for (int id = 1; id <= 40; ++id) runs[id] = {{"win", 10.0 + id * 0.5}, RunOutcome{"lose", 30}};
    runs[1001] = {{"win", 50}, std::nullopt};
    return runs;
  };
  ProofRules rules;
  EXPECT_EQ(ProofFailures(levels, pvp, good(), rules), std::vector<std::string>{});
  struct Case {
    const char* name;
    std::function<void(std::map<int, LayoutRuns>&)> change;
    const char* failure;  // empty: still passes
  } cases[] = {
      {"a loss", [](auto& r) { r[7].bot = {"lose", 30}; }, "level 7: the bot did not win (lose)"},
      {"no run", [](auto& r) { r.erase(12); }, "level 12 was not played"},
      {"idle wins", [](auto& r) { r[5].idle = RunOutcome{"win", 3}; }, "level 5: an idle player wins"},
      {"idle wins a tutorial", [](auto& r) { r[2].idle = RunOutcome{"win", 3}; }, ""},
      {"a jump", [](auto& r) { r[30].bot.seconds = 60; }, "level 30: 60.0 s is over 2.0 times the median"},
      {"a dip", [](auto& r) { for (int id = 21; id <= 40; ++id) r[id].bot.seconds = 8; }, "levels 21-40: median 8.0 s"},
      {"PVP lost", [](auto& r) { r[1001].bot = {"timeout", 600}; }, "PVP layout 1001: the bot did not win (timeout)"},
  };
  for (const Case& c : cases) {
    auto runs = good();
    c.change(runs);
    auto failures = ProofFailures(levels, pvp, runs, rules);
    // An empty text must be handled before the search, because find with an empty string matches
    // any failure and the case would then pass for the wrong reason. Here the list itself has to
    // be empty.
    if (!*c.failure) {
      EXPECT_EQ(failures, std::vector<std::string>{}) << c.name;
      continue;
    }
    bool found = std::any_of(failures.begin(), failures.end(),
                             [&](const std::string& f) { return f.find(c.failure) != std::string::npos; });
    EXPECT_TRUE(found) << c.name << ": " << (failures.empty() ? "passes" : failures.front());
  }
  // Played in the game too: every level must be won at every size played.
  ProofRules game;
  game.gameSizes = {"405x878", "1080x1920"};
  auto inGame = good();
  // Ids from 1000 up are PVP layouts. They get no game runs here and the proof still passes, so
  // the game sizes are demanded of campaign levels only.
  for (auto& [id, r] : inGame)
    if (id < 1000) r.game = {{"405x878", {"win", 0}}, {"1080x1920", {"win", 0}}};
  EXPECT_EQ(ProofFailures(levels, pvp, inGame, game), std::vector<std::string>{});
  // A lost run and an absent one both fail, and the text in brackets tells them apart. The whole
  // list is compared, so no further failure may appear and the order must follow the levels.
  inGame[22].game["1080x1920"] = {"lose", 0};
  inGame[23].game.erase("405x878");
  EXPECT_EQ(ProofFailures(levels, pvp, inGame, game),
            (std::vector<std::string>{"level 22: the bot did not win in the game at 1080x1920 (lose)",
                                      "level 23: the bot did not win in the game at 405x878 (no run)"}));

  // A sample of levels proves wins, not the curve.
  ProofRules sample;
  sample.curve = false;
  auto jumpy = good();
  // The same jump fails under the full rules in the table above; with the curve switched off it
  // must pass.
  jumpy[30].bot.seconds = 60;
  EXPECT_EQ(ProofFailures(levels, pvp, jumpy, sample), std::vector<std::string>{});

  std::string error;
  // Runs come as one JSON object per line, and blank lines are skipped. A null run means it was
  // tried and failed, so it is kept with an empty result instead of being dropped. That way a
  // failed run can be told from one that was never asked for.
  auto runs = ReadRuns("{\"id\": 3, \"bot\": {\"result\": \"win\", \"seconds\": 4.5}, \"idle\": null}\n\n"
                       "{\"id\": 1001, \"bot\": null, \"game\": {\"405x878\": {\"result\": \"timeout\"}, \"1080x1920\": null}}\n",
                       error);
  ASSERT_TRUE(runs) << error;
  EXPECT_EQ((*runs)[3].bot.result, "win");
  ASSERT_TRUE((*runs)[3].idle);
  EXPECT_EQ((*runs)[3].idle->result, "") << "a failed idle run";
  EXPECT_EQ((*runs)[1001].bot.result, "");
  EXPECT_EQ((*runs)[1001].game["405x878"].result, "timeout");
  EXPECT_EQ((*runs)[1001].game.count("1080x1920"), 1u) << "a failed game run";
  EXPECT_FALSE(ReadRuns("{\"bot\": 1}\n", error));
  std::string page = ProofPage(levels, pvp, good(), {}, rules);
  // Level 7 shows 10 + 7 * 0.5 = 13.5 seconds. The zeros come from test levels that hold nothing
  // but an id, so their towers and obstacles count as none.
  EXPECT_NE(page.find("| 7 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | win | 13.5 | lose |"), std::string::npos) << page;
}

}  // namespace
}  // namespace sl::levelgen
