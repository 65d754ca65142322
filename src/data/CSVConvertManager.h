// The other CSV reader: from a resource or from a file on disk, string cells
// kept as they are, and a repeated id ends the read.
#pragma once

#include <string>
#include <vector>

#include "data/ConfigTable.h"
#include "data/CsvFields.h"
#include "platform/core/Log.h"
#include "platform/serial/Record.h"

namespace sl {

class CSVConvertManager {
 public:
  // Lines of a UTF-8 file, split at CRLF, LF or CR; empty lines kept. None
  // with a log when the file cannot be read.
  static std::vector<std::string> ReadFileLines(const std::string& path);

  // A record per line after the header, by id. A repeated id logs "the id is
  // already exist!!" and returns what was read before it; an id that is no
  // integer fails the whole read (logged, nothing returned).
  template <Record T>
  static OrderedMap<int, T> ReadCSVData(const std::string& path, bool isFilePath) {
    OrderedMap<int, T> result;
    const std::vector<std::string> lines = Lines(path, isFilePath);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> cells = csv::SplitCells(lines[i]);
      int id = 0;
      if (!csv::ParseId(cells[0], id)) {
        Log::Error("the id is not a number" + cells[0]);
        return {};
      }
      if (result.Contains(id)) {
        Log::Error("the id is already exist!!");
        return result;
      }
      T record{};
      csv::FillFields(record, cells, false, [&](std::string_view, const std::string& cell, const std::string&) {
        Log::Error(RecordName<T>() + "里的字段,行数" + std::to_string(i) + "对应不上值" + cell + "路径为" + path);
      });
      result.Set(id, std::move(record));
    }
    return result;
  }

 private:
  static std::vector<std::string> Lines(const std::string& path, bool isFilePath);
};

}  // namespace sl
