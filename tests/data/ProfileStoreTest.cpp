// The profile store: first use, write-through of every update, the gold
// message and the live objects it hands out.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "BuildSettings.h"
#include "app/MessageManager.h"
#include "data/UserDataManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/DesCbc.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/prefs/Preferences.h"
#include "platform/serial/Json.h"
#include "platform/serial/Record.h"
#include "platform/time/WallClock.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// The span only points into the string, so the characters must outlive its use.
std::span<const std::uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

class ProfileStoreTest : public ::testing::Test {
 protected:
  // Declared before host because the host's initializer uses its path; destruction runs in
  // reverse, so the host goes while this object still exists.
  test::TempDir tmp;
  std::unique_ptr<HeadlessHost> host = std::make_unique<HeadlessHost>(HeadlessOptions{.dataDir = tmp.Str(), .mainScene = ""});

  std::filesystem::path SavePath() const { return tmp.Path() / "json" / "tower.pomvik"; }
  UserDataManager& Store() { return *UserDataManager::Instance(); }

  // The profile in the file on disk, decoded here with the cipher itself.
  Json OnDisk() const {
    // Undoes the save format layer by layer: three BOM bytes, Base64, DES-CBC, then JSON text.
    // ASSERT cannot be used in a function that returns a value, so a failed step is recorded with
    // EXPECT and ends in a null Json, which then fails the caller's comparison.
    auto bytes = AtomicFile::Read(SavePath().string());
    EXPECT_TRUE(bytes);
    if (!bytes || bytes->rfind("\xEF\xBB\xBF", 0) != 0) return nullptr;
    auto cipher = crypto::Base64Decode(bytes->substr(3));
    EXPECT_TRUE(cipher);
    if (!cipher) return nullptr;
    auto plain = crypto::DesCbcDecrypt(Bytes(build::kDesKey), Bytes(build::kDesIv), *cipher);
    EXPECT_TRUE(plain);
    if (!plain) return nullptr;
    auto parsed = ParseJson(std::string(plain->begin(), plain->end()), "save");
    return parsed.value.value_or(nullptr);
  }

  // A new run: the store is built again from what is on disk.
  void Restart() {
    Store().Release();
    // The backup copy lives in the preferences, so these are read again too; otherwise the new run
    // could see values held only in memory.
    Preferences::Reload();
  }
};

TEST_F(ProfileStoreTest, FirstUseWritesTheFreshProfileAndItsBackup) {
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "json"));
  // This read is the first use of the store, and it alone creates the directory, the file and the
  // backup checked below.
  EXPECT_EQ(Store().LevelID(), 1);
  ASSERT_TRUE(std::filesystem::is_regular_file(SavePath()));
  EXPECT_EQ(OnDisk(), RecordToJson(UserData()));
  auto bytes = AtomicFile::Read(SavePath().string());
  // The backup is the same encoded text as the file, without the three BOM bytes in front.
  EXPECT_EQ(Preferences::GetString("tower.pomvik"), bytes->substr(3));
  EXPECT_EQ(Store().FilePath(), "tower.pomvik");
}

