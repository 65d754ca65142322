// The shipped layouts as the game loads them: both assets read without a
// log error, every campaign level and PVP key is there, every template and
// scene resolves, and each battlefield, laid out by the game controller,
// has its towers and obstacles apart (the physics queries say so) and whole
// on the battlefield camera's screen, read-outs included.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/Common.h"
#include "battle/ItemConfig.h"
#include "battle/LevelConfigScriptObject.h"
#include "battle/PVPConfigScriptObject.h"
#include "sim/BattleHost.h"
#include "data/ConfigData.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

constexpr int kTowersAndBlocks = (1 << 7) | (1 << 10);
constexpr float kScreenW = 1080, kScreenH = 1920;  // the headless host's 9:16 screen
// The HUD's read-out over a tower: about this big on that screen.
constexpr float kReadoutW = 150, kReadoutH = 70;

// The log's errors and warnings, the first one's text when there are any.
std::string Trouble(const LogCapture& log) {
  for (const LogEntry& e : log.Entries())
    if (e.level != LogLevel::Info) return e.message;
  return "";
}

std::vector<LevelConfig> Campaign() { return LevelConfigScriptObject::Instance()->levelArr; }
std::vector<LevelConfig> Pvp() { return PVPConfigScriptObject::Instance()->pvpArr; }

int EnemyColours(const LevelConfig& c) {
  std::set<int> colours;
  for (const LevelItem& t : c.ItemArr)
    if (t.ItemColor != 0 && t.ItemColor != 2) colours.insert(t.ItemColor);
  return static_cast<int>(colours.size());
}

// Template names of one family on disk: Prefabs/Tower_*.json and so on.
std::set<std::string> TemplatesOnDisk(const std::string& prefix) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Resources::Root() / "Prefabs")) {
    std::string stem = e.path().stem().string();
    if (e.path().extension() == ".json" && stem.rfind(prefix, 0) == 0) names.insert(stem);
  }
  return names;
}

TEST(Layouts, BothAssetsLoadCleanlyWithEveryLevelAndKey) {
  LogCapture log;
  LevelConfigScriptObject::ResetInstance();
  PVPConfigScriptObject::ResetInstance();
  std::vector<LevelConfig> levels = Campaign();
  ASSERT_EQ(levels.size(), 120u);
  for (int id = 1; id <= 120; ++id) {
    const LevelConfig* c = LevelConfigScriptObject::Instance()->GetLevelByID(id);
    ASSERT_TRUE(c) << id;
    EXPECT_EQ(c->SceneID, (id / 20) % 4 + 1) << "level " << id << " shows its block's scene";
  }
  std::map<int, std::set<int>> byKey;
  for (const LevelConfig& c : Pvp()) {
    int key = c.LeveleID / 1000;
    byKey[key].insert(c.LeveleID % 1000);
    EXPECT_EQ(EnemyColours(c), key) << "PVP layout " << c.LeveleID;
  }
  ASSERT_EQ(byKey.size(), 3u);
  for (auto& [key, numbers] : byKey) {
    EXPECT_GE(numbers.size(), 4u) << key;
    EXPECT_EQ(*numbers.begin(), 1) << key;
    EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size())) << "running numbers of key " << key;
    EXPECT_TRUE(PVPConfigScriptObject::Instance()->GetLevelByKey(key)) << key;
  }
  EXPECT_EQ(Trouble(log), "");
}

TEST(Layouts, TheCampaignTeachesThenUsesEveryTemplate) {
  std::vector<LevelConfig> levels = Campaign();
  ASSERT_EQ(levels.size(), 120u);
  // Level 1: the drag tutorial, two or three towers and one enemy.
  const LevelConfig& first = levels[0];
  EXPECT_GE(first.ItemArr.size(), 2u);
  EXPECT_LE(first.ItemArr.size(), 3u);
  int enemies = 0;
  for (const LevelItem& t : first.ItemArr) enemies += t.ItemColor != 0 && t.ItemColor != 2;
  EXPECT_EQ(enemies, 1);

  std::set<std::string> towers, blocks;
  std::set<int> kinds, colourCounts;
  std::vector<LevelConfig> pvp = Pvp();
  for (const auto* list : {&levels, &pvp}) {
    for (const LevelConfig& c : *list) {
      for (const LevelItem& t : c.ItemArr) towers.insert(t.ItemPrefabName), kinds.insert(t.ItemAttack);
      for (const LevelBlock& b : c.BlockArr) blocks.insert(b.ItemPrefabName);
      if (c.LeveleID < 1000) colourCounts.insert(EnemyColours(c));
    }
  }
  EXPECT_EQ(towers, TemplatesOnDisk("Tower_"));
  EXPECT_EQ(blocks, TemplatesOnDisk("Block_"));
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 3}));
  EXPECT_EQ(colourCounts, (std::set<int>{1, 2, 3})) << "now and then two or three enemy colours";
  // Later levels hold more than early ones.
  EXPECT_GT(levels[119].ItemArr.size(), levels[2].ItemArr.size());
}

