// The browser build ships the font cut down to the glyphs of the game's own
// texts (cmake/FontSubset.cmake): every text players can meet must find its
// glyphs there, and each glyph must measure as in the whole font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/Strings.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/serial/Json.h"
#include "platform/text/Font.h"
#include "platform/text/StringTable.h"
#include "platform/text/TextLayout.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Font> Subset() {
  static std::shared_ptr<Font> font = Font::Load(SIEGELINE_FONT_SUBSET);
  return font;
}

// The code points of `text` the subset lacks, each with the first place it
// was met ("file: text").
class Coverage {
 public:
  void Check(const std::string& text, const std::string& where) {
    for (char32_t cp : DecodeUtf8(text)) {
      if (cp < 0x20 || Subset()->HasGlyph(cp)) continue;
      missing_.emplace(cp, where + ": " + text);
    }
  }
  std::string Report() const {
    std::ostringstream out;
    for (const auto& [cp, where] : missing_) out << "U+" << std::hex << static_cast<std::uint32_t>(cp) << " in " << where << "\n";
    return out.str();
  }
  bool empty() const { return missing_.empty(); }

 private:
  std::map<char32_t, std::string> missing_;
};

void CheckStrings(const Json& j, const std::string& file, Coverage& c) {
  if (j.is_string()) c.Check(j.get<std::string>(), file);
  if (j.is_array() || j.is_object())
    for (const auto& v : j) CheckStrings(v, file, c);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontSubset, EveryTextOfTheTemplatesAndTablesHasItsGlyphs) {
  ASSERT_TRUE(Subset()) << SIEGELINE_FONT_SUBSET;
  Coverage c;
  const fs::path assets = fs::path(SIEGELINE_SOURCE_DIR) / "assets";
  for (const auto& e : fs::recursive_directory_iterator(assets / "Resources"))
    if (e.path().extension() == ".json")
      if (auto parsed = ParseJson(ReadAll(e.path()), e.path().string()); parsed.value)
        CheckStrings(*parsed.value, e.path().string(), c);
  for (const auto& e : fs::directory_iterator(assets / "tables"))
    if (e.path().extension() == ".csv") {
      std::istringstream lines(ReadAll(e.path()));
      for (std::string line; std::getline(lines, line);) c.Check(line, e.path().string());
    }
  EXPECT_TRUE(c.empty()) << c.Report();
}

// What the screens put together at run time (names, levels, counters), in
// every language.
TEST(FontSubset, EveryTextOnTheLoadingAndHomeScreensHasItsGlyphs) {
  ASSERT_TRUE(Subset());
  Coverage c;
  for (const std::string& language : StringTable::Languages()) {
    test::TempDir tmp;
    HeadlessHost host({.dataDir = tmp.Str(), .seed = 3});
    ASSERT_TRUE(Strings::ChooseLanguage(language));
    host.RunFrames(2);
    c.Check(UiQuery::DumpUi(), "the loading screen (" + language + ")");
    ASSERT_TRUE(test::ReachHome(host));
    c.Check(UiQuery::DumpUi(), "the home screen (" + language + ")");
  }
  EXPECT_TRUE(c.empty()) << c.Report();
}

TEST(FontSubset, GlyphsMeasureAsInTheWholeFontAndOthersAreLeftOut) {
  auto whole = Font::Load(Font::kDebianPath);
  ASSERT_TRUE(Subset());
  ASSERT_TRUE(whole);
  EXPECT_FLOAT_EQ(Subset()->Ascent(30), whole->Ascent(30));
  EXPECT_FLOAT_EQ(Subset()->Descent(30), whole->Descent(30));
  for (char32_t cp : DecodeUtf8("Level 12 第关开始胜利Wg")) {
    EXPECT_FLOAT_EQ(Subset()->Advance(cp, 30), whole->Advance(cp, 30)) << static_cast<std::uint32_t>(cp);
    EXPECT_TRUE(Subset()->HasGlyph(cp));
  }
  EXPECT_FLOAT_EQ(Subset()->Kerning('A', 'V', 30), whole->Kerning('A', 'V', 30));
  // A character no text uses: the point of the subset.
  EXPECT_TRUE(whole->HasGlyph(U'龘'));
  EXPECT_FALSE(Subset()->HasGlyph(U'龘'));
  EXPECT_LT(fs::file_size(SIEGELINE_FONT_SUBSET), 1u << 20);
}

}  // namespace
}  // namespace sl
