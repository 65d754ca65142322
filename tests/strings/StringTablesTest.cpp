// The two string tables hold the same keys, every text a template shows is
// keyed, every key the code asks for exists, and the name and troop texts
// of the configuration tables are in both languages (the Chinese ones as
// the tables themselves have them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/serial/Json.h"
#include "platform/text/StringTable.h"
#include "platform/text/TextLayout.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = SIEGELINE_ASSET_DIR;

std::map<std::string, std::string> Table(const std::string& language) {
  std::map<std::string, std::string> out;
  for (auto& [key, text] : StringTable::Entries(language)) out[key] = text;
  return out;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Letters of any script: a text made only of digits, signs and spaces
// ("0", "+ 30", "12+") reads the same in every language.
bool HasLetters(const std::string& utf8) {
  for (char32_t c : DecodeUtf8(utf8))
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0x2E80) return true;
  return false;
}

bool HasChinese(const std::string& utf8) {
  for (char32_t c : DecodeUtf8(utf8))
    if (c >= 0x2E80) return true;
  return false;
}

TEST(StringTables, BothLanguagesHoldTheSameKeysAndNoEmptyText) {
  auto zh = Table("zh"), en = Table("en");
  ASSERT_GT(zh.size(), 100u);
  for (const auto& [key, text] : zh) {
    EXPECT_TRUE(en.count(key)) << "en.json lacks " << key;
    EXPECT_FALSE(text.empty()) << "zh: " << key;
  }
  for (const auto& [key, text] : en) {
    EXPECT_TRUE(zh.count(key)) << "zh.json lacks " << key;
    EXPECT_FALSE(text.empty()) << "en: " << key;
    EXPECT_FALSE(HasChinese(text)) << "en: " << key << " = " << text;
    // A placeholder the Chinese text fills is filled in English too.
    for (const char* p : {"{0}", "{1}"})
      EXPECT_EQ(zh[key].find(p) == std::string::npos, text.find(p) == std::string::npos) << key << " " << p;
  }
}

void CollectTexts(const Json& node, const std::string& path, std::vector<std::pair<std::string, const Json*>>& out) {
  if (node.is_object()) {
    if (node.value("type", "") == "Text") out.emplace_back(path, &node);
    for (const auto& [k, v] : node.items()) CollectTexts(v, path + "/" + (node.contains("name") ? node["name"].get<std::string>() : k), out);
  } else if (node.is_array()) {
    for (const Json& v : node) CollectTexts(v, path, out);
  }
}

TEST(StringTables, EveryTemplateTextIsKeyedAndEveryKeyExists) {
  auto zh = Table("zh");
  int keyed = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Resources")) {
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "Strings") continue;
    auto parsed = ParseJson(ReadFile(entry.path()), entry.path().string());
    ASSERT_TRUE(parsed.value) << parsed.error;
    std::vector<std::pair<std::string, const Json*>> texts;
    CollectTexts(*parsed.value, "", texts);
    std::string file = fs::relative(entry.path(), kAssets).string();
    for (const auto& [path, text] : texts) {
      std::string key = text->value("key", "");
      if (key.empty()) {
        EXPECT_FALSE(HasLetters(text->value("text", ""))) << file << path << ": a text without a key: " << text->dump();
      } else {
        ++keyed;
        EXPECT_TRUE(zh.count(key)) << file << path << ": no text under the key " << key;
        EXPECT_FALSE(text->contains("text")) << file << path << ": a keyed text also carries its own text";
      }
    }
  }
  EXPECT_GT(keyed, 80);
}

// Keys named in the game's code: SetKey("..."), Strings::Get("..."),
// Strings::Format("...") and the screens' key constants; and no Chinese
// literal outside log texts, which players never read.
TEST(StringTables, KeysInTheCodeExistAndNoChineseTextHidesInIt) {
  auto zh = Table("zh");
  const std::regex keyCall(R"re((?:SetKey|Strings::Get|Strings::Format|StringTable::Get)\(\s*"([a-z_.0-9]+)")re");
  // Any literal shaped like a key of one of the tables' groups ("hint.tank"
  // handed on to a SetKey further down) names a key too; preference keys
  // are written in camel case ("account.unionId") and stay apart.
  std::set<std::string> groups;
  for (const auto& [key, text] : zh)
    if (key.rfind("table.", 0) != 0) groups.insert(key.substr(0, key.find('.')));
  const std::regex keyConstant(R"re("([a-z]+)\.([a-z_][a-z_.0-9]*)")re");
  const std::regex literal(R"re("([^"\\]|\\.)*")re");
  // Never shown: a table reader's log text kept in a constant, and the
  // reward name the ad network reports.
  const std::set<std::string> unseen{"\"字节数组不足\"", "\"激励\""};
  int keys = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets.parent_path() / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::istringstream lines(ReadFile(entry.path()));
    std::string line, previous;
    for (int n = 1; std::getline(lines, line); ++n, previous = line) {
      for (std::sregex_iterator it(line.begin(), line.end(), keyCall), end; it != end; ++it) {
        ++keys;
        EXPECT_TRUE(zh.count((*it)[1])) << entry.path() << ":" << n << " names the missing key " << (*it)[1];
      }
      for (std::sregex_iterator it(line.begin(), line.end(), keyConstant), end; it != end; ++it) {
        if (!groups.count((*it)[1])) continue;
        std::string key = (*it)[1].str() + "." + (*it)[2].str();
        ++keys;
        EXPECT_TRUE(zh.count(key)) << entry.path() << ":" << n << " names the missing key " << key;
      }
      std::string code = line.substr(0, line.find("//"));
      bool logText = code.find("Log::") != std::string::npos || previous.find("Log::") != std::string::npos;
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
        if (HasChinese(it->str()) && !logText && !unseen.count(it->str()))
          ADD_FAILURE() << entry.path() << ":" << n << ": a Chinese text belongs in the string tables: " << it->str();
    }
  }
  EXPECT_GE(keys, 15);
}

// Id and the named columns of a configuration table's CSV source.
std::map<int, std::map<std::string, std::string>> CsvRows(const std::string& sheet) {
  std::istringstream lines(ReadFile(kAssets / "tables" / (sheet + ".csv")));
  std::string line;
  std::vector<std::string> header;
  std::map<int, std::map<std::string, std::string>> rows;
  auto split = [](const std::string& l) {
    std::vector<std::string> cells;
    std::stringstream ss(l);
    for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
    return cells;
  };
  std::getline(lines, line);
  header = split(line);
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    auto cells = split(line);
    auto& row = rows[std::stoi(cells.at(0))];
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
  }
  return rows;
}

TEST(StringTables, NamesAndTroopsOfTheTablesReadInBothLanguages) {
  auto zh = Table("zh"), en = Table("en");
  struct Sheet {
    const char* name;
    std::vector<const char*> fields;
  };
  for (const Sheet& s : {Sheet{"random", {"name"}}, Sheet{"matename", {"name"}}, Sheet{"solider", {"name", "info"}},
                         Sheet{"tank", {"name", "info"}}}) {
    auto rows = CsvRows(s.name);
    ASSERT_FALSE(rows.empty()) << s.name;
    for (const auto& [id, row] : rows)
      for (const char* field : s.fields) {
        std::string key = std::string("table.") + s.name + "." + std::to_string(id) + "." + field;
        EXPECT_EQ(zh[key], row.at(field)) << key << ": the Chinese text is the table's own";
        EXPECT_TRUE(en.count(key)) << key;
      }
  }
}

}  // namespace
}  // namespace sl
