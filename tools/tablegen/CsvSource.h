// Table sources: a CSV file whose header names the record's fields in order
// and whose every line fills every field. Stricter than the game's CSV
// readers on purpose: a typo in a source must stop the build.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "data/ByteSerialize.h"
#include "data/CsvFields.h"
#include "platform/serial/Record.h"

namespace sl::tablegen {

// The lines of a text file without BOM and line ends, empty lines dropped,
// each with its 1-based line number.
struct SourceLine {
  int number;
  std::string text;
};
bool ReadSourceLines(const std::string& path, std::vector<SourceLine>& lines, std::string& error);

template <Record T>
bool ReadSource(const std::string& path, std::vector<T>& rows, std::string& error) {
  std::vector<SourceLine> lines;
  if (!ReadSourceLines(path, lines, error)) return false;
  std::string header;
  ForEachField<T>([&](const auto& f) { header += (header.empty() ? "" : ",") + std::string(f.name); });
  if (lines.empty() || lines[0].text != header) {
    error = path + ": the header must be " + header;
    return false;
  }
  std::set<TableKey<T>> keys;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string where = path + ":" + std::to_string(lines[i].number) + ": ";
    const auto cells = csv::SplitCells(lines[i].text);
    if (cells.size() != FieldCount<T>()) {
      error = where + std::to_string(cells.size()) + " cells, the record has " + std::to_string(FieldCount<T>());
      return false;
    }
    T row{};
    std::string cellError;
    csv::FillFields(row, cells, false, [&](std::string_view field, const std::string& cell, const std::string& why) {
      if (cellError.empty()) cellError = where + std::string(field) + " '" + cell + "': " + why;
    });
    if (!cellError.empty()) {
      error = cellError;
      return false;
    }
    constexpr std::size_t keyIndex = byte_detail::PrimeKeyIndex<T>();
    if (!keys.insert(row.*(std::get<keyIndex>(T::Fields()).member)).second) {
      error = where + "the key repeats an earlier line";
      return false;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace sl::tablegen
