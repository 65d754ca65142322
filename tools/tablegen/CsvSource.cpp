/*
 * Splits a file's bytes at line feeds into numbered lines, appended to the caller's list.
 */
#include "CsvSource.h"

#include <fstream>
#include <iterator>

namespace sl::tablegen {

bool ReadSourceLines(const std::string& path, std::vector<SourceLine>& lines, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Counts dropped lines too: in "a\n\nb", b gets number 3, its place in the file.
    ++number;
    if (!line.empty()) lines.push_back({number, std::move(line)});
    // Without a final line feed, end is the text size, so start passes it and the loop stops.
    start = end + 1;
  }
  return true;
}

}  // namespace sl::tablegen