TEST_F(ProfileStoreTest, EveryUpdateIsOnDiskBeforeItReturns) {
  // A fixed clock gives the two timestamp rows an exact value to expect.
  WallClock::SetNowForTests(1709600000);
  // One update with the two places where its result must show: under key in the file, and through
  // the store's own getter.
  struct Case {
    const char* key;
    std::function<void(UserDataManager&)> update;
    Json expected;
    std::function<int(UserDataManager&)> property;
  };
  // The rows share one store and run in order, so some build on earlier ones. UpdateLevelID starts
  // from the unchecked 500 and ends at 120; pointNum goes to 30, then 30 - 40 is held at 0;
  // signDay is 2 after the second UpdateSignTimestamp call. The timestamps are checked through a
  // state getter: the lambda yields the expected time only when the state is false.
  const Case cases[] = {
      {"levelID", [](auto& s) { s.SetLevelID(500); }, 500, [](auto& s) { return s.LevelID(); }},  // unchecked
      {"levelID", [](auto& s) { s.UpdateLevelID(); }, 120, [](auto& s) { return s.LevelID(); }},
      {"playerId", [](auto& s) { s.UpdatePlayerID(4); }, 4, [](auto& s) { return s.PlayerID(); }},
      {"tankId", [](auto& s) { s.UpdateTankID(3); }, 3, [](auto& s) { return s.TankID(); }},
      {"playGameCount", [](auto& s) { s.UpdatePlayGameCount(); }, 1, [](auto& s) { return s.PlayGameCount(); }},
      {"vibrate", [](auto& s) { s.UpdateVibrate(0); }, 0, [](auto& s) { return s.Vibrate(); }},
      {"sound", [](auto& s) { s.UpdateSound(0); }, 0, [](auto& s) { return s.Sound(); }},
      {"music", [](auto& s) { s.UpdateMusic(0); }, 0, [](auto& s) { return s.Music(); }},
      {"totalGold", [](auto& s) { s.UpdateGold(-7); }, -7, [](auto& s) { return s.TotalGold(); }},
      {"newPlayer", [](auto& s) { s.UpdateNewPlayer(3); }, 3, [](auto& s) { return s.NewPlayer(); }},
      {"levelCount", [](auto& s) { s.UpdateLevelCount(); }, 1, [](auto& s) { return s.LevelCount(); }},
      {"signTimestamp", [](auto& s) { s.UpdateSignTimestamp(); }, 1709600000, [](auto& s) { return s.SignDayState() ? 1 : 1709600000; }},
      {"signDay", [](auto& s) { s.UpdateSignTimestamp(); }, 2, [](auto& s) { return s.SignDay(); }},
      {"openSignTimestamp", [](auto& s) { s.UpdateOpenSignTimestamp(); }, 1709600000, [](auto& s) { return s.OpenSignState() ? 1 : 1709600000; }},
      {"headId", [](auto& s) { s.UpdateHeadID(5); }, 5, [](auto& s) { return s.HeadID(); }},
      {"playerNameId", [](auto& s) { s.UpdatePlayerNameId(17); }, 17, [](auto& s) { return s.PlayerNameId(); }},
      {"pointNum", [](auto& s) { s.UpdatePointNum(30); }, 30, [](auto& s) { return s.PointNum(); }},
      {"pointNum", [](auto& s) { s.UpdatePointNum(-40); }, 0, [](auto& s) { return s.PointNum(); }},
      {"playerRank", [](auto& s) { s.UpdatePlayerRank(12); }, 12, [](auto& s) { return s.PlayerRank(); }},
      {"rateState", [](auto& s) { s.UpdateRateState(1); }, 1, [](auto& s) { return s.RateState(); }},
      {"pvpBtnState", [](auto& s) { s.UpdatePVPBtnState(1); }, 1, [](auto& s) { return s.PVPBtnState(); }},
      {"sideBar", [](auto& s) { s.UpdateSideBar(1); }, 1, [](auto& s) { return s.IsSideBar() ? 1 : 0; }},
      {"headList", [](auto& s) { s.AddHeadIndex(6); }, Json::array({1, 6}), [](auto& s) { return s.IsExistHead(6) ? 1 : 0; }},
  };
  for (const Case& c : cases) {
    c.update(Store());
    // The file is decoded again after each single update, so a write that was put off until later
    // would fail here.
    EXPECT_EQ(OnDisk()[c.key], c.expected) << c.key;
    // An array, as in the headList row, is compared only in its JSON form.
    if (c.expected.is_number()) {
      EXPECT_EQ(c.property(Store()), c.expected.get<int>()) << c.key;
    }
  }

  Store().UpdateSoliderData(1003, 1, 1, 1, 1.0f);
  Store().UpdateSoliderData(2001, 2, 2, 1, 1.5f);
  const Json troops = OnDisk()["soliderDataList"];
  // 1003 was sent first yet stands last: 2001 was already in the list and was changed in its slot,
  // while 1003 was appended.
  ASSERT_EQ(troops.size(), 3u);
  EXPECT_EQ(troops[1], Json::parse(R"({"id": 2001, "type": 2, "lv": 2, "propertyType": 1, "propertyValue": 1.5})"));
  EXPECT_EQ(troops[2]["id"], 1003);
  EXPECT_TRUE(Store().IsExistSolider(1003));

  // The next run reads exactly what the last update left.
  const Json before = OnDisk();
  Restart();
  EXPECT_EQ(Store().LevelID(), 120);
  EXPECT_EQ(Store().HeadList(), (std::vector<int>{1, 6}));
  Store().UpdateRateState(1);  // the same value: the file must come out the same
  EXPECT_EQ(OnDisk(), before);
}

