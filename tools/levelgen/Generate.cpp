#include "Generate.h"

#include <algorithm>

#include "Campaign.h"
#include "LayoutFiles.h"
#include "Pvp.h"

namespace sl::levelgen {

std::optional<Generated> GenerateAll(const Rules& rules, TemplateShapes& shapes, const BattlefieldView* view,
                                     std::string& error) {
  auto pinned = ReadPinned(rules.pinnedDir, error);
  if (!pinned) return std::nullopt;
  Generated out;
  auto take = [&](const LevelConfig& layout) -> bool {
    auto problems = LayoutProblems(layout, rules.field, shapes, view);
    if (!problems.empty()) {
      error = PinnedFile(rules.pinnedDir, layout.LeveleID).string() + ": " + problems.front();
      return false;
    }
    out.pinned.push_back(layout.LeveleID);
    return true;
  };

  for (int level = 1; level <= rules.campaign.levels; ++level) {
    if (auto it = pinned->find(level); it != pinned->end()) {
      if (!take(it->second)) return std::nullopt;
      out.levels.push_back(it->second);
      continue;
    }
    auto layout = MakeCampaignLevel(rules, level, shapes, view, error);
    if (!layout) return std::nullopt;
    out.levels.push_back(*layout);
  }
  for (const PvpLayoutRule& lr : rules.pvp.layouts) {
    if (auto it = pinned->find(lr.id); it != pinned->end()) {
      if (!take(it->second)) return std::nullopt;
      out.pvp.push_back(it->second);
      continue;
    }
    auto layout = MakePvpLayout(rules, lr, shapes, view, error);
    if (!layout) return std::nullopt;
    out.pvp.push_back(*layout);
  }
  // A pinned PVP layout the rules do not name is kept as well.
  for (const auto& [id, layout] : *pinned) {
    bool known = id <= rules.campaign.levels ||
                 std::any_of(rules.pvp.layouts.begin(), rules.pvp.layouts.end(), [&](const auto& l) { return l.id == id; });
    if (known) continue;
    if (id < 1000) {
      error = PinnedFile(rules.pinnedDir, id).string() + ": the campaign has only " +
              std::to_string(rules.campaign.levels) + " levels";
      return std::nullopt;
    }
    if (!take(layout)) return std::nullopt;
    out.pvp.push_back(layout);
  }
  std::sort(out.pvp.begin(), out.pvp.end(), [](const auto& a, const auto& b) { return a.LeveleID < b.LeveleID; });
  return out;
}

}  // namespace sl::levelgen
