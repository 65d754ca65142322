#include "Generate.h"

#include <algorithm>
#include <map>

#include "Campaign.h"
#include "LayoutFiles.h"
#include "ProofTable.h"
#include "Pvp.h"

namespace sl::levelgen {

namespace {

struct Draw {
  int variant = 0;
  LevelConfig layout;
  std::optional<Verdict> verdict;
};

// One layout to decide: its draws so far.
struct Slot {
  int id = 0;
  bool campaign = true;
  bool pinned = false;
  const PvpLayoutRule* pvp = nullptr;
  std::optional<int> forced;  // a variant the rules name, or the pinned layout
  std::vector<Draw> draws;
  int kept = -1;              // index into draws
  bool settled = false;       // no need for more draws
};

}  // namespace

std::optional<Generated> GenerateAll(const Rules& rules, TemplateShapes& shapes, const BattlefieldView* view,
                                     Playtester* playtester, const std::function<void(const std::string&)>& progress,
                                     std::string& error) {
  auto pinned = ReadPinned(rules.pinnedDir, error);
  if (!pinned) return std::nullopt;
  const PlaytestRules& pt = rules.playtest;

  std::map<int, Slot> slots;  // by id: campaign levels, then PVP layouts
  for (int level = 1; level <= rules.campaign.levels; ++level) {
    Slot s;
    s.id = level;
    if (auto v = rules.campaign.variants.find(level); v != rules.campaign.variants.end()) s.forced = v->second;
    slots[level] = s;
  }
  for (const PvpLayoutRule& lr : rules.pvp.layouts) {
    Slot s;
    s.id = lr.id;
    s.campaign = false;
    s.pvp = &lr;
    slots[lr.id] = s;
  }
  for (const auto& [id, layout] : *pinned) {
    if (id < 1000 && id > rules.campaign.levels) {
      error = PinnedFile(rules.pinnedDir, id).string() + ": the campaign has only " +
              std::to_string(rules.campaign.levels) + " levels";
      return std::nullopt;
    }
    auto problems = LayoutProblems(layout, rules.field, shapes, view);
    if (!problems.empty()) {
      error = PinnedFile(rules.pinnedDir, id).string() + ": " + problems.front();
      return std::nullopt;
    }
    Slot& s = slots[id];  // a pinned PVP layout the rules do not name is kept as well
    s.id = id;
    s.campaign = id < 1000;
    s.pinned = true;
    s.forced = 0;
    s.draws = {{0, layout, std::nullopt}};
  }

  // Keeps, level by level, the playable draw nearest the curve that does not
  // jump above the levels before it; levels without one stay unsettled.
  auto choose = [&] {
    std::vector<double> times;  // of the kept campaign levels so far
    for (auto& [id, s] : slots) {
      auto fits = [&](const Draw& d) { return !playtester || (d.verdict && d.verdict->Playable()); };
      double target = s.campaign ? pt.targetSeconds.At(id) : pt.pvpTargetSeconds;
      std::optional<double> limit;
      if (s.campaign && !times.empty()) {
        std::vector<double> window(times.end() - std::min<std::ptrdiff_t>(pt.jumpWindow, times.size()), times.end());
        limit = pt.jumpMargin * Median(window);
      }
      int best = -1, fallback = -1;
      double bestMisfit = 1e18, fallbackTime = 1e18;
      for (std::size_t k = 0; k < s.draws.size(); ++k) {
        const Draw& d = s.draws[k];
        if (!fits(d)) continue;
        double t = d.verdict ? d.verdict->bot.seconds : 0;
        if (!limit || t <= *limit) {
          double m = playtester ? Misfit(t, target) : 0;
          if (m < bestMisfit) bestMisfit = m, best = static_cast<int>(k);
        } else if (t < fallbackTime) {
          fallbackTime = t, fallback = static_cast<int>(k);
        }
      }
      s.settled = best >= 0 || s.forced.has_value();
      s.kept = best >= 0 ? best : fallback;
      if (s.campaign && s.kept >= 0 && s.draws[static_cast<std::size_t>(s.kept)].verdict)
        times.push_back(s.draws[static_cast<std::size_t>(s.kept)].verdict->bot.seconds);
    }
  };

  auto draw = [&](const Slot& s, int variant, std::string& why) {
    return s.campaign ? MakeCampaignLevel(rules, s.id, variant, shapes, view, why)
                      : MakePvpLayout(rules, *s.pvp, variant, shapes, view, why);
  };
  int rounds = playtester ? pt.rounds : 1;
  for (int round = 0; round < rounds; ++round) {
    // This round's draws: of every layout that is not settled yet (and in
    // the first round the pinned and named ones, to be played as well).
    std::vector<std::pair<int, std::size_t>> fresh;  // slot id, draw index
    for (auto& [id, s] : slots) {
      if (s.settled) continue;
      if (s.pinned) {
        if (round == 0) fresh.emplace_back(id, 0);
        continue;
      }
      int count = s.forced ? (round == 0 ? 1 : 0) : (playtester ? pt.candidates : 1);
      for (int k = 0; k < count; ++k) {
        int variant = s.forced ? *s.forced : round * pt.candidates + k;
        std::string why;
        auto layout = draw(s, variant, why);
        if (!layout) {
          // Each draw runs hundreds of placements; one that finds nothing
          // means the rules ask for more than the field holds.
          error = why;
          return std::nullopt;
        }
        s.draws.push_back({variant, *layout, std::nullopt});
        fresh.emplace_back(id, s.draws.size() - 1);
      }
    }
    if (playtester && !fresh.empty()) {
      std::vector<LevelConfig> layouts;
      std::vector<bool> idle;
      for (auto [id, k] : fresh) {
        layouts.push_back(slots[id].draws[k].layout);
        idle.push_back(slots[id].campaign && id >= pt.idleFrom);
      }
      progress("round " + std::to_string(round + 1) + ": playing " + std::to_string(layouts.size()) + " draws");
      std::vector<Verdict> verdicts;
      if (!playtester->Play(layouts, idle, verdicts, error)) return std::nullopt;
      for (std::size_t i = 0; i < fresh.size(); ++i) slots[fresh[i].first].draws[fresh[i].second].verdict = verdicts[i];
    }
    choose();
    if (std::all_of(slots.begin(), slots.end(), [](const auto& e) { return e.second.settled; })) break;
  }

  std::string unplayable, jumping;
  for (const auto& [id, s] : slots) {
    if (s.kept < 0) unplayable += " " + std::to_string(id);
    else if (!s.settled) jumping += " " + std::to_string(id);
  }
  if (!unplayable.empty()) {
    error = "no draw plays (the bot wins, an idle player does not) for:" + unplayable +
            "; ease the curve or add rounds of draws";
    return std::nullopt;
  }
  if (!jumping.empty()) progress("the time to win still jumps at:" + jumping + "; the proof will say so");
  Generated out;
  for (const auto& [id, s] : slots) {
    const Draw& d = s.draws[static_cast<std::size_t>(s.kept)];
    (s.campaign ? out.levels : out.pvp).push_back(d.layout);
    out.chosen.push_back({id, d.variant, s.pinned, d.verdict});
  }
  return out;
}

}  // namespace sl::levelgen
