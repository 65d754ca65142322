// Reads a CSV text resource into records by id. The first line is a header;
// cell i of each further line fills the record's i-th field, string cells
// trimmed of surrounding white space.
#pragma once

#include <string>
#include <vector>

#include "data/ConfigTable.h"
#include "data/CsvFields.h"
#include "platform/core/Log.h"
#include "platform/serial/Record.h"

namespace sl {

class CsvDataTools {
 public:
  using Rows = OrderedMap<int, std::vector<std::string>>;

  // The cells of every line after the header, by id, in line order. A repeated
  // id is logged and its later line skipped; an id that is no integer fails
  // the whole read (logged, nothing returned).
  static Rows ReadCsvToDic(const std::string& path);
  // The non-empty lines of the resource text at path (a CRLF line end counts
  // as a line end). None with a log when there is no such resource.
  static std::vector<std::string> GetDataArrayByPath(const std::string& path);

  // A record per row, by id, in line order. A cell its field cannot take is
  // logged and leaves that field at its constructed value.
  template <Record T>
  static OrderedMap<int, T> ReadCsvData(const std::string& path) {
    OrderedMap<int, T> result;
    for (const auto& [id, cells] : ReadCsvToDic(path)) {
      T record{};
      csv::FillFields(record, cells, true, [&](std::string_view field, const std::string& cell, const std::string& error) {
        Log::Error("报错信息: " + error + "  --》 \r\n  " + RecordName<T>() + "  里的字段 ：" + std::string(field) +
                   "类型  对应不上值 " + cell + "路径" + path);
      });
      result.Set(id, std::move(record));
    }
    return result;
  }
};

}  // namespace sl
