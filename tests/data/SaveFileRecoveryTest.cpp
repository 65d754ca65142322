// Reading a save file that is broken: the backup is tried, then a fresh
// profile, and the log says which. Older or edited files keep the defaults
// for what they lack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "BuildSettings.h"
#include "data/JsonDataTool.h"
#include "data/UserDataManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/DesCbc.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/prefs/Preferences.h"
#include "platform/serial/Record.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// Serves both as the save's file name under json/ and as the preference key its backup is stored
// under.
const std::string kName = "tower.pomvik";
// The save's name follows the message with no separator, so a whole log entry can be matched, not
// just a part of it.
const std::string kBackupUsed = "the json data is restored from the backup" + kName;
const std::string kNoBackup = "the json file has no backup, starting from a fresh record" + kName;
const std::string kBackupBroken = "the json backup cannot be decoded either, starting from a fresh record" + kName;
const std::string kKeptAs = "the unreadable json file is kept as";

// A view, not a copy: the characters behind s must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Yields the form the backup holds, without a byte-order mark; a file additionally goes through
// FileBytes.
std::string StoredText(const UserData& d) { return JsonDataTool::EncodeText(JsonDataTool::JsonText(RecordToJson(d))); }

class SaveFileRecoveryTest : public ::testing::Test {
 protected:
  test::TempDir tmp;
  // Declared after tmp because it takes its path from there; members are destroyed in reverse, so
  // the host goes before its folder.
  std::unique_ptr<HeadlessHost> host = std::make_unique<HeadlessHost>(HeadlessOptions{.dataDir = tmp.Str(), .mainScene = ""});

  std::string SavePath() const { return (tmp.Path() / "json" / kName).string(); }
  void PutFile(const std::string& bytes) { ASSERT_TRUE(AtomicFile::Write(SavePath(), bytes)); }
  // Starts the store as a new run would, from what is on disk.
  UserDataManager& Start() {
    // Without the release, Instance() would hand back the profile already in memory and the disk
    // would not be consulted. References from an earlier Start() are stale from here on.
    if (UserDataManager::HasInstance()) UserDataManager::Instance()->Release();
    Preferences::Reload();
    return *UserDataManager::Instance();
  }
};

