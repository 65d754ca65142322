// Scripted runs of the whole game, headless, as `siegeline --script` runs
// them: from an empty data folder through the loading screen, a won first
// level and back home, the steps' timing, the errors that end a run and
// the command line's service answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run/CommandLine.h"
#include "run/RunScript.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "battle/ItemRoad.h"
#include "data/JsonDataTool.h"
#include "platform/account/SimulatedAccountService.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/Screen.h"
#include "platform/core/AtomicFile.h"
#include "platform/serial/Json.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

// Plays JSON-lines scripts through whole headless runs and judges each by its exit code, its error
// text and the UI dump written at the end, and in one test by the save file too. Runs inside one
// test share the data folder, so a later run continues the profile of an earlier one unless the
// test adds its own --data-dir. What only shows midway, such as a tip, an ad or a road, is caught
// by a callback on every frame that sets flags the test checks afterwards.
class ScriptedRunTest : public ::testing::Test {
 protected:
  // Runs the script as the headless siegeline does; `watch` looks at every
  // frame. `extra` adds command-line options.
  test::ScriptedRunResult Run(const std::string& script, const std::vector<std::string>& extra = {},
                              const std::function<void()>& watch = nullptr) {
    return test::PlayScriptedRun(script, {.dataDir = data.Str(),
                                          .scriptFile = (files.Path() / "run.jsonl").string(),
                                          .dumpFile = (files.Path() / "dump.json").string(),
                                          .extraArgs = extra,
                                          .eachFrame = watch});
  }
  // Name and text must both match exactly, and one matching widget is enough when several share a
  // name. False means either no such widget or another text, so a negative check does not prove
  // the widget was shown.
  static bool HasText(const Json& dump, const std::string& name, const std::string& text) {
    for (const Json& t : dump["texts"])
      if (t["name"] == name && t["text"] == text) return true;
    return false;
  }

  // Scripts and dumps get a folder of their own, so the data folder holds nothing before the first
  // run.
  test::TempDir data, files;
};

TEST_F(ScriptedRunTest, FirstLevelFromAnEmptyDataFolderToTheNextLevel) {
  // The waits tie each tap to a panel instead of a fixed time, so the script does not depend on
  // how long the bot needs to win.
  const char* script =
      "{\"tap\": \"LoginBtn\"}\n"
      "{\"wait\": \"GamePanel\"}\n"
      "{\"tap\": \"StartBtn\"}\n"
      "{\"bot\": \"greedy\"}\n"
      "{\"wait\": \"CelebratePanel\"}\n"
      "{\"tap\": \"NextBtn\"}\n"
      "{\"wait\": \"GamePanel\"}\n"
      "{\"quit\": true}\n";
  test::ScriptedRunResult first = Run(script);
  // Stops here on failure, because the dump and the save say nothing useful about a run that ended
  // early.
  ASSERT_EQ(first.exitCode, 0) << first.error;
  // Compares the whole list, order included: a celebration panel left open behind the home screen
  // would fail.
  EXPECT_EQ(first.dump["open"], Json::parse(R"(["CommonPanel", "GamePanel"])"));
  EXPECT_TRUE(HasText(first.dump, "Level", "第2关")) << first.dump.dump(1);
  EXPECT_TRUE(HasText(first.dump, "GoldNum", "30")) << first.dump.dump(1);

  // The save file itself (not its backup) holds the progress.
  auto bytes = AtomicFile::Read((data.Path() / "json" / "tower.pomvik").string());
  ASSERT_TRUE(bytes);
  std::string why;
  auto saved = JsonDataTool::DecodeObject(std::string(JsonDataTool::StripBom(*bytes)), &why);
  ASSERT_TRUE(saved) << why;
  EXPECT_EQ((*saved)["levelID"], 2);
  // The same 30 the gold label showed, so the screen and the file agree.
  EXPECT_EQ((*saved)["totalGold"], 30);
  EXPECT_EQ((*saved)["newPlayer"], 2) << "the first road laid ends the drag lesson";

  // The next run is signed in already: no login button at any frame.
  bool loginShown = false;
  // Uses the data folder the first run left behind, which is what makes the player signed in. The
  // flag stays set once raised, so a button visible for a single frame fails the test even if the
  // final dump no longer has it.
  test::ScriptedRunResult second = Run("{\"wait\": \"GamePanel\"}\n{\"quit\": true}\n", {},
                         [&] { loginShown = loginShown || UiQuery::FindTapPoint("LoginBtn").has_value(); });
  EXPECT_EQ(second.exitCode, 0) << second.error;
  EXPECT_FALSE(loginShown);
  EXPECT_TRUE(HasText(second.dump, "Level", "第2关"));
}

