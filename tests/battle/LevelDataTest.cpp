// Level layouts: lookups by level and by PVP key, and broken files.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "battle/LevelConfigFile.h"
#include "battle/LevelConfigScriptObject.h"
#include "battle/LevelItemJson.h"
#include "battle/PVPConfigScriptObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// Checks how layouts are found and how bad layout files are reported. The lookup tests fill an
// asset in memory with layouts from this helper and call OnEnable to build its lookup. The file
// tests write JSON into a temporary resource folder and go through the shared config instances, so
// their fixture has to put back the root and reset those instances afterwards.
LevelConfig Layout(int id, int towers = 1) {
  LevelConfig c;
  c.LeveleID = id;
  c.SceneID = 1;
  for (int i = 0; i < towers; ++i) c.ItemArr.push_back({{0, 0, static_cast<float>(i)}, {}, "Tower_001", 5, 0, 0});
  return c;
}

TEST(LevelData, CampaignLookupLaterDuplicateWins) {
  LevelConfigScriptObject asset;
  // The tower counts tell the duplicates apart: level 1 appears with 1 tower and again with 3, so
  // finding 3 means the later entry won.
  asset.levelArr = {Layout(1, 1), Layout(2, 2), Layout(1, 3)};
  asset.OnEnable();
  ASSERT_TRUE(asset.GetLevelByID(1));
  EXPECT_EQ(asset.GetLevelByID(1)->ItemArr.size(), 3u);
  EXPECT_EQ(asset.GetLevelByID(2)->ItemArr.size(), 2u);
  EXPECT_EQ(asset.GetLevelByID(3), nullptr);
  LevelConfigScriptObject empty;
  EXPECT_EQ(empty.GetLevelByID(1), nullptr);  // builds its empty lookup on demand
}

TEST(LevelData, PvpKeysGroupByThousandsAndPickAtRandom) {
  HeadlessHost host{{.seed = 11, .mainScene = ""}};
  PVPConfigScriptObject asset;
  // The key is the id divided by 1000, rounded down. The ids sit on the edges: 999 belongs to key
  // 0, 1999 still to key 1, and 2000 is the first of key 2.
  asset.pvpArr = {Layout(1001), Layout(1999), Layout(2000), Layout(999), Layout(2001), Layout(2002)};
  asset.OnEnable();
  EXPECT_EQ(asset.GetLevelByKey(0)->LeveleID, 999);
  std::set<int> seen;
  // With three layouts under the key, 60 even draws miss one of them less than once in a billion
  // runs, and the fixed seed makes the draws repeatable.
  for (int i = 0; i < 60; ++i) {
    const LevelConfig* c = asset.GetLevelByKey(2);
    ASSERT_TRUE(c);
    seen.insert(c->LeveleID);
  }
  EXPECT_EQ(seen, (std::set<int>{2000, 2001, 2002}));
  for (int i = 0; i < 10; ++i) {
    int id = asset.GetLevelByKey(1)->LeveleID;
    EXPECT_TRUE(id == 1001 || id == 1999);
  }
  LogCapture log;
  EXPECT_EQ(asset.GetLevelByKey(4), nullptr);
  // The key is appended without a space, and one failed lookup logs exactly one line.
  EXPECT_EQ(log.CountExact("the key is not exist4"), 1);
  EXPECT_EQ(asset.GetLevelByID(1999)->LeveleID, 1999);
  EXPECT_EQ(asset.GetLevelByID(5), nullptr);
}

// A resource folder of our own with one layout file in it.
class BrokenLayoutFile : public ::testing::Test {
 protected:
  test::TempDir dir;
  HeadlessHost host{{.mainScene = ""}};
  // Members are built in the order they are declared, so this reads the root once the host is up
  // and before Write changes it.
  std::filesystem::path oldRoot = Resources::Root();
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir.Path() / "Configs");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dir.Path() / "Configs" / name) << text;
    Resources::SetRoot(dir.Path());
  }
  // Runs while the temporary folder still exists. Without the resets, later tests could be given
  // configs that were read from it.
  void TearDown() override {
    Resources::SetRoot(oldRoot);
    LevelConfigScriptObject::ResetInstance();
    PVPConfigScriptObject::ResetInstance();
  }
};

TEST_F(BrokenLayoutFile, NamesTheFileAndPosition) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"{\"levelArr\": [\n {\"LeveleID\": 1,,}\n]}", "line 2, column 17"},
      {R"({"levelArr": [{"LeveleID": 1, "SceneID": 1, "ItemArr": [{"ItemPos": [0, 0], "ItemAngle": [0, 0, 0],
          "ItemPrefabName": "Tower_001", "ItemBlood": 1, "ItemColor": 0, "ItemAttack": 0}]}]})",
       "/levelArr/0/ItemArr/0/ItemPos: expected [x, y, z]"},
      {R"({"levelArr": [{"LeveleID": 1, "SceneID": 1, "ItemArr": []}, {"LeveleID": "2"}]})",
       "/levelArr/1/LeveleID: expected an integer"},
      {R"({"levelArr": [{"LeveleID": 1, "ItemArr": []}]})", "/levelArr/0/SceneID: missing"},
      {R"({"levels": []})", "/levelArr: missing"},
  };
  for (const Case& c : cases) {
    // The cases all write the same file name, so what was cached for the previous one has to go
    // first.
    Resources::ClearCache();
    Write("LevelConfig.json", c.text);
    LogCapture log;
    LevelConfigScriptObject* asset = LevelConfigScriptObject::Instance();
    ASSERT_TRUE(asset);
    // One bad entry rejects the whole file: in the third case level 1 is well formed, yet the
    // fault in the second entry leaves it out as well.
    EXPECT_EQ(asset->GetLevelByID(1), nullptr) << c.text;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "LevelConfig.json")) << c.text;
    EXPECT_TRUE(log.Contains(c.where)) << c.where;
  }
  // A missing PVP file is reported too, and every key then is "not exist".
  LogCapture log;
  EXPECT_EQ(PVPConfigScriptObject::Instance()->GetLevelByKey(1), nullptr);
  EXPECT_TRUE(log.Contains("PVPConfig.json"));
  EXPECT_TRUE(log.Contains("the key is not exist1"));
}

TEST_F(BrokenLayoutFile, OneLayoutFileRoundTrips) {
  LevelConfig c = Layout(1002, 2);
  c.BlockArr.push_back({{1, 0, 2}, {0, 30, 0}, "Block_001"});
  std::filesystem::path file = dir.Path() / "layout.json";
  std::ofstream(file) << LevelConfigToJson(c).dump();
  std::optional<LevelConfig> back = LoadLayoutFile(file);
  ASSERT_TRUE(back);
  // Both sides are compared as JSON, so the check covers the fields that the writer puts out.
  EXPECT_EQ(LevelConfigToJson(*back), LevelConfigToJson(c));
  LogCapture log;
  EXPECT_FALSE(LoadLayoutFile(dir.Path() / "none.json"));
  EXPECT_TRUE(log.Contains("none.json"));
}

}  // namespace
}  // namespace sl
