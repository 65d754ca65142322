// A profile write killed at any byte: the next run reads the old profile or
// the new one, never a broken or a fresh one.
#include <gtest/gtest.h>

#include <memory>

#include "data/JsonDataTool.h"
#include "data/UserDataManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/prefs/Preferences.h"
#include "platform/serial/Record.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

const std::string kName = "tower.pomvik";

class SaveFileCrashTest : public ::testing::Test {
 protected:
  test::TempDir tmp;
  std::unique_ptr<HeadlessHost> host = std::make_unique<HeadlessHost>(HeadlessOptions{.dataDir = tmp.Str(), .mainScene = ""});

  ~SaveFileCrashTest() override { AtomicFile::SetCrashHookForTests(nullptr); }

  std::string SavePath() const { return (tmp.Path() / "json" / kName).string(); }
  // What a new run of the game reads.
  Json ReadBack() {
    if (UserDataManager::HasInstance()) UserDataManager::Instance()->Release();
    Preferences::Reload();
    return RecordToJson(JsonDataTool::ReadJson<UserData>(kName));
  }
};

TEST_F(SaveFileCrashTest, AKillAtAnyByteOfAWriteLeavesTheOldOrTheNewProfile) {
  UserDataManager::Instance()->UpdateGold(10);
  const std::string oldFile = *AtomicFile::Read(SavePath());
  const std::string oldBackup = Preferences::GetString(kName);
  const Json oldProfile = ReadBack();

  int kills = 0, oldSeen = 0, betweenSeen = 0, newSeen = 0;
  for (int killAt = 0;; ++killAt) {
    // The old profile on disk, as the previous run left it.
    ASSERT_TRUE(AtomicFile::Write(SavePath(), oldFile));
    Preferences::SetString(kName, oldBackup);
    UserDataManager::Instance()->Release();
    Preferences::Reload();
    UserDataManager& store = *UserDataManager::Instance();

    // The hook sees every chunk the two updates write (the save file, once
    // each); once it has killed the process, nothing after it reaches the disk.
    int chunks = 0;
    bool dead = false;
    AtomicFile::SetCrashHookForTests([&](std::size_t) {
      if (!dead && chunks++ == killAt) dead = true;
      return dead;
    });
    store.UpdateSoliderData(1005, 1, 1, 1, 1.0f);
    store.UpdateGold(5);  // a second write in the same run
    AtomicFile::SetCrashHookForTests(nullptr);

    LogCapture log;
    const Json back = ReadBack();
    const bool isOld = back == oldProfile;
    const bool isNew = back["totalGold"] == 15 && back["soliderDataList"].size() == 3;
    const bool isBetween = back["totalGold"] == 10 && back["soliderDataList"].size() == 3;
    EXPECT_TRUE(isOld || isNew || isBetween) << "killed at chunk " << killAt << ": " << back.dump();
    EXPECT_FALSE(log.Contains("fresh record")) << "killed at chunk " << killAt;
    oldSeen += isOld;
    betweenSeen += isBetween;
    newSeen += isNew;
    if (!dead) break;
    ++kills;
  }
  EXPECT_GT(kills, 20);  // two save files, chunk by chunk
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(betweenSeen, 0);
  EXPECT_EQ(newSeen, 1);  // only when never killed: nothing is written after the second file
}

}  // namespace
}  // namespace sl