TEST_F(ScriptedRunTest, StepsWaitForTheirTimeAndFollowThePreviousStep) {
  // -1 means not seen yet; game time never gets there, so the first sighting can be told from
  // later ones.
  float opened = -1, closed = -1;
  test::ScriptedRunResult r = Run("{\"t\": 3, \"tap\": \"AgeBtn\"}\n{\"after\": 1.5, \"tap\": \"CloseBtn\"}\n{\"quit\": true}\n", {},
                    [&] {
                      // Only the first frame of each change is recorded. A close counts only after
                      // an open, otherwise the frames before the notice appears would already pass
                      // for closed.
                      bool shown = UiQuery::FindText("NoticeText") != nullptr;
                      if (shown && opened < 0) opened = Time::time();
                      if (!shown && opened >= 0 && closed < 0) closed = Time::time();
                    });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_GE(opened, 3.0f);
  EXPECT_LT(opened, 3.1f);
  // "after" counts from the previous step, not from the start: a notice opened at 3.0 s closes at
  // about 4.5 s. The bounds leave a little room below for rounding and some frames above.
  EXPECT_GE(closed - opened, 1.49f);
  EXPECT_LT(closed - opened, 1.6f);
}

TEST_F(ScriptedRunTest, MissingWidgetsAndTimedOutWaitsEndTheRunWithCodeThree) {
  struct Case {
    const char* script;
    const char* error;  // the log line names the step
    const char* open;   // the dump is written on the way out too
  };
  // The drag error quotes the step as JSON written out again, so the spaces of the script's
  // {"drag": [0, 1]} are gone in the expected text. No case completes a login, which is why the
  // loading panel is the one still open in each.
  const Case cases[] = {
      {"{\"tap\": \"NoSuchBtn\"}\n", "line 1: tap NoSuchBtn: the widget NoSuchBtn is not on any open panel",
       R"(["LoadingPanel"])"},
      {"{\"tap\": \"LoginBtn#1\"}\n", "line 1: tap LoginBtn#1", R"(["LoadingPanel"])"},
      {"{\"wait\": \"SettingPanel\", \"timeout\": 2}\n", "line 1: wait SettingPanel: not open after 2 s",
       R"(["LoadingPanel"])"},
      {"{\"drag\": [0, 1]}\n", "line 1: {\"drag\":[0,1]}: no battle is running",
       R"(["LoadingPanel"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    test::ScriptedRunResult r = Run(c.script);
    // Code 3 stands for a step that failed while the game was running; a script refused by the
    // parser gives 2 instead.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_EQ(r.dump["open"], Json::parse(c.open));
  }
}

TEST_F(ScriptedRunTest, MalformedLinesAreRefusedBeforeTheFirstFrame) {
  // Each pair is a script and a fragment its error must contain. In the first, the fault is placed
  // at column 2 because the "n" of "not" could still begin null and the "o" cannot.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"tap\": \"A\"}\nnot json\n", "line 2, column 2: syntax error"},
      {"{\"tap\": \"A\", \"wait\": \"GamePanel\"}", "one step per line"},
      {"{\"press\": \"A\"}", "unknown key \"press\""},
      {"{\"t\": 1}", "no step"},
      {"{\"wait\": \"HomePanel\"}", "panel name"},
      {"{\"wait\": \"GamePanel\", \"timeout\": -1}", "\"timeout\""},
      {"{\"drag\": [0]}", "two tower indices"},
      {"{\"cut\": [0, -1]}", "two tower indices"},
      {"{\"tap\": \"\"}", "widget name"},
      {"{\"tap\": \"A\", \"t\": \"soon\"}", "\"t\""},
      {"{\"tap\": \"A\", \"timeout\": 3}", "\"timeout\" goes with \"wait\""},
      {"{\"bot\": \"smart\"}", "\"greedy\" or \"none\""},
      {"{\"quit\": false}", "takes true"},
      {"[1, 2]", "JSON object"},
  };
  // Calls the parser directly, without a game, so the many cases stay quick and the message comes
  // back in `why`.
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_FALSE(RunScript::Parse(text, why));
    EXPECT_NE(why.find(error), std::string::npos) << why;
  }
  std::string why;
  auto ok = RunScript::Parse("\n{\"t\": 2, \"drag\": [0, 3]}\n\n{\"after\": 1, \"cut\": [0, 3]}\n{\"bot\": \"none\"}", why);
  ASSERT_TRUE(ok) << why;
  ASSERT_EQ(ok->steps.size(), 3u);
  EXPECT_EQ(ok->steps[1].line, 4);
  EXPECT_EQ(ok->steps[1].kind, RunStep::Cut);
  EXPECT_FLOAT_EQ(*ok->steps[1].after, 1.0f);

  // The first line is valid by itself, yet the bad second line refuses the script as a whole.
  test::ScriptedRunResult r = Run("{\"tap\": \"LoginBtn\"}\n{\"wat\": 1}\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.error.find("line 2"), std::string::npos);
}

