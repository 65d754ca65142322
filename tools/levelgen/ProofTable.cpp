#include "ProofTable.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "platform/serial/Json.h"

namespace sl::levelgen {

namespace {

std::optional<RunOutcome> Outcome(const Json& j) {
  if (!j.is_object() || !j.contains("result") || !j["result"].is_string()) return std::nullopt;
  RunOutcome o;
  o.result = j["result"].get<std::string>();
  if (j.contains("seconds") && j["seconds"].is_number()) o.seconds = j["seconds"].get<double>();
  return o;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

struct Counts {
  int towers = 0, enemyColours = 0, neutral = 0, tanks = 0, arrows = 0, obstacles = 0;
};

Counts CountsOf(const LevelConfig& c) {
  Counts n;
  std::set<int> enemies;
  for (const LevelItem& t : c.ItemArr) {
    ++n.towers;
    if (t.ItemColor != 0 && t.ItemColor != 2) enemies.insert(t.ItemColor);
    n.neutral += t.ItemColor == 2;
    n.tanks += t.ItemAttack == 1;
    n.arrows += t.ItemAttack == 3;
  }
  n.enemyColours = static_cast<int>(enemies.size());
  n.obstacles = static_cast<int>(c.BlockArr.size());
  return n;
}

const RunOutcome* BotOf(const std::map<int, LayoutRuns>& runs, int id) {
  auto it = runs.find(id);
  return it == runs.end() ? nullptr : &it->second.bot;
}

// The bot's winning times of the levels before `index` within the window.
std::vector<double> TimesBefore(const std::vector<LevelConfig>& levels, const std::map<int, LayoutRuns>& runs,
                                std::size_t index, int window) {
  std::vector<double> times;
  std::size_t from = index > static_cast<std::size_t>(window) ? index - static_cast<std::size_t>(window) : 0;
  for (std::size_t k = from; k < index; ++k)
    if (const RunOutcome* o = BotOf(runs, levels[k].LeveleID); o && o->result == "win") times.push_back(o->seconds);
  return times;
}

std::vector<double> BlockMedians(const std::vector<LevelConfig>& levels, const std::map<int, LayoutRuns>& runs,
                                 int block) {
  std::vector<double> medians;
  for (std::size_t start = 0; start < levels.size(); start += static_cast<std::size_t>(block)) {
    std::vector<double> times;
    for (std::size_t k = start; k < std::min(levels.size(), start + static_cast<std::size_t>(block)); ++k)
      if (const RunOutcome* o = BotOf(runs, levels[k].LeveleID); o && o->result == "win") times.push_back(o->seconds);
    medians.push_back(Median(times));
  }
  return medians;
}

}  // namespace

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::optional<std::map<int, LayoutRuns>> ReadRuns(const std::string& text, std::string& error) {
  std::map<int, LayoutRuns> runs;
  bool read = ReadJsonLines(
      text,
      [&](const Json& j, int) -> std::string {
        if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer())
          return "expected {\"id\": N, \"bot\": ..., \"idle\": ...}";
        LayoutRuns r;
        if (auto bot = Outcome(j.value("bot", Json()))) r.bot = *bot;
        if (j.contains("idle")) r.idle = Outcome(j["idle"]).value_or(RunOutcome{});
        if (j.contains("game") && j["game"].is_object())
          for (const auto& [size, run] : j["game"].items()) r.game[size] = Outcome(run).value_or(RunOutcome{});
        runs[j["id"].get<int>()] = r;
        return {};
      },
      error);
  if (!read) return std::nullopt;
  return runs;
}

std::vector<std::string> ProofFailures(const std::vector<LevelConfig>& levels, const std::vector<LevelConfig>& pvp,
                                       const std::map<int, LayoutRuns>& runs, const ProofRules& rules) {
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    int id = levels[i].LeveleID;
    std::string name = "level " + std::to_string(id);
    auto it = runs.find(id);
    if (it == runs.end()) {
      failures.push_back(name + " was not played");
      continue;
    }
    const LayoutRuns& r = it->second;
    for (const std::string& size : rules.gameSizes) {
      auto g = r.game.find(size);
      std::string result = g == r.game.end() || g->second.result.empty() ? "no run" : g->second.result;
      if (result != "win") failures.push_back(name + ": the bot did not win in the game at " + size + " (" + result + ")");
    }
    if (r.bot.result != "win") {
      failures.push_back(name + ": the bot did not win (" + (r.bot.result.empty() ? "no run" : r.bot.result) + ")");
      continue;
    }
    if (id >= rules.idleFrom && (!r.idle || r.idle->result.empty()))
      failures.push_back(name + ": no idle run");
    else if (id >= rules.idleFrom && r.idle->result == "win")
      failures.push_back(name + ": an idle player wins");
    std::vector<double> before = rules.curve ? TimesBefore(levels, runs, i, rules.jumpWindow) : std::vector<double>{};
    if (!before.empty()) {
      double median = Median(before);
      if (r.bot.seconds > rules.jumpFactor * median)
        failures.push_back(name + ": " + Seconds(r.bot.seconds) + " s is over " + Seconds(rules.jumpFactor) +
                           " times the median " + Seconds(median) + " s of the levels before it");
    }
  }
  std::vector<double> medians = rules.curve ? BlockMedians(levels, runs, rules.block) : std::vector<double>{};
  for (std::size_t b = 1; b < medians.size(); ++b)
    if (medians[b] < medians[b - 1])
      failures.push_back("levels " + std::to_string(b * static_cast<std::size_t>(rules.block) + 1) + "-" +
                         std::to_string((b + 1) * static_cast<std::size_t>(rules.block)) + ": median " +
                         Seconds(medians[b]) + " s is below the " + Seconds(medians[b - 1]) + " s of the block before");
  for (const LevelConfig& c : pvp) {
    std::string name = "PVP layout " + std::to_string(c.LeveleID);
    const RunOutcome* o = BotOf(runs, c.LeveleID);
    if (!o || o->result.empty()) failures.push_back(name + " was not played");
    else if (rules.pvpWins && o->result != "win") failures.push_back(name + ": the bot did not win (" + o->result + ")");
  }
  return failures;
}

