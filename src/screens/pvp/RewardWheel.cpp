/*
 * Draws the wheel's stop card and looks up its gold.
 */
#include "screens/pvp/RewardWheel.h"

#include "platform/core/Random.h"

namespace sl {

// Takes the first bound not below r: 46 passes 30 and 45 and stops at 55, card 2.
int RewardWheel::CardOfDraw(int r) {
  for (int i = 0; i < kCardCount; ++i)
    if (r <= kUpperDraw[static_cast<std::size_t>(i)]) return i;
  return kCardCount - 1;
}

int RewardWheel::GoldOfCard(int index) {
  if (index < 0 || index >= kCardCount) return 0;
  return kCardGold[static_cast<std::size_t>(index)];
}

int RewardWheel::DrawCard() { return CardOfDraw(Random::Range(1, 101)); }

}  // namespace sl