// Lays every layout out through the game controller and looks at it.
class Battlefields : public ::testing::Test {
 protected:
  void SetUp() override {
    battle = std::make_unique<BattleHost>(BattleHostOptions{.dataDir = dir.Str()});
    ASSERT_TRUE(battle->Ready()) << battle->Error();
  }

  void Check(const LevelConfig& expected) {
    SCOPED_TRACE("layout " + std::to_string(expected.LeveleID));
    std::vector<ItemConfig*> towers = battle->Towers();
    ASSERT_EQ(towers.size(), expected.ItemArr.size()) << "every tower template carries a tower";
    Transform* blocks = Common::LevelBlockTrans();
    ASSERT_EQ(blocks->childCount(), static_cast<int>(expected.BlockArr.size()));
    EXPECT_EQ(Common::LevelSceneTrans()->childCount(), 1) << "the scene resolves";
    std::string scene = ConfigData::Instance()->GetScenePrefabPath(expected.SceneID);
    EXPECT_FALSE(scene.empty());

    Physics::SyncTransforms();
    std::vector<GameObject*> things;
    for (ItemConfig* t : towers) things.push_back(t->gameObject());
    for (int i = 0; i < blocks->childCount(); ++i) things.push_back(blocks->GetChild(i)->gameObject());
    Camera* cam = Common::GameCamera();
    ASSERT_TRUE(cam);
    for (std::size_t k = 0; k < things.size(); ++k) {
      GameObject* go = things[k];
      auto* box = go->GetComponent<BoxCollider>();
      ASSERT_TRUE(box) << go->name();
      EXPECT_EQ(go->layer(), k < towers.size() ? 7 : 10) << go->name();
      Transform* tr = go->transform();
      Vector3 centre = tr->position() + tr->rotation() * box->center();
      // Nothing else of the battlefield stands in its collider.
      for (Collider* other : Physics::OverlapBox(centre, box->size() * 0.5f, tr->rotation(), kTowersAndBlocks))
        EXPECT_EQ(other->gameObject(), go) << go->name() << " overlaps " << other->gameObject()->name();
      // The whole collider shows on the screen.
      for (int c = 0; c < 8; ++c) {
        Vector3 corner{(c & 1 ? 0.5f : -0.5f) * box->size().x, (c & 2 ? 0.5f : -0.5f) * box->size().y,
                       (c & 4 ? 0.5f : -0.5f) * box->size().z};
        Vector3 s = cam->WorldToScreenPoint(centre + tr->rotation() * corner);
        EXPECT_TRUE(s.x >= 0 && s.x <= kScreenW && s.y >= 0 && s.y <= kScreenH) << go->name() << " off screen";
      }
    }
    // Each tower's read-out at its highest: the game's own, once the tower is full.
    for (ItemConfig* t : towers) {
      t->UpdateBlood(64, t->ItemType());
      ASSERT_EQ(t->Level(), 3);
      Vector3 s = cam->WorldToScreenPoint(t->LastTowerData().pos);
      EXPECT_TRUE(s.x - kReadoutW / 2 >= 0 && s.x + kReadoutW / 2 <= kScreenW && s.y - kReadoutH / 2 >= 0 &&
                  s.y + kReadoutH / 2 <= kScreenH)
          << "the read-out of tower " << t->ItemIndex << " is off screen";
    }
  }

  TempDir dir;
  std::unique_ptr<BattleHost> battle;
};

TEST_F(Battlefields, EveryCampaignLevelLaysOutApartAndOnScreen) {
  for (const LevelConfig& c : Campaign()) {
    LogCapture log;
    battle->PrepareLevel(c.LeveleID);
    EXPECT_EQ(Trouble(log), "") << c.LeveleID;
    Check(c);
  }
}

TEST_F(Battlefields, EveryPvpLayoutLaysOutApartAndOnScreen) {
  for (const LevelConfig& c : Pvp()) {
    LogCapture log;
    battle->PrepareLayout(c, c.LeveleID / 1000);
    EXPECT_EQ(Trouble(log), "") << c.LeveleID;
    Check(c);
  }
}

}  // namespace
}  // namespace sl::test
