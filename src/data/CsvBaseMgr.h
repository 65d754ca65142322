// Base of a table manager over a CSV resource: loads its rows on first use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/ConfigTable.h"
#include "data/CsvDataTools.h"

namespace sl {

template <class T>
class CsvBaseMgr {
 public:
  virtual ~CsvBaseMgr() = default;

  // Every record, in line order.
  std::vector<T> GetData() {
    Load();
    std::vector<T> out;
    out.reserve(Datas->size());
    for (const auto& [id, record] : *Datas) out.push_back(record);
    return out;
  }
  // The record with that id, or none.
  const T* GetSingleData(int id) {
    Load();
    return Datas->Find(id);
  }

 protected:
  // The table's resource path.
  virtual std::string filePath() const = 0;

  std::optional<OrderedMap<int, T>> Datas;

 private:
  void Load() {
    if (!Datas) Datas = CsvDataTools::ReadCsvData<T>(filePath());
  }
};

}  // namespace sl
