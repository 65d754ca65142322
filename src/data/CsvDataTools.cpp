/*
 * Turns a CSV text resource into rows of raw cells keyed by integer id. ReadCsvToDic drives it:
 * GetDataArrayByPath locates the file and cuts it into lines, SplitCells cuts each line, and
 * ParseId reads the key from the first cell. ReadCsvData then fills typed records from these rows.
 * No state is kept between calls, so each read opens the file again.
 */
#include "data/CsvDataTools.h"

#include <fstream>
#include <iterator>

#include "platform/resources/Resources.h"

namespace sl {

namespace csv {

// The result holds at least one cell, even for an empty line, so callers may index cell 0. Empty
// cells are kept to hold later columns in position: "7,,x," gives "7", "", "x", "".
std::vector<std::string> SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    cells.emplace_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

// Parses into a local first, so id is left untouched when the cell is refused.
bool ParseId(std::string_view cell, int& id) {
  int value = 0;
  std::string error;
  if (!ParseCell(cell, value, error)) return false;
  id = value;
  return true;
}

}  // namespace csv

std::vector<std::string> CsvDataTools::GetDataArrayByPath(const std::string& path) {
  auto file = Resources::Locate(path, {".csv", ".txt"});
  std::ifstream in;
  if (file) in.open(*file, std::ios::binary);
  if (!file || !in) {
    Log::Error("the csv file is not exist" + path);
    return {};
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

  std::vector<std::string> lines;
  std::size_t start = 0;
  // With "a\n" the second pass starts at 2, equal to the size, and yields an empty line that is
  // dropped below; the next start, 3, ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The CR of a CRLF line end is not part of the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

CsvDataTools::Rows CsvDataTools::ReadCsvToDic(const std::string& path) {
  Rows rows;
  const std::vector<std::string> lines = GetDataArrayByPath(path);
  // Starts past the header, which is the first non-empty line; a missing resource gives no lines
  // and so an empty result.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells = csv::SplitCells(lines[i]);
    int id = 0;
    if (!csv::ParseId(cells[0], id)) {
      Log::Error("表 " + path + "第一列数据（ID）不是整数 " + cells[0]);
      return {};
    }
    if (!rows.TryAdd(id, std::move(cells))) Log::Error("表 " + path + "第一列数据（ID）重复");
  }
  return rows;
}

}  // namespace sl
