// The configuration tables as the screens use them: per table a map by id
// and an array in file order, with lookups and random pickers. Creating the
// instance starts loading all seven tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Singleton.h"
#include "data/ConfigManager.h"
#include "data/HeadConfig.h"
#include "data/PlayerConfigure.h"
#include "data/RandomName.h"
#include "data/SceneConfig.h"

namespace sl {

class ConfigData : public Singleton<ConfigData> {
 public:
  // Each array is none until its table has arrived.
  template <class T>
  using Arr = std::optional<std::vector<T>>;

  void Init() override;
  // Drops the soldier and scene maps only (the arrays and other maps stay).
  void Dispose() override;

  const Arr<PlayerConfigure>& PlayerDataArr() const { return player.arr; }
  const Arr<TankConfigure>& TankArr() const { return tank.arr; }
  const Arr<SceneConfig>& SceneArr() const { return scene.arr; }
  const Arr<HeadConfig>& HeadArr() const { return head.arr; }
  const Arr<RandomName>& NameArr() const { return name.arr; }
  const Arr<FlagName>& FlagArr() const { return flag.arr; }
  const Arr<PlayerRandomName>& PlayerNameArr() const { return playerName.arr; }

  // Lookups: none (or an empty text) with an error log for an id the table lacks.
  const PlayerConfigure* GetPlayerConfigureByID(int id) const;
  std::string GetPlayerPrefabPath(int id) const;
  const TankConfigure* GetTankConfigureByID(int id) const;
  std::string GetTankPrefab(int id) const;
  std::string GetScenePrefabPath(int id) const;
  std::string GetSceneIcon(int id) const;
  std::string GetHeadIcon(int id) const;
  std::string GetPlayerNameByID(int id) const;

  // n different rows in random order. More than the table holds gives the
  // whole table (logged); a table that has not arrived gives none.
  std::vector<HeadConfig> GetRandomHeads(int n) const;
  std::vector<RandomName> GetRandomNames(int n) const;
  std::vector<FlagName> GetRandomFalgs(int n) const;
  // A player-name id other than id, uniform over the others when ids run 1..C.
  int GetRandomID(int id) const;

  // The conversion step of each table: map by id plus array in file order.
  template <class T>
  void SetConfig(const ConfigManager::Table<T>& table);
  // Hands a fetched table file over directly (what a finished load does).
  template <class T>
  bool LoadTableBytes(const std::vector<std::uint8_t>& stored) {
    return ConfigManager::Instance()->SetConfigData<T>(stored, [this](const auto& t) { SetConfig<T>(t); });
  }

 private:
  template <class T>
  struct Slot {
    std::optional<std::unordered_map<int, std::size_t>> dic;  // id -> position in arr
    Arr<T> arr;
  };

  template <class T>
  Slot<T>& SlotOf();
  template <class T>
  const T* Lookup(const Slot<T>& slot, int id, const char* missing) const;
  template <class T>
  std::vector<T> PickRandom(const Slot<T>& slot, int n) const;

  Slot<PlayerConfigure> player;        // playerDic, PlayerDataArr
  Slot<TankConfigure> tank;            // tankDic, TankArr
  Slot<SceneConfig> scene;             // sceneDic, SceneArr
  Slot<HeadConfig> head;               // headDic, HeadArr
  Slot<RandomName> name;               // nameDic, NameArr
  Slot<FlagName> flag;                 // flagDic, FlagArr
  Slot<PlayerRandomName> playerName;   // playerNameDic, PlayerNameArr
};

}  // namespace sl
