/*
 * Exercises the config tables from encrypted file to lookup. Rows are serialised and encrypted
 * into a table file, which reaches ConfigManager either through the download runner or as bytes
 * fed in directly, and ConfigData then answers lookups and random picks from it. The download
 * tests must write their files before the table is requested and then pump AssetBundleManager,
 * because nothing arrives without its ticks. The singletons are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "app/GameTools.h"
#include "app/MessageManager.h"
#include "data/ConfigData.h"
#include "data/ConfigManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "services/AssetBundleManager.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Produces the same bytes as a table file on disk: the serialised rows, encrypted with GameTools.
// Both ways of loading a table use it.
template <class T>
Bytes TableFile(const std::vector<T>& rows) {
  auto plain = ByteSerialize::WriteTable(rows);
  EXPECT_TRUE(plain);
  return GameTools::Encrypt(*plain);
}

PlayerConfigure Soldier(int id, const std::string& prefab) {
  PlayerConfigure p;
  p.id = id;
  p.name = "兵" + std::to_string(id);
  p.prefab = prefab;
  return p;
}

// Ids run from 1 to count without gaps, which the range checks on random ids rely on.
template <class T>
std::vector<T> Names(int count) {
  std::vector<T> rows;
  for (int i = 1; i <= count; ++i) {
    T r;
    r.id = i;
    r.name = "名" + std::to_string(i);
    rows.push_back(r);
  }
  return rows;
}

// Fresh singletons and an empty streaming folder: nothing arrives unless a test puts it there.
class ConfigTest : public ::testing::Test {
 protected:
  // The paths are set after the reset and before any table is requested, since table paths are
  // built from the streaming folder. The fixed seed makes the random picks repeat from run to run.
  void SetUp() override {
    Engine::Reset();
    Application::SetStreamingAssetsPath(dir.Str() + "/streaming");
    Application::SetPersistentDataPath(dir.Str() + "/data");
    Random::Seed(20240601);
  }
  // Clears the paths as well, so no later test in the process looks into this test's folder.
  void TearDown() override {
    Engine::Reset();
    Application::SetStreamingAssetsPath("");
    Application::SetPersistentDataPath("");
  }
  // Asks ConfigManager for the path, so the file lands exactly where the loader will look for it.
  template <class T>
  void WriteTable(const std::vector<T>& rows) {
    const std::string path = ConfigManager::TablePath<T>();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const Bytes file = TableFile(rows);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  }
  // Ticks the download runner until done holds, for at most 1000 ticks, so a request that never
  // finishes cannot hang the test. The condition is tested before the first tick, and the result
  // is false when the ticks run out.
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) AssetBundleManager::Instance()->OnUpdaten();
    return done();
  }
  test::TempDir dir;
};

// File names do not follow the record names: PlayerConfigure is read from solider.bytes,
// RandomName from matename.bytes and PlayerRandomName from random.bytes. The spelling is part of
// the path.
TEST_F(ConfigTest, TablePathsFollowTheSheetNames) {
  const std::string base = dir.Str() + "/streaming/Configs/";
  EXPECT_EQ(ConfigManager::TablePath<PlayerConfigure>(), base + "solider.bytes");
  EXPECT_EQ(ConfigManager::TablePath<TankConfigure>(), base + "tank.bytes");
  EXPECT_EQ(ConfigManager::TablePath<SceneConfig>(), base + "scene.bytes");
  EXPECT_EQ(ConfigManager::TablePath<HeadConfig>(), base + "headicon.bytes");
  EXPECT_EQ(ConfigManager::TablePath<RandomName>(), base + "matename.bytes");
  EXPECT_EQ(ConfigManager::TablePath<FlagName>(), base + "flag.bytes");
  EXPECT_EQ(ConfigManager::TablePath<PlayerRandomName>(), base + "random.bytes");
}

TEST_F(ConfigTest, StartUpLoadsEveryTableThroughTheDownloadRunner) {
  // The ids are out of order on purpose, so that file order can be told apart from sorted order
  // below.
  WriteTable(std::vector<PlayerConfigure>{Soldier(3, "Prefabs/S3"), Soldier(1, "Prefabs/S1"), Soldier(2, "Prefabs/S2")});
  TankConfigure t;
  t.id = 1;
  t.prefab = "Prefabs/T1";
  WriteTable(std::vector<TankConfigure>{t});
  WriteTable(std::vector<SceneConfig>{{{}, 1, "Scene_001", "scene_1"}});
  WriteTable(std::vector<HeadConfig>{{{}, 1, 0, 0, "head_1"}});
  WriteTable(Names<RandomName>(6));
  WriteTable(Names<FlagName>(4));
  WriteTable(Names<PlayerRandomName>(5));

  // The first use of ConfigData is what requests the tables, so all the files have to be in place
  // by now.
  auto* data = ConfigData::Instance();
  EXPECT_FALSE(data->PlayerDataArr());  // none until it has arrived
  ASSERT_TRUE(Pump([&] { return data->PlayerNameArr() && data->PlayerDataArr() && data->FlagArr(); }));

  std::vector<int> order;
  for (const auto& p : *data->PlayerDataArr()) order.push_back(p.id);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));  // file order
  EXPECT_EQ(data->GetPlayerPrefabPath(1), "Prefabs/S1");
  EXPECT_EQ(data->GetTankPrefab(1), "Prefabs/T1");
  EXPECT_EQ(data->GetScenePrefabPath(1), "Scene_001");
  EXPECT_EQ(data->GetSceneIcon(1), "scene_1");
  EXPECT_EQ(data->GetHeadIcon(1), "head_1");
  EXPECT_EQ(data->GetPlayerNameByID(5), "名5");
  EXPECT_EQ(data->NameArr()->size(), 6u);

  // A second registration is answered at once with the stored table and fetches nothing.
  const int uses = AssetBundleManager::Instance()->UseCount(ConfigManager::TablePath<PlayerConfigure>());
  // Stays null unless the callback runs inside the register call, as nothing is pumped afterwards.
  // Comparing it with GetConfig's pointer also shows that the callback gets the stored table
  // itself, not a copy.
  const ConfigManager::Table<PlayerConfigure>* seen = nullptr;
  ConfigManager::Instance()->RegisterConfigCallBack<PlayerConfigure>([&](const auto& table) { seen = &table; });
  EXPECT_EQ(seen, ConfigManager::Instance()->GetConfig<PlayerConfigure>());
  EXPECT_EQ(AssetBundleManager::Instance()->UseCount(ConfigManager::TablePath<PlayerConfigure>()), uses);
}

TEST_F(ConfigTest, MissingOrBrokenFilesLeaveTheTableUnloaded) {
  const std::string path = ConfigManager::TablePath<SceneConfig>();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << "not a table file";  // not whole DES blocks
  std::vector<std::string> tips;
  // Only the address matters: it is the key under which the listener is registered.
  static int owner;
  MessageManager::AddListener<std::string>(
      "OnHandleTipMessage",
      MessageManager::CallBackOf<std::string>::Keyed(&owner, 1, [&](const std::string& t) { tips.push_back(t); }));
  LogCapture log;
  auto* data = ConfigData::Instance();
  int calls = 0;
  ConfigManager::Instance()->RegisterConfigCallBack<HeadConfig>([&](const auto&) { ++calls; });
  // No table callback will come, so the end of the wait is an empty download queue.
  Pump([] { return AssetBundleManager::Instance()->HttpCount() == 0; });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(data->SceneArr());
  EXPECT_FALSE(data->HeadArr());
  EXPECT_EQ(ConfigManager::Instance()->GetConfig<SceneConfig>(), nullptr);
  EXPECT_TRUE(log.Contains("the config table cannot be read SceneConfig"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "headicon.bytes"));  // the fetch's own error text
  // Every failed fetch shows its error in the tip dialog (the broken scene file was fetched fine).
  EXPECT_EQ(tips.size(), 6u);
  EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [](const std::string& t) { return t.find("headicon.bytes") != std::string::npos; }));
  // The listener refers to the local tips vector, so it has to be gone before the test returns.
  MessageManager::ClearAllMessage();
}

TEST_F(ConfigTest, AnAnswerThatIsNoByteArrayIsNotStored) {
  // The file itself is valid, so only the type of the answer can be the reason for the refusal.
  WriteTable(std::vector<SceneConfig>{{{}, 1, "Scene_001", "s"}});
  // Someone asked for the same file as text first: the table's request joins that one.
  static int owner;
  AssetBundleManager::Instance()->DownLoadAsset(ConfigManager::TablePath<SceneConfig>(), AssetContentType::String,
                                                ObjectCallBack(ObjectCallBack::Keyed(&owner, 1, [](const std::any&) {})));
  LogCapture log;
  bool called = false;
  ConfigManager::Instance()->RegisterConfigCallBack<SceneConfig>([&](const auto&) { called = true; });
  Pump([] { return AssetBundleManager::Instance()->HttpCount() == 0; });
  EXPECT_FALSE(called);
  EXPECT_EQ(ConfigManager::Instance()->GetConfig<SceneConfig>(), nullptr);
  EXPECT_EQ(log.CountExact("the file is nullSceneConfig"), 1);
}

TEST_F(ConfigTest, AnswersAfterReleaseReachNobody) {
  WriteTable(std::vector<SceneConfig>{{{}, 1, "Scene_001", "s"}});
  // This call starts the requests; both singletons are then released while those are still under
  // way, and the pump delivers the answers afterwards.
  ConfigData::Instance();
  ConfigData::Instance()->Release();
  ConfigManager::Instance()->Release();
  Pump([] { return AssetBundleManager::Instance()->HttpCount() == 0; });
  // Asked through HasInstance, because Instance would create a new object and hide the result.
  EXPECT_FALSE(ConfigData::HasInstance());
  EXPECT_FALSE(ConfigManager::HasInstance());
}

TEST_F(ConfigTest, FedBytesFillMapsAndArraysAndBadBytesChangeNothing) {
  auto* data = ConfigData::Instance();
  auto* manager = ConfigManager::Instance();
  ASSERT_TRUE(data->LoadTableBytes<PlayerConfigure>(
      TableFile(std::vector<PlayerConfigure>{Soldier(2, "a"), Soldier(5, "b"), Soldier(2, "c")})));
  ASSERT_EQ(data->PlayerDataArr()->size(), 2u);
  EXPECT_EQ((*data->PlayerDataArr())[0].prefab, "c");  // a repeated key keeps its first place, last record
  EXPECT_EQ(data->GetPlayerConfigureByID(5)->prefab, "b");

  LogCapture log;
  EXPECT_EQ(data->GetPlayerConfigureByID(9), nullptr);
  EXPECT_EQ(data->GetPlayerPrefabPath(9), "");
  EXPECT_EQ(data->GetSceneIcon(1), "");  // table not arrived
  EXPECT_TRUE(log.Contains("the solider config is not exist9"));
  EXPECT_TRUE(log.Contains("the scene config is not exist1"));

  // Garbage, a truncated file, and a file of a plain (unencrypted) table.
  Bytes good = TableFile(std::vector<PlayerConfigure>{Soldier(7, "x")});
  auto plain = ByteSerialize::WriteTable(std::vector<PlayerConfigure>{Soldier(7, "x")});
  auto truncatedPlain = Bytes(plain->begin(), plain->end() - 3);
  // Each one fails at a different point: three bytes are no whole DES block, the second has lost
  // the last block with its padding, and the third decrypts correctly but holds a table that is
  // three bytes short.
  const Bytes broken[] = {Bytes{1, 2, 3}, Bytes(good.begin(), good.end() - 8), GameTools::Encrypt(truncatedPlain)};
  for (const auto& bytes : broken) {
    int calls = 0;
    EXPECT_FALSE(manager->SetConfigData<PlayerConfigure>(bytes, [&](const auto&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    // A failed load must leave the earlier two rows in place, both in ConfigData and in the
    // manager's own table.
    EXPECT_EQ(data->PlayerDataArr()->size(), 2u);
    EXPECT_EQ(manager->GetConfig<PlayerConfigure>()->size(), 2u);
  }
}

TEST_F(ConfigTest, OnlyTableRecordsCanRegister) {
  // Has a key field but not the base class. NoSheet below does derive from BaseConfigure and is
  // still turned away with the same message, so deriving alone is not enough.
  struct Loose {
    int id = 0;
    static constexpr auto Fields() { return std::tuple{PrimeKey("id", &Loose::id)}; }
  };
  struct NoSheet : BaseConfigure {
    int id = 0;
    static constexpr auto Fields() { return std::tuple{PrimeKey("id", &NoSheet::id)}; }
  };
  LogCapture log;
  bool called = false;
  ConfigManager::Instance()->RegisterConfigCallBack<Loose>([&](const auto&) { called = true; });
  ConfigManager::Instance()->RegisterConfigCallBack<NoSheet>([&](const auto&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(log.CountExact("the class is not base Configure" "Loose"), 1);
  EXPECT_EQ(log.CountExact("the class is not base Configure" "NoSheet"), 1);
  // The refusal comes before any download is started.
  EXPECT_EQ(AssetBundleManager::Instance()->HttpCount(), 0u);
}

// After Dispose a soldier can still be met by walking PlayerDataArr while GetPlayerConfigureByID
// no longer finds it, so callers must not assume that the two agree.
TEST_F(ConfigTest, DisposeDropsOnlyTheSoldierAndSceneMaps) {
  auto* data = ConfigData::Instance();
  data->LoadTableBytes<PlayerConfigure>(TableFile(std::vector<PlayerConfigure>{Soldier(1, "p")}));
  data->LoadTableBytes<SceneConfig>(TableFile(std::vector<SceneConfig>{{{}, 1, "Scene_001", "s"}}));
  data->LoadTableBytes<HeadConfig>(TableFile(std::vector<HeadConfig>{{{}, 1, 0, 0, "h"}}));
  data->LoadTableBytes<PlayerRandomName>(TableFile(Names<PlayerRandomName>(2)));
  data->Dispose();
  LogCapture log;
  EXPECT_EQ(data->GetPlayerConfigureByID(1), nullptr);
  EXPECT_EQ(data->GetScenePrefabPath(1), "");
  EXPECT_EQ(data->GetHeadIcon(1), "h");
  EXPECT_EQ(data->GetPlayerNameByID(2), "名2");
  EXPECT_TRUE(data->PlayerDataArr());  // arrays stay
}

TEST_F(ConfigTest, RandomPickersDrawDistinctRows) {
  auto* data = ConfigData::Instance();
  LogCapture log;
  EXPECT_TRUE(data->GetRandomNames(2).empty());  // not arrived yet
  EXPECT_TRUE(log.Contains("the config table is not loaded RandomName"));

  data->LoadTableBytes<RandomName>(TableFile(Names<RandomName>(6)));
  data->LoadTableBytes<FlagName>(TableFile(Names<FlagName>(20)));
  std::vector<HeadConfig> heads;
  // The icon is derived from the id, so a picked row whose fields do not belong together is
  // noticed below.
  for (int i = 1; i <= 12; ++i) heads.push_back({{}, i, 1, 10 * i, "h" + std::to_string(i)});
  data->LoadTableBytes<HeadConfig>(TableFile(heads));

  std::set<std::vector<int>> orders;
  for (int round = 0; round < 30; ++round) {
    std::vector<int> ids;
    for (const auto& r : data->GetRandomNames(6)) ids.push_back(r.id);
    // Six names drawn from six rows must be a permutation: a repeated id would leave another one
    // out of the set.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
    orders.insert(ids);

    std::set<int> flags, picked;
    for (const auto& f : data->GetRandomFalgs(3)) flags.insert(f.id);
    // A set drops repeats, so its size is 3 only if the three flags differ.
    EXPECT_EQ(flags.size(), 3u);
    for (const auto& h : data->GetRandomHeads(4)) {
      EXPECT_EQ(h.icon, "h" + std::to_string(h.id));
      picked.insert(h.id);
    }
    EXPECT_EQ(picked.size(), 4u);
  }
  // If all 30 rounds gave the same order, the set would hold a single entry.
  EXPECT_GT(orders.size(), 1u);  // the order varies
  EXPECT_EQ(data->GetRandomNames(7).size(), 6u);  // more than there is: the whole table, logged
}

TEST_F(ConfigTest, RandomIdNeverRepeatsTheCurrentOne) {
  auto* data = ConfigData::Instance();
  data->LoadTableBytes<PlayerRandomName>(TableFile(Names<PlayerRandomName>(10)));
  // 3 lies inside the id range and 10 is its upper end, the id that is used as the replacement.
  for (int current : {3, 10}) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      int id = data->GetRandomID(current);
      EXPECT_NE(id, current);
      EXPECT_GE(id, 1);
      EXPECT_LE(id, 10);
      seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 9u) << current;  // every other id turns up; 10 stands in for a draw of 3
  }
  // With a single row the only possible answer is 1, even though the current id 5 is not in the
  // table.
  data->LoadTableBytes<PlayerRandomName>(TableFile(Names<PlayerRandomName>(1)));
  EXPECT_EQ(data->GetRandomID(5), 1);
}

}  // namespace
}  // namespace sl
