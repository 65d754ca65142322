// levelgen: writes the campaign and PVP layouts from the rules and a seed,
// and turns the simulator's outcomes into the proof's page.
//
//   levelgen [generate] [--rules FILE] [--out DIR] [--seed S]   write LevelConfig.json and PVPConfig.json
//            [--sim PATH] [--jobs N] [--no-playtest]            (draws playtested with siegeline-sim)
//   levelgen check [same options]                               exit 1 when a shipped layout breaks a rule (off a
//                                                               screen, under the HUD, ...) or the assets are not
//                                                               what the rules give (not asked with --no-playtest)
//   levelgen plan [--rules FILE]                                what the curve asks of each level
//   levelgen screens [--rules FILE]                             what the HUD covers on each phone screen
//   levelgen lint FILE... [--rules FILE]                        what is wrong with layout files (pinned ones, say)
//   levelgen pin ID [--rules FILE] [--out DIR]                  keep layout ID of the assets through regenerations
//   levelgen ids (levels | pvp) [--out DIR]                     the layout ids, one a line
//   levelgen extract ID FILE [--out DIR]                        one layout of the assets as a layout file
//   levelgen table RUNS PAGE [--out DIR] [--sample]             the proof's page; exit 1 when a check fails
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <thread>

#include "Campaign.h"
#include "Generate.h"
#include "LayoutFiles.h"
#include "ProofTable.h"
#include "Rules.h"
#include "platform/core/Log.h"

