// What the settlement's reward wheel pays: the card a spin stops on, drawn
// from 1..100 by a fixed split, and the gold each card shows and pays.
#pragma once

#include <array>

namespace sl {

struct RewardWheel {
  static constexpr int kCardCount = 5;
  // Cards 0 to 4; the outer cards pay least, the middle one most.
  static constexpr std::array<int, kCardCount> kCardGold = {100, 200, 300, 200, 100};
  // The highest draw of each card: 1-30, 31-45, 46-55, 56-70, 71-100.
  static constexpr std::array<int, kCardCount> kUpperDraw = {30, 45, 55, 70, 100};

  // The stop card of a draw r in 1..100.
  static int CardOfDraw(int r);
  // The gold of a card; 0 for an index outside the wheel.
  static int GoldOfCard(int index);
  // A fresh draw of the stop card.
  static int DrawCard();
};

}  // namespace sl
