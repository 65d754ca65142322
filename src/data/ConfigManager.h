// Loads the configuration tables: fetches a table file, decrypts and decodes
// it, keeps it per record type, and calls back whoever registered for it.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/GameTools.h"
#include "app/RequiredAsset.h"
#include "app/Singleton.h"
#include "data/BaseConfigure.h"
#include "data/ByteSerialize.h"
#include "platform/core/Log.h"
#include "platform/serial/Record.h"

namespace sl {

class ConfigManager : public Singleton<ConfigManager> {
 public:
  template <class T>
  using Table = TableRows<T>;
  template <class T>
  using TableCallBack = std::function<void(const Table<T>&)>;

  // A table record: derives from BaseConfigure and names its own sheet.
  template <class T>
  static constexpr bool IsConfigure = std::is_base_of_v<BaseConfigure, T> && TableRecord<T>;

  void Init() override;
  void Dispose() override;

  // Calls back at once when T's table is loaded, else fetches it and calls
  // back when it has arrived. A type that is no table record is logged.
  template <class T>
  void RegisterConfigCallBack(TableCallBack<T> callBack = {}) {
    if constexpr (!IsConfigure<T>) {
      Log::Error("the class is not base Configure" + RecordName<T>());
    } else {
      if (const Table<T>* table = GetConfig<T>()) {
        if (callBack) callBack(*table);
        return;
      }
      LoadFile<T>(std::move(callBack));
    }
  }

  // T's loaded table, or none while it has not arrived.
  template <class T>
  const Table<T>* GetConfig() const {
    auto it = configDic.find(std::type_index(typeid(T)));
    return it == configDic.end() ? nullptr : static_cast<const Table<T>*>(it->second.get());
  }

  // "{StreamingAsset}Configs/{sheet}.bytes"
  template <class T>
  static std::string TablePath() {
    return StreamingFolder() + "Configs/" + std::string(T::kExcelInfo.Sheet) + ".bytes";
  }

  // A stored table file read exactly as a load reads it: decrypted as a
  // whole, then decoded. None (the reason is logged) when it does not read.
  template <class T>
  static std::optional<Table<T>> DecodeTable(const std::vector<std::uint8_t>& stored) {
    bool ok = false;
    const std::vector<std::uint8_t> plain = GameTools::Decrypt(stored, &ok);
    if (!ok) return std::nullopt;
    return ByteSerialize::ReadTable<T>(plain);
  }

  // The arrival of T's file: decodes and stores it, then calls back. A file
  // that does not read stores nothing and calls nobody. Public so a caller
  // that has the file's bytes can hand them over directly.
  // `file` names where the bytes came from: a table that does not read is
  // then a required asset at fault, and the run cannot go on.
  template <class T>
  bool SetConfigData(const std::vector<std::uint8_t>& stored, const TableCallBack<T>& callBack,
                     const std::string& file = {}) {
    static_assert(IsConfigure<T>);
    bool decrypted = false;
    const std::vector<std::uint8_t> plain = GameTools::Decrypt(stored, &decrypted);
    std::optional<Table<T>> table;
    if (decrypted) table = ByteSerialize::ReadTable<T>(plain);
    if (!table) {
      Log::Error("the config table cannot be read " + RecordName<T>());
      if (!file.empty())
        RequiredAsset::Fail(file, decrypted ? "the table's rows do not decode as " + RecordName<T>()
                                            : "the table does not decrypt with this build's key");
      return false;
    }
    auto shared = std::make_shared<const Table<T>>(std::move(*table));
    configDic[std::type_index(typeid(T))] = shared;
    if (callBack) callBack(*shared);
    return true;
  }

 private:
  using DoneFn = std::function<void(const std::any&)>;
  using FailFn = std::function<void(const std::string&)>;

  template <class T>
  void LoadFile(TableCallBack<T> callBack) {
    DownLoadBytes<T>(TablePath<T>(), std::move(callBack));
  }

  // Each registration asks again; the download manager merges requests for
  // one path, and every request stores the table and calls its own callback.
  template <class T>
  void DownLoadBytes(const std::string& path, TableCallBack<T> callBack) {
    // The answer may come after a test released the manager: look it up then.
    Fetch(path, [callBack = std::move(callBack), path](const std::any& data) {
      if (!HasInstance()) return;
      const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&data);
      if (!bytes) {
        Log::Error("the file is null" + RecordName<T>());
        return;
      }
      Instance()->SetConfigData<T>(*bytes, callBack, path);
    });
  }

  void Fetch(const std::string& path, DoneFn done);
  static std::string StreamingFolder();

  // Record type -> its Table<T>.
  std::unordered_map<std::type_index, std::shared_ptr<const void>> configDic;
};

}  // namespace sl