TEST_F(SaveFileRecoveryTest, BrokenFilesFallBackToTheBackupThenToAFreshProfile) {
  UserData saved;
  saved.totalGold = 77;
  saved.levelID = 12;
  const std::string good = StoredText(saved);
  const std::string goodFile = JsonDataTool::FileBytes(good);
  const std::string json = JsonDataTool::JsonText(RecordToJson(saved));
  // Same vector and same text under another key: the Base64 layer is sound, so the failure has to
  // be noticed further in.
  const auto otherKey = crypto::DesCbcEncrypt(Bytes("notOurs!"), Bytes(build::kDesIv), Bytes(json));

  struct FileCase {
    const char* what;
    std::string bytes;
  };
  // The cases fail at successive layers: Base64, cipher, JSON syntax, an array instead of an
  // object, a number out of range. The garbage case passes its length, 12, because its first byte
  // is NUL and would otherwise end the string at once.
  const FileCase files[] = {
      {"truncated", goodFile.substr(0, goodFile.size() / 2)},
      {"cut by one character", goodFile.substr(0, goodFile.size() - 1)},
      {"garbage", std::string("\x00\xff\x13garbage\n\x80", 12)},
      {"wrong key", "\xEF\xBB\xBF" + crypto::Base64Encode(otherKey)},
      {"empty", ""},
      {"not json inside", JsonDataTool::FileBytes(JsonDataTool::EncodeText("{\"levelID\": 3,"))},
      {"an array inside", JsonDataTool::FileBytes(JsonDataTool::EncodeText("[1, 2, 3]"))},
      {"a number beyond a double inside", JsonDataTool::FileBytes(JsonDataTool::EncodeText(R"({"totalGold": 1e999})"))},
  };
  enum class Backup { Good, Missing, Broken };
  for (const FileCase& f : files) {
    // All 24 pairs share one folder, so files set aside by earlier rounds are still there in later
    // ones.
    for (Backup backup : {Backup::Good, Backup::Missing, Backup::Broken}) {
      SCOPED_TRACE(std::string(f.what) + " / backup " + std::to_string(static_cast<int>(backup)));
      PutFile(f.bytes);
      if (backup == Backup::Good) Preferences::SetString(kName, good);
      if (backup == Backup::Missing) Preferences::DeleteKey(kName);
      // Four characters are one whole Base64 group, so the rest still decodes, but to a length
      // that is no multiple of the 8-byte DES block.
      if (backup == Backup::Broken) Preferences::SetString(kName, good.substr(0, good.size() - 4));

      // Must exist before Start(), which does the reading and logging.
      LogCapture log;
      UserDataManager& store = Start();
      EXPECT_TRUE(log.Contains("the json file cannot be decoded, trying the backup" + kName));
      if (backup == Backup::Good) {
        EXPECT_EQ(log.CountExact(kBackupUsed), 1);
        EXPECT_EQ(store.TotalGold(), 77);
        EXPECT_EQ(store.LevelID(), 12);
        // Mended at once, not at the next update.
        auto mended = AtomicFile::Read(SavePath());
        ASSERT_TRUE(mended);
        auto decoded = JsonDataTool::DecodeObject(std::string(JsonDataTool::StripBom(*mended)));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, RecordToJson(saved));
        // Makes the gold 78, so the quiet restart below also proves that a restored profile takes
        // and saves changes.
        store.UpdateGold(1);
      } else {
        EXPECT_TRUE(log.Contains(backup == Backup::Missing ? kNoBackup : kBackupBroken));
        EXPECT_EQ(store.TotalGold(), 0);
        EXPECT_EQ(store.LevelID(), 1);
        // What could not be read is kept under a name of its own.
        std::string kept;
        // The path follows the prefix directly, so cutting the prefix off leaves a path that can
        // be read.
        for (const LogEntry& e : log.Entries())
          if (e.message.rfind(kKeptAs, 0) == 0) kept = e.message.substr(kKeptAs.size());
        ASSERT_FALSE(kept.empty());
        // Compared byte for byte, which covers the NUL in the garbage case and the file of no
        // bytes.
        EXPECT_EQ(AtomicFile::Read(kept), f.bytes);
      }
      // "fresh record" occurs in both kNoBackup and kBackupBroken, so one check rules out either.
      EXPECT_FALSE(log.Contains(backup == Backup::Good ? "fresh record" : kBackupUsed));

      // Either way the file is whole again and the next run reads it quietly.
      LogCapture quiet;
      // Read before Start() releases this store: 78 after a restore, 0 after a fresh start.
      const int gold = store.TotalGold();
      EXPECT_EQ(Start().TotalGold(), gold);
      EXPECT_TRUE(quiet.Entries().empty()) << quiet.Entries().front().message;
    }
  }
}

TEST_F(SaveFileRecoveryTest, AChangeWritesTheFileOnceAndTheBackupHoldsTheLastStart) {
  Start().UpdateGold(100);
  UserDataManager& store = Start();  // this start takes the backup: 100 gold
  int writes = 0;
  // Only watches: returning false lets each chunk through. A write counts once, at its chunk with
  // offset 0, however many chunks follow.
  AtomicFile::SetCrashHookForTests([&](std::size_t offset) {
    writes += offset == 0;
    return false;
  });
  store.UpdateGold(50);
  store.AddHeadIndex(3);
  // Removed before PutFile below, whose own write would otherwise be counted too.
  AtomicFile::SetCrashHookForTests(nullptr);
  EXPECT_EQ(writes, 2) << "the save file once a change, the preference store not at all";

  // The file damaged from outside since: the backup gives back this run's start.
  PutFile("garbage");
  LogCapture log;
  UserDataManager& rescued = Start();
  EXPECT_EQ(log.CountExact(kBackupUsed), 1);
  // 100 and not 150: the backup dates from the second start, before the 50 gold and head 3 were
  // added.
  EXPECT_EQ(rescued.TotalGold(), 100);
  EXPECT_FALSE(rescued.IsExistHead(3));
}

