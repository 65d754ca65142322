// The object → tower table that every unit asks in every physics step.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "battle/BattleLookup.h"
#include "platform/host/headless/HeadlessHost.h"

namespace sl {
namespace {

// Stand-ins: the table only compares and hashes the pointers.
const GameObject* Key(std::uintptr_t i) { return reinterpret_cast<const GameObject*>(0x10000 + 64 * i); }
ItemConfig* Value(std::uintptr_t i) { return reinterpret_cast<ItemConfig*>(0x900000 + 8 * i); }

TEST(BattleLookup, AgreesWithAMapThroughGrowthAndRemovals) {
  HeadlessHost host{{.mainScene = ""}};
  std::unordered_map<const GameObject*, ItemConfig*> expected;
  std::mt19937 rng(3);
  // Keys from a small range so that adds, replacements and removals collide.
  for (int step = 0; step < 20000; ++step) {
    std::uintptr_t k = rng() % 700;
    switch (rng() % 3) {
      case 0:
      case 1:
        BattleLookup::Add(Key(k), Value(step));
        expected[Key(k)] = Value(step);
        break;
      default:
        BattleLookup::Remove(Key(k));
        expected.erase(Key(k));
    }
    if (step % 97 == 0) {
      for (std::uintptr_t i = 0; i < 700; ++i) {
        auto it = expected.find(Key(i));
        ASSERT_EQ(BattleLookup::TowerOf(Key(i)), it == expected.end() ? nullptr : it->second) << "step " << step;
      }
    }
  }
  for (std::uintptr_t i = 0; i < 700; ++i) BattleLookup::Remove(Key(i));
  for (std::uintptr_t i = 0; i < 700; ++i) EXPECT_EQ(BattleLookup::TowerOf(Key(i)), nullptr);
  EXPECT_EQ(BattleLookup::TowerOf(nullptr), nullptr);
}

}  // namespace
}  // namespace sl
