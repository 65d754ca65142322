/*
 * Keeps two hash tables from scene object to owner, one for towers and one for units, filled
 * through Add and emptied through Remove or the engine-reset hook. A tower is found only under the
 * exact object asked for, while UnitOf climbs the parents until one has an entry. The tables hold
 * bare pointers and own nothing, so an entry must be removed before its object or owner dies.
 */
#include "battle/BattleLookup.h"

#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

namespace {

// Object → owner, asked several times by every unit in every physics step:
// an open-addressing table (linear probing, deletion by shifting back) keeps
// a lookup to one or two reads of one array.
template <typename V>
class PointerTable {
 public:
  V* Find(const GameObject* key) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return slots_[i].value;
      if (!slots_[i].key) return nullptr;
    }
  }

  void Put(const GameObject* key, V* value) {
    // Growing before the table passes half full keeps empty slots in it, and an empty slot is what
    // ends a probe for a missing key. With 64 slots, the 33rd entry doubles the table to 128.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(key);
    for (; slots_[i].key && slots_[i].key != key; i = (i + 1) & mask_) {
    }
    if (!slots_[i].key) ++count_;
    slots_[i] = {key, value};
  }

  void Erase(const GameObject* key) {
    if (slots_.empty()) return;
    std::size_t i = Home(key);
    for (; slots_[i].key != key; i = (i + 1) & mask_)
      if (!slots_[i].key) return;
    // Shift back the entries of the run after the hole that may move into it.
    for (std::size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
      std::size_t home = Home(slots_[j].key);
      // An entry may fill the hole only if its probe path passes through it, or Find would no
      // longer reach it. With the hole at 5 and j at 7, home 5 gives 2 >= 2 and moves; home 7
      // gives 0 >= 2 and stays.
      if (((j - home) & mask_) >= ((j - i) & mask_)) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = {};
    --count_;
  }

  void Clear() {
    slots_.clear();
    count_ = 0;
    mask_ = 0;
  }

 private:
  struct Slot {
    const GameObject* key = nullptr;
    V* value = nullptr;
  };

  std::size_t Home(const GameObject* key) const {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & mask_;
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    // Put counts each entry again, so the count restarts.
    count_ = 0;
    for (const Slot& s : old)
      if (s.key) Put(s.key, s.value);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

PointerTable<ItemConfig>& Towers() {
  static PointerTable<ItemConfig> m;
  return m;
}
PointerTable<ItemPlayer>& Units() {
  static PointerTable<ItemPlayer> m;
  return m;
}
}  // namespace

SL_ON_ENGINE_RESET([] {
  Towers().Clear();
  Units().Clear();
});

ItemConfig* BattleLookup::TowerOf(const GameObject* go) { return go ? Towers().Find(go) : nullptr; }

ItemPlayer* BattleLookup::UnitOf(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (ItemPlayer* unit = Units().Find(t->gameObject())) return unit;
  return nullptr;
}

void BattleLookup::Add(const GameObject* go, ItemConfig* tower) { Towers().Put(go, tower); }
void BattleLookup::Add(const GameObject* go, ItemPlayer* unit) { Units().Put(go, unit); }
void BattleLookup::Remove(const GameObject* go) {
  Towers().Erase(go);
  Units().Erase(go);
}

}  // namespace sl
