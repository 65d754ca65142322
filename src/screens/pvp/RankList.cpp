/*
 * Builds simulated rows around the player, with ranks counted from the player's row and points
 * summed from random steps.
 */
#include "screens/pvp/RankList.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace sl {

namespace {
// One neighbour's distance in points: 1 to 4.
int DrawStep() { return Random::Range(1, 5); }
}  // namespace

// Ranks 1, 2 and 3 give rows 0, 1 and 2; rank 50 also gives 2.
int RankList::PlayerRow(int playerRank) { return std::clamp(playerRank - 1, 0, kPlayerRow); }

// With p = 2, 50 points and steps 3, 1, 0, 2, 4, 1 the rows get 54, 51, 50, 48, 44 and 43.
std::vector<RankRow> RankList::Build(int playerRank, int playerPoints) {
  const int p = PlayerRow(playerRank);
  std::vector<int> steps(kRowCount, 0);
  for (int i = 0; i < kRowCount; ++i)
    if (i != p) steps[static_cast<std::size_t>(i)] = DrawStep();
  std::vector<RankRow> rows(kRowCount);
  for (int i = 0; i < kRowCount; ++i) {
    RankRow& row = rows[static_cast<std::size_t>(i)];
    row.rank = playerRank + (i - p);
    row.player = i == p;
    int points = playerPoints;
    if (i < p)
      for (int j = i; j < p; ++j) points += steps[static_cast<std::size_t>(j)];
    else
      for (int j = p + 1; j <= i; ++j) points -= steps[static_cast<std::size_t>(j)];
    // Nobody holds fewer than 0 points.
    row.points = std::max(points, 0);
  }
  return rows;
}

}  // namespace sl