std::string ProofPage(const std::vector<LevelConfig>& levels, const std::vector<LevelConfig>& pvp,
                      const std::map<int, LayoutRuns>& runs, const std::vector<std::string>& failures,
                      const ProofRules& rules) {
  std::ostringstream out;
  int won = 0, idleWins = 0;
  for (const LevelConfig& c : levels) {
    if (const RunOutcome* o = BotOf(runs, c.LeveleID); o && o->result == "win") ++won;
    if (auto it = runs.find(c.LeveleID); it != runs.end() && it->second.idle && it->second.idle->result == "win" &&
                                         c.LeveleID >= rules.idleFrom)
      ++idleWins;
  }
  std::map<std::string, int> gameWon;
  for (const LevelConfig& c : levels)
    if (auto it = runs.find(c.LeveleID); it != runs.end())
      for (const auto& [size, o] : it->second.game) gameWon[size] += o.result == "win";
  int pvpWon = 0;
  for (const LevelConfig& c : pvp)
    if (const RunOutcome* o = BotOf(runs, c.LeveleID); o && o->result == "win") ++pvpWon;

  out << "# Levels\n\n"
      << "Generated by `tools/levelproof/run.sh` from the layouts that `tools/levelgen` writes; do not edit.\n"
      << "Every campaign level and PVP layout is played headless by `siegeline-sim` with the reference bot\n"
      << "(`--bot greedy`), and every campaign level once more with an idle player. As in the game, each\n"
      << "battle starts a frame after its layout (the towers' first frame has run), so the enemy's first\n"
      << "road comes a full interval after the start (8 s in a campaign, 2 s in PVP, times the tower's level).\n";
  if (!rules.gameSizes.empty())
    out << "Every campaign level is also played in the game itself at each phone size (`siegeline --headless\n"
        << "--width W --height H --script`): signed in with the profile at that level, the home screen's start\n"
        << "button, the battle HUD, the same bot through the pointer, and the result screen; a win counts when\n"
        << "the level advanced and its gold was paid.\n";
  out << "\n- Campaign levels won by the bot: " << won << " of " << levels.size() << "\n";
  for (const std::string& size : rules.gameSizes)
    out << "- Campaign levels won in the game at " << size << ": " << gameWon[size] << " of " << levels.size() << "\n";
  out
      << "- Levels from " << rules.idleFrom << " on won by an idle player: " << idleWins << "\n"
      << "- PVP layouts won by the bot: " << pvpWon << " of " << pvp.size() << "\n"
      << "- Curve: ";
  if (rules.curve) {
    out << "no level takes over " << Seconds(rules.jumpFactor) << " times the median of the " << rules.jumpWindow
        << " levels before it; the median of each block of " << rules.block << " levels does not fall\n"
        << "- Block medians (s):";
    for (double m : BlockMedians(levels, runs, rules.block)) out << " " << Seconds(m);
  } else {
    out << "not checked on a sample";
  }
  out << "\n- Result: " << (failures.empty() ? "every check passes" : "FAILED") << "\n";
  for (const std::string& f : failures) out << "  - " << f << "\n";

  auto row = [&](const LevelConfig& c, bool campaign) {
    Counts n = CountsOf(c);
    auto it = runs.find(c.LeveleID);
    const RunOutcome* bot = it == runs.end() ? nullptr : &it->second.bot;
    out << "| " << c.LeveleID << " | " << c.SceneID << " | " << n.towers << " | " << n.enemyColours << " | "
        << n.neutral << " | " << n.tanks << " | " << n.arrows << " | " << n.obstacles << " | "
        << (bot && !bot->result.empty() ? bot->result : "-") << " | "
        << (bot && bot->result == "win" ? Seconds(bot->seconds) : "-");
    if (campaign) {
      const RunOutcome* idle = it != runs.end() && it->second.idle ? &*it->second.idle : nullptr;
      out << " | " << (idle && !idle->result.empty() ? idle->result : "-");
      for (const std::string& size : rules.gameSizes) {
        const RunOutcome* g = nullptr;
        if (it != runs.end())
          if (auto f = it->second.game.find(size); f != it->second.game.end()) g = &f->second;
        out << " | " << (g && !g->result.empty() ? g->result : "-");
      }
    }
    out << " |\n";
  };
  out << "\n## Campaign\n\n"
      << "| Level | Scene | Towers | Enemy colours | Neutral | Tank towers | Arrow towers | Obstacles | Bot | Seconds to win | Idle |";
  for (const std::string& size : rules.gameSizes) out << " Game " << size << " |";
  out << "\n|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|---|";
  for (std::size_t k = 0; k < rules.gameSizes.size(); ++k) out << "---|";
  out << "\n";
  for (const LevelConfig& c : levels) row(c, true);
  out << "\n## PVP\n\n"
      << "| Layout | Scene | Towers | Enemy colours | Neutral | Tank towers | Arrow towers | Obstacles | Bot | Seconds to win |\n"
      << "|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|\n";
  for (const LevelConfig& c : pvp) row(c, false);
  return out.str();
}

}  // namespace sl::levelgen