TEST_F(SaveFileRecoveryTest, AChangeTheFileDidNotTakeIsKeptInTheBackup) {
  // Has to come before the hook is set, since a first start writes the fresh profile and would use
  // up the single failure.
  UserDataManager& store = Start();
  bool failed = false;
  // Fails the save file's write; the backup's write after it goes through.
  AtomicFile::SetCrashHookForTests([&](std::size_t) { return !std::exchange(failed, true); });
  store.UpdateGold(70);
  AtomicFile::SetCrashHookForTests(nullptr);
  // Shows the hook was reached; without a failed write the test would prove nothing.
  ASSERT_TRUE(failed);

  // Spoils the file so that the 70 gold can only come from the backup.
  PutFile("garbage");
  LogCapture log;
  EXPECT_EQ(Start().TotalGold(), 70);
  EXPECT_EQ(log.CountExact(kBackupUsed), 1);
}

TEST_F(SaveFileRecoveryTest, AnUnreadableFileLogsTheBackupItUses) {
  UserData saved;
  saved.pointNum = 40;
  const std::string good = StoredText(saved);
  Preferences::SetString(kName, good);
  // A directory at the save's path makes the read itself fail, a different branch from bytes that
  // are read but do not decode.
  std::filesystem::create_directories(SavePath());  // something that is there but is no file

  LogCapture log;
  EXPECT_EQ(Start().PointNum(), 40);
  // This message ends in the full path, while the decoding messages end in the bare name.
  EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "the json file cannot be read" + SavePath()));
  EXPECT_EQ(log.CountExact("Preferences解析:\n" + good), 1);
}

TEST_F(SaveFileRecoveryTest, MissingAndMistypedMembersKeepTheFreshDefaults) {
  // Covers a mistyped member, absent members, a troop with only some of its fields and a key the
  // profile does not know.
  PutFile(JsonDataTool::FileBytes(JsonDataTool::EncodeText(R"({
    "levelID": 9,
    "totalGold": "lots",
    "headList": [1, 3],
    "soliderDataList": [{"id": 1002, "type": 1}, {"id": 2004, "type": 2, "lv": 3, "propertyType": 2, "propertyValue": 0.25}],
    "fromALaterVersion": true
  })")));
  LogCapture log;
  UserDataManager& store = Start();
  EXPECT_EQ(store.LevelID(), 9);
  // The text "lots" costs only this member its value; levelID from the same object is still taken.
  EXPECT_EQ(store.TotalGold(), 0);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "the json data has a member of the wrong type, its default is kept" + kName));
  // Neither rank nor music is in the file, so 300 and 1 are the fresh profile's values.
  EXPECT_EQ(store.PlayerRank(), 300);
  EXPECT_EQ(store.Music(), 1);
  EXPECT_EQ(store.HeadList(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(store.IsExistSolider(1001));  // a stored list replaces the fresh one whole
  // Stops the test here if the troop is absent, before the pointer is dereferenced below.
  ASSERT_TRUE(store.GetSoliderDataByID(1002));
  // The stored entry has only id and type; level 1 and value 1.0 are filled in per troop.
  EXPECT_EQ(store.GetSoliderDataByID(1002)->lv, 1);
  EXPECT_EQ(store.GetSoliderDataByID(1002)->propertyValue, 1.0f);
  // 0.25 is exact in binary, so comparing floats for equality holds.
  EXPECT_EQ(store.GetSoliderDataByID(2004)->propertyValue, 0.25f);
}

}  // namespace
}  // namespace sl
