/*
 * Keeps the configuration tables in memory and serves lookups by id and random picks from them.
 * Init registers a callback per table with ConfigManager; when a table arrives, its callback hands
 * it to SetConfig, which copies the rows into that table's slot. A slot pairs an array of rows
 * with a map from id to array position. Until both are filled, a lookup logs an error and gives
 * null or an empty string.
 */
#include "data/ConfigData.h"

#include "app/GameTools.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace sl {

// These specializations tie each record type to its member slot. They stand before SetConfig is
// instantiated, because C++ requires a specialization to be declared before its first use.
template <>
ConfigData::Slot<PlayerConfigure>& ConfigData::SlotOf<PlayerConfigure>() { return player; }
template <>
ConfigData::Slot<TankConfigure>& ConfigData::SlotOf<TankConfigure>() { return tank; }
template <>
ConfigData::Slot<SceneConfig>& ConfigData::SlotOf<SceneConfig>() { return scene; }
template <>
ConfigData::Slot<HeadConfig>& ConfigData::SlotOf<HeadConfig>() { return head; }
template <>
ConfigData::Slot<RandomName>& ConfigData::SlotOf<RandomName>() { return name; }
template <>
ConfigData::Slot<FlagName>& ConfigData::SlotOf<FlagName>() { return flag; }
template <>
ConfigData::Slot<PlayerRandomName>& ConfigData::SlotOf<PlayerRandomName>() { return playerName; }

// Builds the map and the array in locals and then moves them into the slot, so a table that
// arrives again replaces the old rows completely instead of merging with them.
template <class T>
void ConfigData::SetConfig(const ConfigManager::Table<T>& table) {
  Slot<T>& slot = SlotOf<T>();
  std::unordered_map<int, std::size_t> dic;
  std::vector<T> arr;
  arr.reserve(table.size());
  for (const auto& [key, record] : table) {
    // The size before the push is the position the record is about to take: keys 10 and 20 map to
    // positions 0 and 1.
    dic[key] = arr.size();
    arr.push_back(record);
  }
  slot.dic = std::move(dic);
  slot.arr = std::move(arr);
}

// The template's body is visible only in this source file, so callers elsewhere can link only
// against the types instantiated here.
template void ConfigData::SetConfig<PlayerConfigure>(const ConfigManager::Table<PlayerConfigure>&);
template void ConfigData::SetConfig<TankConfigure>(const ConfigManager::Table<TankConfigure>&);
template void ConfigData::SetConfig<SceneConfig>(const ConfigManager::Table<SceneConfig>&);
template void ConfigData::SetConfig<HeadConfig>(const ConfigManager::Table<HeadConfig>&);
template void ConfigData::SetConfig<RandomName>(const ConfigManager::Table<RandomName>&);
template void ConfigData::SetConfig<FlagName>(const ConfigManager::Table<FlagName>&);
template void ConfigData::SetConfig<PlayerRandomName>(const ConfigManager::Table<PlayerRandomName>&);

namespace {
// A table that arrives after the instance was released has nobody to fill.
template <class T>
void Convert(const ConfigManager::Table<T>& table) {
  if (ConfigData::HasInstance()) ConfigData::Instance()->SetConfig<T>(table);
}
}  // namespace

void ConfigData::Init() {
  Singleton<ConfigData>::Init();
  auto* manager = ConfigManager::Instance();
  // The callbacks are free functions that look the instance up when they run, so the manager never
  // holds a pointer to this object.
  manager->RegisterConfigCallBack<PlayerConfigure>(Convert<PlayerConfigure>);
  manager->RegisterConfigCallBack<TankConfigure>(Convert<TankConfigure>);
  manager->RegisterConfigCallBack<SceneConfig>(Convert<SceneConfig>);
  manager->RegisterConfigCallBack<HeadConfig>(Convert<HeadConfig>);
  manager->RegisterConfigCallBack<RandomName>(Convert<RandomName>);
  manager->RegisterConfigCallBack<FlagName>(Convert<FlagName>);
  manager->RegisterConfigCallBack<PlayerRandomName>(Convert<PlayerRandomName>);
}

