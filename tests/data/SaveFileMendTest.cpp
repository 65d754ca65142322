// A save is never lost: a file touched by hand still reads, a profile
// restored from the backup is on disk at once, and a file nothing can read
// is kept under a name of its own before a fresh profile replaces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>

#include "data/JsonDataTool.h"
#include "data/UserDataManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/prefs/Preferences.h"
#include "platform/serial/Record.h"
#include "platform/time/WallClock.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
const std::string kName = "tower.pomvik";

class SaveFileMendTest : public ::testing::Test {
 protected:
  test::TempDir tmp;
  std::unique_ptr<HeadlessHost> host = std::make_unique<HeadlessHost>(HeadlessOptions{.dataDir = tmp.Str(), .mainScene = ""});

  void TearDown() override { WallClock::SetNowForTests(std::nullopt); }

  fs::path Folder() const { return tmp.Path() / "json"; }
  std::string SavePath() const { return (Folder() / kName).string(); }
  void PutFile(const std::string& bytes) { ASSERT_TRUE(AtomicFile::Write(SavePath(), bytes)); }
  // A new run of the game, from what is on disk and in the preference store.
  UserDataManager& Start() {
    if (UserDataManager::HasInstance()) UserDataManager::Instance()->Release();
    Preferences::Reload();
    return *UserDataManager::Instance();
  }
  static UserData Progress() {
    UserData d;
    d.levelID = 37;
    d.totalGold = 1250;
    d.headList = {1, 4};
    return d;
  }
  static std::string Stored(const UserData& d) { return JsonDataTool::EncodeText(JsonDataTool::JsonText(RecordToJson(d))); }
  // The files set aside next to the save, by name.
  std::vector<std::string> Kept() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder()))
      if (e.path().filename().string().rfind(kName + ".unreadable-", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SaveFileMendTest, LineBreaksAndSpacesAroundOrInsideTheTextStillRead) {
  const std::string text = Stored(Progress());
  std::string wrapped;  // as an editor or a mail program wraps it
  for (std::size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a trailing CR LF", JsonDataTool::FileBytes(text) + "\r\n"},
      {"a trailing LF", JsonDataTool::FileBytes(text) + "\n"},
      {"spaces and tabs around", JsonDataTool::FileBytes("  \t" + text + " \n\n")},
      {"wrapped at 76 columns", JsonDataTool::FileBytes(wrapped)},
      {"no byte-order mark, a trailing LF", text + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(c.bytes);
    Preferences::DeleteKey(kName);  // nothing to fall back on: the file itself must read
    LogCapture log;
    UserDataManager& store = Start();
    EXPECT_EQ(store.LevelID(), 37);
    EXPECT_EQ(store.TotalGold(), 1250);
    EXPECT_EQ(store.HeadList(), (std::vector<int>{1, 4}));
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_TRUE(Kept().empty());
  }
}

TEST_F(SaveFileMendTest, APrefixOrALetterOutsideBase64IsStillUnreadable) {
  // Skipping white space must not make the reader lenient about anything else.
  const std::string text = Stored(Progress());
  for (const std::string& bytes : {JsonDataTool::FileBytes("x" + text), JsonDataTool::FileBytes(text + "\n#"),
                                   JsonDataTool::FileBytes(text.substr(0, 40) + "\x01" + text.substr(40))}) {
    PutFile(bytes);
    Preferences::DeleteKey(kName);
    LogCapture log;
    EXPECT_EQ(Start().LevelID(), 1);
    EXPECT_TRUE(log.Contains("the json file cannot be decoded, trying the backup" + kName));
  }
}

TEST_F(SaveFileMendTest, AProfileRestoredFromTheBackupIsOnDiskAtOnce) {
  PutFile("garbage that is no save\n");
  Preferences::SetString(kName, Stored(Progress()));
  EXPECT_EQ(Start().TotalGold(), 1250);  // restored, and no update made since

  // The next start reads the file itself: without a backup to fall back on,
  // quietly.
  Preferences::DeleteKey(kName);
  LogCapture log;
  UserDataManager& store = Start();
  EXPECT_EQ(store.LevelID(), 37);
  EXPECT_EQ(store.TotalGold(), 1250);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
  EXPECT_TRUE(Kept().empty()) << "a restored profile leaves nothing aside";
}

TEST_F(SaveFileMendTest, AFileNothingCanReadIsKeptAsideNeverOverwrittenAndAFreshProfileStarts) {
  WallClock::SetNowForTests(1766601857);  // one second for every start: the names must still differ
  const std::string first = "\xEF\xBB\xBF not a save at all";
  const std::string second = std::string("\x00\x01\x02", 3);
  const std::regex keptName(R"(tower\.pomvik\.unreadable-\d{8}-\d{6}(-\d+)?)");

  std::vector<std::string> contents;
  for (const std::string& garbage : {first, second}) {
    PutFile(garbage);
    Preferences::SetString(kName, "garbage in the backup too");
    LogCapture log;
    UserDataManager& store = Start();
    EXPECT_EQ(store.LevelID(), 1);
    EXPECT_EQ(store.TotalGold(), 0);
    const std::vector<std::string> kept = Kept();
    ASSERT_EQ(kept.size(), contents.size() + 1);
    const std::string newest = (Folder() / kept.back()).string();
    EXPECT_TRUE(std::regex_match(kept.back(), keptName)) << kept.back();
    EXPECT_EQ(log.CountExact("the unreadable json file is kept as" + newest), 1);
    EXPECT_EQ(AtomicFile::Read(newest), garbage);
    contents.push_back(garbage);
  }
  // The first one is untouched by the second.
  EXPECT_EQ(AtomicFile::Read((Folder() / Kept().front()).string()), first);

  // And the fresh profile that replaced it is a save like any other.
  Start().UpdateGold(5);
  LogCapture log;
  EXPECT_EQ(Start().TotalGold(), 5);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(SaveFileMendTest, AFirstRunKeepsNothingAside) {
  LogCapture log;
  EXPECT_EQ(Start().LevelID(), 1);
  EXPECT_TRUE(fs::is_regular_file(SavePath()));
  EXPECT_TRUE(Kept().empty());
  EXPECT_FALSE(log.Contains("unreadable"));
}

}  // namespace
}  // namespace sl
