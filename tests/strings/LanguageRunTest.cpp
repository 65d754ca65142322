// The language as a player meets it: the first loop (loading, home, a won
// level 1, the result, home again) read in English with --lang en has not
// one Chinese character on screen and names level 2 in English, the
// default loop reads the Chinese texts, and the choice made in the settings
// dialog is still there after a restart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "run/CommandLine.h"
#include "app/Strings.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/serial/Json.h"
#include "platform/text/StringTable.h"
#include "platform/text/TextLayout.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

constexpr const char* kFirstLoop =
    "{\"tap\": \"LoginBtn\"}\n"
    "{\"wait\": \"GamePanel\"}\n"
    "{\"tap\": \"StartBtn\"}\n"
    "{\"bot\": \"greedy\"}\n"
    "{\"wait\": \"CelebratePanel\"}\n"
    "{\"after\": 0.5, \"tap\": \"NextBtn\"}\n"
    "{\"wait\": \"GamePanel\"}\n"
    "{\"quit\": true}\n";

bool HasChinese(const std::string& utf8) {
  for (char32_t c : DecodeUtf8(utf8))
    if (c >= 0x2E80) return true;
  return false;
}

class LanguageRunTest : public ::testing::Test {
 protected:
  // Plays the script and gathers every text on screen, looked at every
  // frame and at the end.
  test::ScriptedRunResult Run(const std::string& script, const std::vector<std::string>& extra = {}) {
    return test::PlayScriptedRun(script, {.dataDir = data.Str(),
                                          .scriptFile = (files.Path() / "run.jsonl").string(),
                                          .dumpFile = (files.Path() / "dump.json").string(),
                                          .extraArgs = extra,
                                          .eachFrame = [&] { Gather(); },
                                          .beforeFinish = [&] { Gather(); }});
  }
  void Gather() {
    Json dump = Json::parse(UiQuery::DumpUi());
    for (const std::string& t : test::DumpTexts(dump)) seen.insert(t);
  }
  bool Seen(const std::string& text) const { return seen.count(text) > 0; }

  std::set<std::string> seen;
  test::TempDir data, files;
};

TEST_F(LanguageRunTest, TheFirstLoopInEnglishShowsNoChineseAndNamesLevelTwo) {
  test::ScriptedRunResult r = Run(kFirstLoop, {"--lang", "en"});
  ASSERT_EQ(r.exitCode, 0) << r.error;
  for (const std::string& t : seen) EXPECT_FALSE(HasChinese(t)) << "on screen in English: " << t;
  EXPECT_EQ(test::DumpTexts(r.dump, "GamePanel/LevelBg/Level"), std::vector<std::string>{"Level 2"});
  // Every screen of the loop was looked at.
  for (const char* t : {"Sign in", "Start", "Level 1", "Victory", "Next", "Level 2"}) EXPECT_TRUE(Seen(t)) << t;
}

TEST_F(LanguageRunTest, TheDefaultLoopReadsInChinese) {
  test::ScriptedRunResult r = Run(kFirstLoop);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(test::DumpTexts(r.dump, "GamePanel/LevelBg/Level"), std::vector<std::string>{"第2关"});
  for (const char* t : {"登录", "适龄提示", "开始", "第1关", "胜利", "下一关", "第2关", "战斗"}) EXPECT_TRUE(Seen(t)) << t;
  for (const char* t : {"Sign in", "Start", "Level 2", "Victory"}) EXPECT_FALSE(Seen(t)) << t;
}

TEST_F(LanguageRunTest, TheSettingsChoiceSurvivesARestartAndTheCommandLineSetsItToo) {
  // Chosen in the settings dialog: the open screens change at once.
  test::ScriptedRunResult chosen = Run(
      "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"SettingBtn\"}\n{\"wait\": \"SettingPanel\"}\n"
      "{\"tap\": \"LanguageBtn\"}\n{\"quit\": true}\n");
  ASSERT_EQ(chosen.exitCode, 0) << chosen.error;
  EXPECT_EQ(test::DumpTexts(chosen.dump, "LanguageBtn/Text"), std::vector<std::string>{"English"});
  EXPECT_EQ(test::DumpTexts(chosen.dump, "GamePanel/LevelBg/Level"), std::vector<std::string>{"Level 1"});
  EXPECT_EQ(test::DumpTexts(chosen.dump, "LeftBtns/SettingBtn/Label"), std::vector<std::string>{"Settings"});

  // A new run, no option: still English from the first frame.
  seen.clear();
  test::ScriptedRunResult again = Run("{\"wait\": \"GamePanel\"}\n{\"quit\": true}\n");
  ASSERT_EQ(again.exitCode, 0) << again.error;
  EXPECT_EQ(test::DumpTexts(again.dump, "GamePanel/LevelBg/Level"), std::vector<std::string>{"Level 1"});
  for (const std::string& t : seen) EXPECT_FALSE(HasChinese(t)) << t;

  // --lang zh is a choice too: the run after it is Chinese again.
  ASSERT_EQ(Run("{\"quit\": true}\n", {"--lang", "zh"}).exitCode, 0);
  test::ScriptedRunResult back = Run("{\"wait\": \"GamePanel\"}\n{\"quit\": true}\n");
  EXPECT_EQ(test::DumpTexts(back.dump, "GamePanel/LevelBg/Level"), std::vector<std::string>{"第1关"});
}

TEST_F(LanguageRunTest, UnknownLanguagesAndKeysAreRefusedClearly) {
  EXPECT_EQ(CommandLine::Parse({"--lang", "fr"}).error, "--lang takes zh or en");
  EXPECT_EQ(CommandLine::Parse({"--lang"}).error, "--lang needs a value");

  // A preference naming no table (an older or edited file) starts in Chinese.
  ASSERT_TRUE(AtomicFile::Write((data.Path() / "preferences.json").string(), R"({"Language": {"s": "fr"}})"));
  HeadlessHost host({.frameSeconds = 0.05f, .dataDir = data.Str(), .seed = 5});
  host.RunFrames(1);
  EXPECT_EQ(Strings::Language(), "zh");

  LogCapture log;
  EXPECT_FALSE(Strings::ChooseLanguage("fr"));
  EXPECT_TRUE(log.Contains("the language is not exist fr"));
  EXPECT_EQ(Strings::Language(), "zh");
  // A key the tables lack shows itself, so the gap is seen, and is logged.
  EXPECT_EQ(Strings::Get("home.no_such_text"), "home.no_such_text");
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "the string key is not exist home.no_such_text"));
  EXPECT_EQ(Strings::Format("level.label", {"7"}), "第7关");
  ASSERT_TRUE(Strings::ChooseLanguage("en"));
  EXPECT_EQ(Strings::Format("level.label", {"7"}), "Level 7");
}

}  // namespace
}  // namespace sl