void ConfigData::Dispose() {
  player.dic.reset();
  scene.dic.reset();
}

// The pointer leads into the slot's own array, so it is good only until SetConfig next replaces
// that table. An unloaded table and an unknown id end the same way: the id is appended to the
// message, logged, and null is returned.
template <class T>
const T* ConfigData::Lookup(const Slot<T>& slot, int id, const char* missing) const {
  if (slot.dic && slot.arr) {
    auto it = slot.dic->find(id);
    if (it != slot.dic->end()) return &(*slot.arr)[it->second];
  }
  Log::Error(missing + std::to_string(id));
  return nullptr;
}

const PlayerConfigure* ConfigData::GetPlayerConfigureByID(int id) const {
  return Lookup(player, id, "the solider config is not exist");
}
std::string ConfigData::GetPlayerPrefabPath(int id) const {
  const auto* row = GetPlayerConfigureByID(id);
  return row ? row->prefab : std::string();
}
const TankConfigure* ConfigData::GetTankConfigureByID(int id) const {
  return Lookup(tank, id, "the tank config is not exist");
}
std::string ConfigData::GetTankPrefab(int id) const {
  const auto* row = GetTankConfigureByID(id);
  return row ? row->prefab : std::string();
}
std::string ConfigData::GetScenePrefabPath(int id) const {
  const auto* row = Lookup(scene, id, "the scene config is not exist");
  return row ? row->prefabPath : std::string();
}
std::string ConfigData::GetSceneIcon(int id) const {
  const auto* row = Lookup(scene, id, "the scene config is not exist");
  return row ? row->sceneIcon : std::string();
}
std::string ConfigData::GetHeadIcon(int id) const {
  const auto* row = Lookup(head, id, "the head config is not exist");
  return row ? row->icon : std::string();
}
std::string ConfigData::GetPlayerNameByID(int id) const {
  const auto* row = Lookup(playerName, id, "the player name is not exist");
  return row ? row->name : std::string();
}

// Draws array positions rather than ids, so gaps in the ids do not matter. The rows are returned
// as copies and outlive a later reload of the table.
template <class T>
std::vector<T> ConfigData::PickRandom(const Slot<T>& slot, int n) const {
  if (!slot.arr) {
    Log::Error("the config table is not loaded " + RecordName<T>());
    return {};
  }
  const int count = static_cast<int>(slot.arr->size());
  std::vector<T> picks;
  // GetRandomArr logs and gives the whole run when n is more than there is.
  for (int position : GameTools::GetRandomArr(0, count, n)) picks.push_back((*slot.arr)[position]);
  return picks;
}

std::vector<HeadConfig> ConfigData::GetRandomHeads(int n) const { return PickRandom(head, n); }
std::vector<RandomName> ConfigData::GetRandomNames(int n) const { return PickRandom(name, n); }
std::vector<FlagName> ConfigData::GetRandomFalgs(int n) const { return PickRandom(flag, n); }

// Gives an id other than the one passed in, taking the ids to run from 1 to the row count. Without
// any rows it logs and hands the same id back.
int ConfigData::GetRandomID(int id) const {
  if (!playerName.arr || playerName.arr->empty()) {
    Log::Error("the config table is not loaded " + RecordName<PlayerRandomName>());
    return id;
  }
  const int count = static_cast<int>(playerName.arr->size());
  // 1..C-1; the one that equals id is swapped for C.
  const int a = Random::Range(1, count);
  // With 5 rows and id 3, the draw is 1 to 4 and a 3 becomes 5, so one draw is enough and no retry
  // loop is needed. With id 5 the draw can never match.
  return a == id ? count : a;
}

}  // namespace sl