TEST_F(ScriptedRunTest, CommandLineSetsTheServicesAnswers) {
  // No network: the tip shows and home never opens.
  bool tipSeen = false;
  // The wait gives up after 8 s, and that time-out produces the code 3 expected below.
  test::ScriptedRunResult offline = Run("{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\", \"timeout\": 8}\n", {"--compliance", "1200"},
                          [&] {
                            // Looked up on every frame because the widget may not exist yet, and
                            // the dump would show only the end of the run.
                            Text* tip = UiQuery::FindText("Tip");
                            tipSeen = tipSeen || (tip && tip->text == "网络连接异常!");
                          });
  EXPECT_EQ(offline.exitCode, 3);
  EXPECT_TRUE(tipSeen);

  // A cancelled login is asked again; one tap is enough.
  test::TempDir fresh;
  // Overwritten on each frame, so it ends with the count at the last frame watched.
  int logins = 0;
  test::ScriptedRunResult cancelled = Run("{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"quit\": true}\n",
                            {"--login", "cancel-once", "--data-dir", fresh.Str()},
                            [&] { logins = SimulatedAccountService::LoginsStarted(); });
  EXPECT_EQ(cancelled.exitCode, 0) << cancelled.error;
  // The cancelled attempt and the repeated one, from a script that taps the button once.
  EXPECT_EQ(logins, 2);
}

// --network decides what the home screen's network button finds: with none
// it shows "Network Unavailable!" and stays for another tap; with a network
// it goes, so a second tap finds nothing. Headless runs have one by default.
TEST_F(ScriptedRunTest, NetworkOptionDecidesWhatTheNetworkButtonFinds) {
  // The second tap is the probe: if the button is gone, that step fails and the quit line is never
  // reached.
  const char* script =
      "{\"tap\": \"LoginBtn\"}\n"
      "{\"wait\": \"GamePanel\"}\n"
      "{\"tap\": \"WifiBtn\", \"after\": 0.5}\n"
      "{\"tap\": \"WifiBtn\", \"after\": 0.3}\n"
      "{\"quit\": true, \"after\": 0.2}\n";
  struct Case {
    const char* network;  // "" for the default
    bool reachable;
  };
  for (const Case& c : {Case{"none", false}, Case{"lan", true}, Case{"wifi", true}, Case{"", true}}) {
    SCOPED_TRACE(c.network);
    test::TempDir fresh;
    std::vector<std::string> extra = {"--data-dir", fresh.Str()};
    // An empty name adds no option at all, which tests the default; passing it on as a value would
    // be refused, as the last loop shows.
    if (*c.network) extra.insert(extra.end(), {"--network", c.network});
    test::ScriptedRunResult r = Run(script, extra);
    // Both outcomes need the dump, and one of them ends with an error code, so the dump is checked
    // here rather than the exit code.
    ASSERT_TRUE(r.dump.is_object()) << r.error;
    if (c.reachable) {
      EXPECT_EQ(r.exitCode, 3) << "the button went after the first tap";
      EXPECT_NE(r.error.find("WifiBtn"), std::string::npos) << r.error;
      EXPECT_FALSE(HasText(r.dump, "Tip", "Network Unavailable!"));
    } else {
      EXPECT_EQ(r.exitCode, 0) << r.error;
      EXPECT_TRUE(HasText(r.dump, "Tip", "Network Unavailable!"));
    }
  }
  for (const char* bad : {"offline", ""}) {
    CommandLine cl = CommandLine::Parse({"--network", bad});
    EXPECT_EQ(cl.error, "--network takes none, lan or wifi") << bad;
  }
  // A missing value is reported differently from a wrong one.
  EXPECT_EQ(CommandLine::Parse({"--network"}).error, "--network needs a value");
}

