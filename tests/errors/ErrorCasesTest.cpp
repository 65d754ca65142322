// What a new player or a modder meets when something is wrong: bad command
// lines, a required asset missing or broken (through --assets), a data folder
// that cannot be written, bad scripts. Each case runs the built game headless
// as a separate process and checks its exit code, the message that names the
// cause, and that no line of its output repeats over and over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/serial/Json.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr: the log and the final "siegeline: ..." line
  // The line of stderr and stdout seen most often, and how often.
  std::string mostRepeated;
  int repeats = 0;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the game with `args` in `dir`. `asNobody`: when this test runs as root
// (which ignores file permissions), the game runs as the user nobody, so a
// read-only folder is read-only to it.
Outcome RunSiegeline(const std::vector<std::string>& args, const fs::path& dir, bool asNobody = false) {
  fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  pid_t pid = ::fork();
  if (pid == 0) {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    std::vector<char*> argv = {const_cast<char*>(SIEGELINE_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SIEGELINE_EXE, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  std::map<std::string, int> seen;
  for (const std::string* text : {&r.err, &r.out}) {
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && ++seen[line] > r.repeats) {
        r.repeats = seen[line];
        r.mostRepeated = line;
      }
  }
  return r;
}

// A copy of the build's assets to break: DIR/Resources, DIR/StreamingAssets.
fs::path CopyAssets(const fs::path& dir) {
  fs::path assets = dir / "assets";
  fs::create_directories(assets);
  test::CopyGameResources(assets / "Resources");
  fs::copy(fs::path(SIEGELINE_BUILD_ASSET_DIR) / "StreamingAssets", assets / "StreamingAssets",
           fs::copy_options::recursive);
  return assets;
}

void Write(const fs::path& file, const std::string& text) { ASSERT_TRUE(AtomicFile::Write(file.string(), text)); }

// Keeps the layouts of an asset ({"levelArr"|"pvpArr": [...]}) that `keep` accepts.
void FilterLayouts(const fs::path& file, const char* key, const std::function<bool(const Json&)>& keep) {
  JsonParseResult parsed = ParseJson(ReadAll(file), file.string());
  ASSERT_TRUE(parsed.value) << parsed.error;
  Json kept = Json::array();
  for (const Json& layout : (*parsed.value)[key])
    if (keep(layout)) kept.push_back(layout);
  (*parsed.value)[key] = kept;
  Write(file, parsed.value->dump());
}

// Scripts: a direct battle played by the bot, and the player's way from the
// loading screen through the home screen into level 1.
const char* kBattle = "{\"bot\": \"greedy\"}\n{\"wait\": \"CelebratePanel\", \"timeout\": 300}\n{\"quit\": true}\n";
#define SL_FROM_HOME                                                                                 \
  "{\"wait\": \"GamePanel\"}\n{\"tap\": \"StartBtn\"}\n{\"bot\": \"greedy\"}\n{\"wait\": \"CelebratePanel\", \"timeout\": " \
  "300}\n{\"quit\": true}\n"
const char* kHome = "{\"tap\": \"LoginBtn\"}\n" SL_FROM_HOME;
// A second run of the same data folder: the account is remembered.
const char* kHomeAgain = SL_FROM_HOME;

class ErrorCases : public ::testing::Test {
 protected:
  TempDir dir;
  // Runs siegeline --headless with a fresh data folder and the script (none when empty).
  Outcome Run(std::vector<std::string> args, const std::string& script = "", bool asNobody = false,
              const fs::path& dataDir = {}) {
    fs::path data = dataDir.empty() ? dir.Path() / "data" : dataDir;
    if (dataDir.empty()) fs::remove_all(data);
    std::vector<std::string> all = {"--headless", "--data-dir", data.string(), "--seed", "3"};
    if (!script.empty()) {
      Write(dir.Path() / "run.jsonl", script);
      all.insert(all.end(), {"--script", (dir.Path() / "run.jsonl").string()});
    }
    all.insert(all.end(), args.begin(), args.end());
    return RunSiegeline(all, dir.Path(), asNobody);
  }
};

TEST_F(ErrorCases, BadCommandLinesAreRefusedBeforeTheFirstFrameWithTheUsage) {
  fs::path assets = CopyAssets(dir.Path());
  // A layout asset that lacks the battle asked for: PVP layouts for one and
  // two opponents only, campaign levels 1 to 10 only.
  FilterLayouts(assets / "Resources/Configs/PVPConfig.json", "pvpArr",
                [](const Json& l) { return l["LeveleID"].get<int>() / 1000 != 3; });
  FilterLayouts(assets / "Resources/Configs/LevelConfig.json", "levelArr",
                [](const Json& l) { return l["LeveleID"].get<int>() <= 10; });
  const std::string layouts = (assets / "Resources/Configs/").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
    bool usage = true;  // a file that cannot be written is no misuse of the options
  } cases[] = {
      {{"--battle", "0"}, "--battle takes a campaign level from 1 to 120, not 0"},
      {{"--battle", "121"}, "--battle takes a campaign level from 1 to 120, not 121"},
      {{"--battle", "x"}, "--battle needs a whole number, not \"x\""},
      {{"--pvp", "0"}, "--pvp takes 1, 2 or 3 opponents, not 0"},
      {{"--pvp", "4"}, "--pvp takes 1, 2 or 3 opponents, not 4"},
      {{"--battle", "1", "--pvp", "1"}, "--battle and --pvp cannot go together"},
      {{"--width", "0"}, "--width and --height take 1 to 16384 pixels, not 0 x 878"},
      {{"--lang", "fr"}, "--lang takes zh or en"},
      {{"--network", "5g"}, "--network takes none, lan or wifi"},
      {{"--trace", (dir.Path() / "nowhere/trace.jsonl").string()},
       "cannot write the trace file " + (dir.Path() / "nowhere/trace.jsonl").string(), false},
      {{"--assets", (dir.Path() / "nowhere").string()},
       "--assets " + (dir.Path() / "nowhere").string() + " has no folder Resources"},
      {{"--assets", assets.string(), "--pvp", "3"}, "--pvp 3: " + layouts + "PVPConfig.json has no layout for 3 opponents"},
      {{"--assets", assets.string(), "--battle", "11"},
       "--battle 11: " + layouts + "LevelConfig.json has no campaign level 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + (c.args.size() > 2 ? " " + c.args[2] + " " + c.args[3] : ""));
    Outcome r = Run(c.args, kBattle);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("siegeline: " + c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("usage: siegeline [options]") != std::string::npos, c.usage);
    EXPECT_EQ(r.repeats, 1) << r.mostRepeated;
    EXPECT_FALSE(fs::exists(dir.Path() / "data/json")) << "no frame ran, nothing was saved";
  }
}

TEST_F(ErrorCases, EachRequiredAssetMissingOrBrokenEndsTheRunNamingIt) {
  const std::string garbage = "{\"not\": \"what the game wants\", ";  // cut off: not JSON
  const std::string notTable = "these bytes are no table of the game";
  struct Case {
    std::string file;      // under the copied assets
    const char* content;   // nullptr: the file is removed
    std::vector<std::string> args;
    const char* script;
    std::string message;   // after "siegeline: <the file>: "
    int repeats = 1;       // of the most repeated line
  } cases[] = {
      {"Resources/Configs/LevelConfig.json", nullptr, {"--battle", "1"}, kBattle, "the layout file is missing"},
      {"Resources/Configs/LevelConfig.json", garbage.c_str(), {}, kHome, "line 1, column 32: syntax error"},
      {"Resources/Configs/PVPConfig.json", nullptr, {"--pvp", "2"}, kBattle, "the layout file is missing"},
      {"Resources/Configs/PVPConfig.json", "{\"pvpArr\": 3}", {"--pvp", "2"}, kBattle,
       "/pvpArr: expected a list of layouts"},
      {"Resources/Configs/PanelConfig.json", nullptr, {}, kHome, "the panel registry is missing"},
      {"Resources/Configs/PanelConfig.json", garbage.c_str(), {}, kHome, "line 1, column 32: syntax error"},
      {"Resources/Configs/PoolConfig.json", nullptr, {"--battle", "1"}, kBattle, "the pool configuration is missing"},
      {"Resources/Configs/PoolConfig.json", "[1, 2]", {"--battle", "1"}, kBattle, "/: expected an object"},
      {"Resources/Panel/GamePanel.json", nullptr, {}, kHome, "the template is missing"},
      // The towers' first read-outs of that frame find no HUD to hear them.
      {"Resources/Panel/BattlePanel.json", garbage.c_str(), {"--battle", "1"}, kBattle,
       "line 1, column 32: syntax error", 3},
      {"Resources/Prefabs/Road_001.json", nullptr, {"--battle", "1"}, kBattle, "the template is missing"},
      {"Resources/Prefabs/Tower_001.json", garbage.c_str(), {"--battle", "1"}, kBattle,
       "line 1, column 32: syntax error"},
      {"Resources/Atlas/Game.json", nullptr, {}, kHome, "the atlas is missing"},
      {"Resources/Atlas/Head.json", garbage.c_str(), {}, kHome, "line 1, column 32: syntax error"},
      {"StreamingAssets/Configs/scene.bytes", nullptr, {"--battle", "1"}, kBattle, "the table cannot be read"},
      {"StreamingAssets/Configs/tank.bytes", notTable.c_str(), {}, kHome,
       "the table does not decrypt with this build's key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.content ? " broken" : " missing"));
    fs::path assets = CopyAssets(dir.Path() / "case");
    if (c.content)
      Write(assets / c.file, c.content);
    else
      fs::remove(assets / c.file);
    std::vector<std::string> args = {"--assets", assets.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome r = Run(args, c.script);
    EXPECT_EQ(r.exitCode, 1);
    const std::string named = (assets / c.file).string();
    const std::size_t at = r.err.find("siegeline: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    const std::string last = r.err.substr(at);
    EXPECT_EQ(last.rfind("siegeline: " + named, 0), 0u) << last;
    EXPECT_NE(last.find(c.message), std::string::npos) << last;
    // Logged once; the run stops within the frame that met the fault.
    EXPECT_EQ(r.repeats, c.repeats) << r.mostRepeated;
    fs::remove_all(dir.Path() / "case");
  }
  // Without its main scene nothing starts at all.
  fs::path assets = CopyAssets(dir.Path() / "case");
  fs::remove(assets / "Resources/Main.json");
  Outcome r = Run({"--assets", assets.string()}, kHome);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find((assets / "Resources/Main.json").string() + ": the scene is missing"), std::string::npos)
      << r.err;
}

TEST_F(ErrorCases, ADataFolderThatCannotBeWrittenIsToldOnceAndLosesNothing) {
  // Its path is a file: the game plays, says once why nothing is kept, and
  // the player sees the tip.
  fs::path file = dir.Path() / "data-is-a-file";
  Write(file, "not a folder");
  Outcome tip = Run({"--ui-dump", (dir.Path() / "dump.json").string()},
                    "{\"wait\": \"TipPanel\"}\n{\"quit\": true}\n", false, file);
  EXPECT_EQ(tip.exitCode, 0) << tip.err;
  EXPECT_EQ(tip.repeats, 1) << tip.mostRepeated;
  EXPECT_NE(tip.err.find("the json file is not written"), std::string::npos) << tip.err;
  const std::string dump = ReadAll(dir.Path() / "dump.json");
  EXPECT_NE(dump.find("进度无法保存：无法写入 " + file.string() + "（Not a directory）"), std::string::npos) << dump;
  Outcome played = Run({}, kHome, false, file);
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(played.repeats, 1) << played.mostRepeated;
  EXPECT_EQ(ReadAll(file), "not a folder");

  // Read-only, holding a profile: a level won is played to its end, and the
  // file on disk stays as it was.
  fs::path data = dir.Path() / "readonly";
  ASSERT_EQ(Run({}, kHome, false, data).exitCode, 0);
  const fs::path save = data / "json/tower.pomvik";
  const std::string before = ReadAll(save);
  ASSERT_FALSE(before.empty());
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  for (const fs::path& p : {data, data / "json"})
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  for (const fs::path& p : {save, data / "preferences.json"})
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Outcome readOnly = Run({}, kHomeAgain, true, data);
  fs::permissions(data, fs::perms::owner_all);
  fs::permissions(data / "json", fs::perms::owner_all);
  EXPECT_EQ(readOnly.exitCode, 0) << readOnly.err;
  EXPECT_EQ(readOnly.repeats, 1) << readOnly.mostRepeated;
  EXPECT_NE(readOnly.err.find("the json file is not written"), std::string::npos) << readOnly.err;
  EXPECT_EQ(ReadAll(save), before);
}

TEST_F(ErrorCases, ScriptErrorsNameTheirLineOnceAndEndTheRun) {
  struct Case {
    std::string script;
    int exitCode;
    std::string message;
  } cases[] = {
      {"{\"tap\": \"LoginBtn\", }\n", 2, "run.jsonl: line 1, column 21: syntax error while parsing object key"},
      {"", 2, "run.jsonl: the script has no steps"},
      {"\n  \n", 2, "run.jsonl: the script has no steps"},
      {"{\"drag\": [0, 7]}\n", 3, "line 1: {\"drag\":[0,7]}: the battle has 3 towers (0 to 2)"},
      {"{\"after\": 1, \"cut\": [3, 0]}\n", 3, "line 1: {\"cut\":[3,0]}: the battle has 3 towers (0 to 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // An empty script is still a script file: written here, then named.
    Write(dir.Path() / "run.jsonl", c.script);
    Outcome r = RunSiegeline({"--headless", "--data-dir", (dir.Path() / "data").string(), "--battle", "1", "--script",
                              (dir.Path() / "run.jsonl").string()},
                             dir.Path());
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    const std::string last = r.err.substr(r.err.find("siegeline: "));
    std::size_t lines = 0;
    for (std::size_t at = last.find("line "); at != std::string::npos; at = last.find("line ", at + 1)) ++lines;
    EXPECT_LE(lines, 1u) << "the location once: " << last;
    EXPECT_EQ(r.repeats, 1) << r.mostRepeated;
  }
}

TEST_F(ErrorCases, StatsArePrintedHoweverTheRunEnds) {
  struct Case {
    std::vector<std::string> args;
    const char* script;
    int exitCode;
  } cases[] = {
      {{"--frames", "30"}, "", 0},
      {{}, "{\"t\": 1, \"quit\": true}\n", 0},
      {{}, "{\"wait\": \"SettingPanel\", \"timeout\": 1}\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<std::string> args = {"--stats", "--battle", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome r = Run(args, c.script);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.out.find(" frame time median "), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace sl::test