namespace sl::levelgen {
namespace {

// The default paths are fixed at build time through macros, so the tool finds its rules and assets
// from whatever directory it is run in.
const std::filesystem::path kDefaultRules = std::filesystem::path(SIEGELINE_LEVELGEN_DIR) / "rules.json";
const std::filesystem::path kDefaultOut = std::filesystem::path(SIEGELINE_ASSET_DIR) / "Resources" / "Configs";
const std::filesystem::path kDefaultSim = SIEGELINE_SIM_PATH;

// The command line after parsing. The defaults apply to each command alike, and a command simply
// ignores the options it has no use for.
struct Args {
  std::string command = "generate";
  std::vector<std::string> positional;
  std::filesystem::path rules = kDefaultRules;
  std::filesystem::path out = kDefaultOut;
  // Empty means the seed of the rules file holds; that keeps --seed 0 apart from no --seed at all.
  std::optional<std::uint64_t> seed;
  std::filesystem::path sim = kDefaultSim;
  // hardware_concurrency may return 0 when the count is not known, hence the floor of one job.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool playtest = true;
  bool sample = false;
};

// Exit code 2 marks a command line that was not understood, apart from the 1 that Fail and failed
// checks return.
int Usage() {
  std::cerr << "usage: levelgen [generate | check] [--rules FILE] [--out DIR] [--seed S]\n"
               "                [--sim PATH] [--jobs N] [--no-playtest]\n"
               "       levelgen plan [--rules FILE]\n"
               "       levelgen screens [--rules FILE]\n"
               "       levelgen lint FILE... [--rules FILE]\n"
               "       levelgen pin ID [--rules FILE] [--out DIR]\n"
               "       levelgen ids (levels | pvp) [--out DIR]\n"
               "       levelgen extract ID FILE [--out DIR]\n"
               "       levelgen table RUNS PAGE [--out DIR] [--sample]\n";
  return 2;
}

// Returns the exit code, so a command can report and leave in one statement. Messages go to stderr
// and stay out of output that is piped on, such as the list from Ids.
int Fail(const std::string& message) {
  std::cerr << "levelgen: " << message << "\n";
  return 1;
}

// Gives none for an unknown option, an option without its value or a malformed number; main then
// prints the usage. Options and positional words may be mixed in any order after the command, and
// a repeated option that takes a value keeps the last one.
std::optional<Args> Parse(int argc, char** argv) {
  Args a;
  std::vector<std::string> v(argv + 1, argv + argc);
  std::size_t i = 0;
  // Only the first word can be the command. When it starts with --, or there is none, `generate`
  // stays, so `levelgen --seed 5` generates.
  if (!v.empty() && v[0].rfind("--", 0) != 0) a.command = v[i++];
  for (; i < v.size(); ++i) {
    if (v[i] == "--sample") {
      a.sample = true;
    } else if (v[i] == "--no-playtest") {
      a.playtest = false;
    } else if (v[i] == "--rules" || v[i] == "--out" || v[i] == "--seed" || v[i] == "--sim" || v[i] == "--jobs") {
      if (i + 1 >= v.size()) return std::nullopt;
      // Moves on to the value, so from here the option's own name is v[i - 1]. The value is taken
      // as it stands, even if it begins with --.
      const std::string& val = v[++i];
      if (v[i - 1] == "--rules") a.rules = val;
      else if (v[i - 1] == "--out") a.out = val;
      else if (v[i - 1] == "--sim") a.sim = val;
      else if (v[i - 1] == "--jobs") {
        auto [p, ec] = std::from_chars(val.data(), val.data() + val.size(), a.jobs);
        // The number must use up the whole text: 4 passes, 4x and an empty value do not, and
        // neither does a number too large for an int.
        if (ec != std::errc() || p != val.data() + val.size() || a.jobs < 1) return std::nullopt;
      } else {
        // Parsed as unsigned 64-bit, the width of the rules' seed, so the full range can be given
        // and a minus sign is refused.
        std::uint64_t s = 0;
        auto [p, ec] = std::from_chars(val.data(), val.data() + val.size(), s);
        if (ec != std::errc() || p != val.data() + val.size()) return std::nullopt;
        a.seed = s;
      }
    } else if (v[i].rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      a.positional.push_back(v[i]);
    }
  }
  return a;
}

// Takes a whole decimal number and nothing else; 12a gives none instead of 12. Whether a layout
// has that id is for Find to say.
std::optional<int> Id(const std::string& text) {
  int id = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return id;
}

struct Assets {
  std::vector<LevelConfig> levels, pvp;
};

// Both files have to be readable, also for a command that goes on to use only one of the lists.
std::optional<Assets> ReadAssets(const std::filesystem::path& dir, std::string& error) {
  auto levels = ReadAsset(dir / "LevelConfig.json", "levelArr", error);
  if (!levels) return std::nullopt;
  auto pvp = ReadAsset(dir / "PVPConfig.json", "pvpArr", error);
  if (!pvp) return std::nullopt;
  return Assets{*levels, *pvp};
}

// Puts --seed over the seed in the file. The commands load their rules through here, so `check`
// with the same --seed compares against the same draws as `generate`.
std::optional<Rules> RulesOf(const Args& a, std::string& error) {
  auto rules = LoadRules(a.rules, error);
  if (rules && a.seed) rules->seed = *a.seed;
  return rules;
}

// What was kept: the draw of each layout and how its playtest went.
void Report(const Generated& made) {
  // A pinned layout shows only its id, and one without a verdict its id and variant. In the last
  // column a dash means that no idle battle was recorded for it.
  std::printf("layout variant bot seconds idle\n");
  for (const Chosen& c : made.chosen) {
    if (c.pinned) {
      std::printf("%6d pinned\n", c.id);
    } else if (c.verdict) {
      std::printf("%6d %7d %s %7.1f %s\n", c.id, c.variant, c.verdict->bot.result.c_str(), c.verdict->bot.seconds,
                  c.verdict->idle ? c.verdict->idle->result.c_str() : "-");
    } else {
      std::printf("%6d %7d\n", c.id, c.variant);
    }
  }
}

// Does the whole generation in both modes and parts ways only at the end: either the texts are
// written to the output folder, or they are compared with the files there and nothing is written.
int Generate(const Args& a, bool onlyCheck) {
  std::string error;
  auto rules = RulesOf(a, error);
  if (!rules) return Fail(error);
  auto view = BattlefieldView::Open(rules->field.screen, error);
  if (!view) return Fail(error);
  TemplateShapes shapes;
  // Stays empty with --no-playtest, and GenerateAll is then handed a null pointer in its place.
  std::optional<Playtester> playtester;
  if (a.playtest) playtester.emplace(a.sim, rules->playtest, a.jobs);
  // Progress lines go to stderr, apart from the report on stdout.
  auto made = GenerateAll(*rules, shapes, view.get(), playtester ? &*playtester : nullptr,
                          [](const std::string& line) { std::fprintf(stderr, "levelgen: %s\n", line.c_str()); }, error);
  if (!made) return Fail(error);
  if (!onlyCheck) Report(*made);
  std::string levelText = AssetText("levelArr", made->levels), pvpText = AssetText("pvpArr", made->pvp);
  std::filesystem::path levelFile = a.out / "LevelConfig.json", pvpFile = a.out / "PVPConfig.json";
  if (onlyCheck) {
    // Compares byte for byte, so a change in formatting alone counts as a difference. A file that
    // cannot be opened differs too, which makes missing assets stale instead of an error.
    auto differs = [](const std::filesystem::path& f, const std::string& text) {
      std::ifstream in(f, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      return !in || s.str() != text;
    };
    bool stale = false;
    // Does not stop at the first difference, so one run names both files when both are stale.
    for (auto [file, text] : {std::pair{levelFile, levelText}, std::pair{pvpFile, pvpText}})
      if (differs(file, text)) {
        std::cerr << "levelgen: " << file.string() << " is not what the rules give; run levelgen\n";
        stale = true;
      }
    if (stale) return 1;
    std::printf("%zu levels and %zu PVP layouts are up to date\n", made->levels.size(), made->pvp.size());
    return 0;
  }
  // The folder must be there before the files are. If the campaign file cannot be written, the PVP
  // file is not tried.
  std::filesystem::create_directories(a.out);
  if (!WriteText(levelFile, levelText, error) || !WriteText(pvpFile, pvpText, error)) return Fail(error);
  std::size_t pinned = std::count_if(made->chosen.begin(), made->chosen.end(), [](const Chosen& c) { return c.pinned; });
  std::printf("wrote %zu levels and %zu PVP layouts (%zu pinned) to %s\n", made->levels.size(), made->pvp.size(),
              pinned, a.out.string().c_str());
  return 0;
}

// Every shipped layout against the rules of the field and the screens, then
// (playtesting) the assets against a fresh generation.
int Check(const Args& a) {
  // Works on the files as they are on disk, so it also finds layouts that were edited by hand
  // after the last generation.
  std::string error;
  auto rules = RulesOf(a, error);
  if (!rules) return Fail(error);
  auto assets = ReadAssets(a.out, error);
  if (!assets) return Fail(error);
  auto view = BattlefieldView::Open(rules->field.screen, error);
  if (!view) return Fail(error);
  TemplateShapes shapes;
  // A joined copy, so one call looks at campaign and PVP layouts together while `assets` keeps the
  // separate counts for the message below.
  std::vector<LevelConfig> all = assets->levels;
  all.insert(all.end(), assets->pvp.begin(), assets->pvp.end());
  std::vector<std::string> problems = AssetProblems(all, rules->field, shapes, view.get());
  // The whole list is printed before leaving, so one run shows everything there is to mend.
  for (const std::string& p : problems) std::cerr << "levelgen: " << p << "\n";
  if (!problems.empty()) {
    std::cerr << "levelgen: " << problems.size() << " problems in " << a.out.string() << "; run levelgen\n";
    return 1;
  }
  std::printf("%zu levels and %zu PVP layouts fit the field and %zu screens\n", assets->levels.size(),
              assets->pvp.size(), view->Screens().size());
  view.reset();  // the generation measures the screens again
  // The slow part comes last and is reached only when the layouts fit; its exit code becomes that
  // of the check.
  return a.playtest ? Generate(a, true) : 0;
}

// Needs the rules file alone: it opens no battlefield view and reads no assets, which makes it a
// quick look at a changed curve.
int Plan(const Args& a) {
  std::string error;
  auto rules = RulesOf(a, error);
  if (!rules) return Fail(error);
  std::printf("level scene towers player enemies(colours) neutral tanks arrows obstacles blood(player/enemy/neutral)\n");
  for (int level = 1; level <= rules->campaign.levels; ++level) {
    LevelPlan p = PlanLevel(*rules, level);
    // The enemy towers are counted per colour; the table shows their sum, with the number of
    // colours in brackets. Counts of 3 and 2 print as 5(2).
    int enemies = 0;
    for (int e : p.enemyCounts) enemies += e;
    std::printf("%5d %5d %6d %6d %7d(%zu) %7d %5d %6d %9d   %.0f/%.0f/%.0f\n", level, p.scene, p.Towers(), p.player,
                enemies, p.colours.size(), p.neutral, p.tanks, p.arrows, p.obstacles, p.playerBlood, p.enemyBlood,
                p.neutralBlood);
  }
  return 0;
}

int Screens(const Args& a) {
  std::string error;
  auto rules = RulesOf(a, error);
  if (!rules) return Fail(error);
  auto view = BattlefieldView::Open(rules->field.screen, error);
  if (!view) return Fail(error);
  auto rect = [](const Rect& r) {
    // snprintf cuts the text at the buffer's size, so very large numbers would be shortened and
    // not run past the end.
    char text[96];
    std::snprintf(text, sizeof text, "x %.0f..%.0f y %.0f..%.0f", r.x, r.xMax(), r.y, r.yMax());
    return std::string(text);
  };
  for (const PhoneScreen& s : view->Screens()) {
    // Projects two opposite corners of the ground at height 0, x from -20 to 20 and z from -35 to
    // 35, to get the span in pixels.
    Vector2 lo = s.ToScreen({-20, 0, -35}), hi = s.ToScreen({20, 0, 35});
    std::printf("%s: %.3f px per HUD unit; the playable ground spans x %.0f..%.0f y %.0f..%.0f\n", s.Name().c_str(),
                s.canvasScale, lo.x, hi.x, lo.y, hi.y);
    for (const HudPlate& p : s.hud) std::printf("  %-10s %s\n", p.name.c_str(), rect(p.rect).c_str());
    std::printf("  read-out   %s around the tower's foot\n", rect(s.readout).c_str());
  }
  return 0;
}

// Goes through the files one by one and carries on after a bad one, so a single run covers the
// whole list. The exit code is 1 as soon as one of them is unreadable or breaks a rule.
int Lint(const Args& a) {
  if (a.positional.empty()) return Usage();
  std::string error;
  auto rules = RulesOf(a, error);
  if (!rules) return Fail(error);
  auto view = BattlefieldView::Open(rules->field.screen, error);
  if (!view) return Fail(error);
  TemplateShapes shapes;
  int bad = 0;
  for (const std::string& file : a.positional) {
    auto layout = ReadLayout(file, error);
    if (!layout) {
      std::printf("%s: %s\n", file.c_str(), error.c_str());
      ++bad;
      continue;
    }
    auto problems = LayoutProblems(*layout, rules->field, shapes, view.get());
    for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
    if (problems.empty()) std::printf("%s: fits\n", file.c_str());
    // Counts files, not problems: a layout with three problems adds one.
    bad += !problems.empty();
  }
  return bad ? 1 : 0;
}

// Looks through the campaign first, then the PVP layouts, and gives null when neither has the id.
// The pointer leads into `assets`, which must outlive it and keep its lists unchanged.
const LevelConfig* Find(const Assets& assets, int id) {
  for (const auto* list : {&assets.levels, &assets.pvp})
    for (const LevelConfig& c : *list)
      if (c.LeveleID == id) return &c;
  return nullptr;
}

// Copies the layout as it now stands in the assets; nothing is drawn anew. To pin a hand-made
// change, it has to be in the asset file first.
int Pin(const Args& a) {
  if (a.positional.size() != 1) return Usage();
  auto id = Id(a.positional[0]);
  if (!id) return Usage();
  std::string error;
  auto rules = RulesOf(a, error);
  if (!rules) return Fail(error);
  auto assets = ReadAssets(a.out, error);
  if (!assets) return Fail(error);
  const LevelConfig* layout = Find(*assets, *id);
  if (!layout) return Fail("the assets hold no layout " + std::to_string(*id));
  // The folder need not exist before the first layout is pinned.
  std::filesystem::create_directories(rules->pinnedDir);
  std::filesystem::path file = PinnedFile(rules->pinnedDir, *id);
  if (!WriteText(file, LayoutText(*layout), error)) return Fail(error);
  std::printf("pinned %d in %s\n", *id, file.string().c_str());
  return 0;
}

// Prints bare numbers on stdout so that a script can loop over them.
int Ids(const Args& a) {
  if (a.positional.size() != 1 || (a.positional[0] != "levels" && a.positional[0] != "pvp")) return Usage();
  std::string error;
  auto assets = ReadAssets(a.out, error);
  if (!assets) return Fail(error);
  for (const LevelConfig& c : a.positional[0] == "levels" ? assets->levels : assets->pvp) std::printf("%d\n", c.LeveleID);
  return 0;
}

// Reads the assets only, so it works without a rules file. The target path is used as given, and
// its folder is not created here.
int Extract(const Args& a) {
  if (a.positional.size() != 2) return Usage();
  auto id = Id(a.positional[0]);
  if (!id) return Usage();
  std::string error;
  auto assets = ReadAssets(a.out, error);
  if (!assets) return Fail(error);
  const LevelConfig* layout = Find(*assets, *id);
  if (!layout) return Fail("the assets hold no layout " + std::to_string(*id));
  if (!WriteText(a.positional[1], LayoutText(*layout), error)) return Fail(error);
  return 0;
}

// Takes the recorded runs and the assets, judges them and writes the page. The exit code is 1 both
// for failed checks and for input that cannot be read; stderr tells which.
int Table(const Args& a) {
  if (a.positional.size() != 2) return Usage();
  std::string error;
  auto assets = ReadAssets(a.out, error);
  if (!assets) return Fail(error);
  std::ifstream in(a.positional[0], std::ios::binary);
  if (!in) return Fail("cannot read " + a.positional[0]);
  std::stringstream text;
  text << in.rdbuf();
  auto runs = ReadRuns(text.str(), error);
  if (!runs) return Fail(a.positional[0] + ": " + error);
  // A sample run proves only the layouts it played.
  if (a.sample) {
    // Must come before the checks and the page, as both work from these lists and would otherwise
    // meet layouts that the sample has no run for.
    for (auto* list : {&assets->levels, &assets->pvp})
      std::erase_if(*list, [&](const LevelConfig& c) { return !runs->count(c.LeveleID); });
  }
  ProofRules proof;
  // The curve is judged only when the run is not a sample.
  proof.curve = !a.sample;
  // Every size the game was played at, smallest screen first.
  std::set<std::pair<long, std::string>> sizes;
  // The set orders sizes by area, then by text, and keeps a size once however many runs used it:
  // 720x1280 with 921600 pixels comes before 1080x2340 with 2527200.
  for (const auto& [id, r] : *runs)
    for (const auto& [size, o] : r.game) {
      int w = 0, h = 0;
      if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2) return Fail(a.positional[0] + ": no screen size " + size);
      // Widened before multiplying, so the product is worked out as a long and not as an int.
      sizes.insert({static_cast<long>(w) * h, size});
    }
  for (const auto& [area, size] : sizes) proof.gameSizes.push_back(size);
  auto failures = ProofFailures(assets->levels, assets->pvp, *runs, proof);
  // The page is written even when checks fail, and is given the failures; only afterwards do they
  // decide the exit code.
  if (!WriteText(a.positional[1], ProofPage(assets->levels, assets->pvp, *runs, failures, proof), error))
    return Fail(error);
  for (const std::string& f : failures) std::cerr << "levelgen: " << f << "\n";
  std::printf("%s: %s\n", a.positional[1].c_str(), failures.empty() ? "every check passes" : "checks failed");
  return failures.empty() ? 0 : 1;
}

}  // namespace
}  // namespace sl::levelgen

int main(int argc, char** argv) {
  using namespace sl::levelgen;
  // Must outlive the commands below, which take it by reference, as does the name `c`.
  auto args = Parse(argc, argv);
  if (!args) return Usage();
  // The engine's own log lines would bury ours; failures come back as errors.
  sl::Log::SetConsoleEcho(false);
  const std::string& c = args->command;
  if (c == "generate") return Generate(*args, false);
  if (c == "check") return Check(*args);
  if (c == "plan") return Plan(*args);
  if (c == "screens") return Screens(*args);
  if (c == "lint") return Lint(*args);
  if (c == "pin") return Pin(*args);
  if (c == "ids") return Ids(*args);
  if (c == "extract") return Extract(*args);
  if (c == "table") return Table(*args);
  // A command that matches none of the names above ends here, with the usage and exit code 2.
  return Usage();
}