TEST_F(ScriptedRunTest, AdsFillOnlyWhenAsked) {
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch);
    // Each round needs a new folder: after the first login the next run would show no login
    // button, and the tap would end it with code 3.
    test::TempDir fresh;
    bool splashSeen = false;
    std::vector<std::string> extra = {"--data-dir", fresh.Str()};
    if (watch) extra.insert(extra.end(), {"--ads", "watch"});
    test::ScriptedRunResult r = Run("{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"quit\": true}\n", extra,
                      [&] { splashSeen = splashSeen || SimulatedAdNetwork::ShowingOf(AdKind::Splash); });
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // Checks both directions: no splash on any frame without the option, and at least one frame
    // with it.
    EXPECT_EQ(splashSeen, watch) << "the splash shows only with --ads";
  }
}

TEST_F(ScriptedRunTest, DragsAndCutsPlayTheDirectBattleThroughThePointerAtEveryPhoneSize) {
  struct Size {
    std::vector<std::string> args;
    int width, height;
  };
  // Without --width/--height the headless screen is the window's.
  const Size sizes[] = {{{}, 405, 878}, {{"--width", "1080", "--height", "1920"}, 1080, 1920},
                        {{"--width", "1080", "--height", "2400"}, 1080, 2400}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    bool laid = false, cut = false, screenKept = true;
    // True while a road from the first tower to the second is laid. The callback also runs before
    // the battle has its towers, so too few towers, an empty slot and a missing road all count as
    // no road.
    auto road = [] {
      auto towers = ItemConfigManager::Instance()->Items();
      if (towers.size() < 2 || !towers[0] || !towers[1]) return false;
      ItemRoad* r = towers[0]->GetItemRoad(towers[1]->InstanceID());
      return r && r->roadState;
    };
    // Starts straight in the battle, so the script needs neither a login nor a wait before its
    // drag at 0.3 s.
    std::vector<std::string> args = {"--battle", "1"};
    args.insert(args.end(), size.args.begin(), size.args.end());
    test::ScriptedRunResult r =
        Run("{\"t\": 0.3, \"drag\": [0, 1]}\n{\"after\": 2, \"cut\": [0, 1]}\n{\"after\": 0.5, \"quit\": true}\n", args,
            [&] {
              // One frame with another size is enough to clear the flag for good.
              screenKept = screenKept && Screen::width() == size.width && Screen::height() == size.height;
              if (road()) laid = true;
              // Needs `laid` first; without it the frames before the drag, which have no road
              // either, would count as a cut.
              if (laid && !road()) cut = true;
            });
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_TRUE(screenKept) << "the layout, the camera and the pointer use the command line's screen";
    EXPECT_TRUE(laid);
    EXPECT_TRUE(cut);
    for (const Json& open : r.dump["open"]) EXPECT_NE(open, "LoadingPanel") << "the loading screen gives way";
  }
}

}  // namespace
}  // namespace sl