// Reads the total inside the handler, so seen shows what the store reported while the message was
// being sent. A broadcast made before the new total was set would record the old one.
struct GoldListener {
  UserDataManager* store = nullptr;
  std::vector<int> seen;
  void OnHandleGoldMessage() { seen.push_back(store->TotalGold()); }
};

TEST_F(ProfileStoreTest, GoldChangesAreBroadcastAndHeardEvenWhenZero) {
  // Reset first, since make_unique would otherwise build the second host while the first still
  // exists.
  host.reset();  // the main scene, for its audio sources
  host = std::make_unique<HeadlessHost>(HeadlessOptions{.dataDir = tmp.Str()});
  RecordingAudioBackend* audio = RecordingAudioBackend::Active();
  ASSERT_TRUE(audio);
  GoldListener listener{&Store()};
  MessageManager::AddListener("OnHandleGoldMessage", &listener, &GoldListener::OnHandleGoldMessage);
  Store().UpdateGold(45);
  // With the file gone, finding 45 on disk afterwards proves that the zero change wrote it again.
  std::filesystem::remove(SavePath());
  Store().UpdateGold(0);
  EXPECT_EQ(listener.seen, (std::vector<int>{45, 45}));  // listeners see the new total
  EXPECT_EQ(OnDisk()["totalGold"], 45);                   // and the zero change was written too
  int coins = 0;
  // Adds one for each one-shot whose clip name contains Coin_Change; two are expected, one for 45
  // and one for 0.
  for (const auto& played : audio->History()) coins += played.oneShot && played.clip.find("Coin_Change") != std::string::npos;
  EXPECT_EQ(coins, 2);
}

TEST_F(ProfileStoreTest, UnchangedHeadStillWritesAndLiveObjectsReachTheNextWrite) {
  Store().LevelID();
  // Head 1 is already in the fresh list, so only the file's return can show that AddHeadIndex
  // wrote.
  std::filesystem::remove(SavePath());
  Store().AddHeadIndex(1);
  EXPECT_EQ(OnDisk()["headList"], Json::array({1}));

  // Changes made through the live objects wait for the next update.
  Store().HeadList().push_back(8);
  // The pointer leads into the store's own profile, so the new level is visible to the store at
  // once but not yet on disk.
  Store().GetSoliderDataByID(1001)->lv = 4;
  EXPECT_EQ(Store().GetSoliderDataByID(1003), nullptr);
  EXPECT_EQ(OnDisk()["headList"], Json::array({1}));
  // An update saves the whole profile, not just its own field, so the music change carries the
  // pushed head and the new level with it.
  Store().UpdateMusic(1);
  EXPECT_EQ(OnDisk()["headList"], Json::array({1, 8}));
  EXPECT_EQ(OnDisk()["soliderDataList"][0]["lv"], 4);
}

TEST_F(ProfileStoreTest, DisposeDropsTheProfileAndTheNextUseReadsItBack) {
  Store().UpdateGold(300);
  Store().Dispose();
  // The total is read after Dispose with no update between, so 300 can only come from the saved
  // profile; adding 1 then gives 301.
  EXPECT_EQ(Store().TotalGold(), 300);
  Store().UpdateGold(1);
  EXPECT_EQ(OnDisk()["totalGold"], 301);
}

}  // namespace
}  // namespace sl
