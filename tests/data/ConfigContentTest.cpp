// The shipped table files, as built from assets/tables by tablegen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "data/ConfigManager.h"
#include "data/HeadConfig.h"
#include "data/PlayerConfigure.h"
#include "data/RandomName.h"
#include "data/SceneConfig.h"

namespace sl {
namespace {

// Finds the file by the record type's sheet name and decodes it with the same function the game
// uses. A missing or unreadable file fails the test and gives an empty list, so callers must check
// the size before they index.
template <class T>
std::vector<T> Shipped() {
  const std::string path =
      std::string(SIEGELINE_BUILD_ASSET_DIR) + "/StreamingAssets/Configs/" + std::string(T::kExcelInfo.Sheet) + ".bytes";
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto table = ConfigManager::DecodeTable<T>(stored);
  EXPECT_TRUE(table) << path;
  std::vector<T> rows;
  if (!table) return rows;
  for (const auto& [key, row] : *table) {
    // The map key and the record's own id must agree, since lookups go by the key while callers
    // read the id.
    EXPECT_EQ(key, row.id) << path;
    rows.push_back(row);
  }
  return rows;
}

// Holds the rules shared by soldiers and tanks: six rows with ids 1 to 6, the first one free, the
// others for gold (1) or a video (2).
template <class T>
void ExpectTroops(const std::vector<T>& rows) {
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_NE(rows[0].lockType, 1);  // owned from the start: no unlock offered
  EXPECT_NE(rows[0].lockType, 2);
  // Starting at 0 forces the first price above zero. Video rows leave the last price alone, so
  // gold 100, video, gold 200 passes, while gold 100, video, gold 100 fails.
  int lastPrice = 0, videos = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto& r = rows[i];
    EXPECT_EQ(r.id, static_cast<int>(i) + 1);
    ASSERT_TRUE(r.lockType == 1 || r.lockType == 2) << r.name;
    if (r.lockType == 1) {
      EXPECT_GT(r.lockValue, lastPrice) << r.name;  // prices rise down the list
      lastPrice = r.lockValue;
    } else {
      ++videos;
    }
    EXPECT_GT(r.propertyValue, 0) << r.name;
  }
  EXPECT_GT(videos, 0);
  EXPECT_GT(lastPrice, 0);
  for (const auto& r : rows) {
    EXPECT_FALSE(r.name.empty());
    EXPECT_FALSE(r.icon.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.prefab.rfind("Prefabs/", 0), 0u) << r.prefab;
    EXPECT_FALSE(r.info.empty());
  }
}

TEST(ConfigContent, TroopsAndTanks) {
  ExpectTroops(Shipped<PlayerConfigure>());
  ExpectTroops(Shipped<TankConfigure>());
}

TEST(ConfigContent, ScenesOneToFour) {
  auto scenes = Shipped<SceneConfig>();
  ASSERT_EQ(scenes.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(scenes[i].id, i + 1);
    // The name is built from two fixed zeros and one digit, so this form holds for ids up to 9.
    EXPECT_EQ(scenes[i].prefabPath, "Scene_00" + std::to_string(i + 1));
    EXPECT_FALSE(scenes[i].sceneIcon.empty());
  }
}

TEST(ConfigContent, HeadsFirstFreeRestGoldOrVideo) {
  auto heads = Shipped<HeadConfig>();
  ASSERT_GE(heads.size(), 12u);
  EXPECT_EQ(heads[0].id, 1);
  EXPECT_NE(heads[0].lockType, 1);
  EXPECT_NE(heads[0].lockType, 2);
  // Both ways to unlock must occur among the heads. Unlike the troops, their prices need not rise.
  std::set<int> kinds;
  for (std::size_t i = 1; i < heads.size(); ++i) {
    ASSERT_TRUE(heads[i].lockType == 1 || heads[i].lockType == 2);
    if (heads[i].lockType == 1) {
      EXPECT_GT(heads[i].lockValue, 0);
    }
    kinds.insert(heads[i].lockType);
  }
  EXPECT_EQ(kinds.size(), 2u);
}

// Ids have to run from 1 to the row count, because a random id is drawn from that range and then
// looked up.
template <class T>
void ExpectNames(std::size_t atLeast) {
  auto rows = Shipped<T>();
  ASSERT_GE(rows.size(), atLeast);
  std::set<std::string> names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, static_cast<int>(i) + 1);  // ids 1..N without gaps
    EXPECT_FALSE(rows[i].name.empty());
    names.insert(rows[i].name);
  }
  // The set drops repeats, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(names.size(), rows.size());
}

TEST(ConfigContent, NameLists) {
  ExpectNames<RandomName>(60);
  ExpectNames<FlagName>(20);
  ExpectNames<PlayerRandomName>(50);
}

}  // namespace
}  // namespace sl
