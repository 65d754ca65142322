// The six simulated neighbours around the player on the settlement's rank
// list. The player's row is the third, unless the player is so near the top
// that there are not two ranks above: then it moves up and the rows below
// fill in, so no row shows a rank below 1.
#pragma once

#include <vector>

namespace sl {

struct RankRow {
  int rank = 0;
  int points = 0;
  bool player = false;
};

struct RankList {
  static constexpr int kRowCount = 6;
  static constexpr int kPlayerRow = 2;  // where the player sits when ranked 3 or lower

  // The player's row for the player's rank (1 or more).
  static int PlayerRow(int playerRank);
  // The rows for a player of rank `playerRank` and `playerPoints`: each row
  // above has 1-4 points more than the one under it, each row below 1-4
  // fewer (never below 0). The steps are drawn top to bottom.
  static std::vector<RankRow> Build(int playerRank, int playerPoints);
};

}  // namespace sl
