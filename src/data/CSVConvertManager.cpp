/*
 * Supplies ReadCSVData with text lines, either from a file on disk, read whole and split here, or
 * from CsvDataTools by path.
 */
#include "data/CSVConvertManager.h"

#include <fstream>
#include <iterator>

#include "data/CsvDataTools.h"

namespace sl {

std::vector<std::string> CSVConvertManager::ReadFileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("the csv file is not exist" + path);
    return {};
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A UTF-8 byte order mark would otherwise become part of the first line.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      // A moved-from string has unspecified content, so it is cleared before reuse.
      line.clear();
      // Takes CRLF as one line end, not two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));  // a final line end adds no empty line
  return lines;
}

std::vector<std::string> CSVConvertManager::Lines(const std::string& path, bool isFilePath) {
  return isFilePath ? ReadFileLines(path) : CsvDataTools::GetDataArrayByPath(path);
}

}  // namespace sl
