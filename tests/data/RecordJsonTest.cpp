/*
 * Checks the conversion between records and JSON, and the number parsing and type naming around
 * it. Every holds one field of each kind the tests cover, and its Fields() list drives both
 * writing and reading. Filled gives it values unlike its defaults, ExpectSame compares two of them
 * field by field, and the tests go through text in both directions, then through missing keys,
 * wrong types and a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <locale>

#include "platform/serial/Record.h"

namespace sl {
namespace {

struct Inner {
  int id = 0;
  float value = 1.0f;
  static constexpr auto Fields() { return std::tuple{Field("id", &Inner::id), Field("value", &Inner::value)}; }
};

// Several defaults are not zero or empty (7, 0.5, "none", one int, two inners), so a field left
// alone by the reader can be told from one that was reset.
struct Every {
  int count = 7;
  std::int64_t stamp = 0;
  std::int16_t small = 0;
  std::uint8_t tiny = 0;
  bool flag = false;
  float ratio = 0.5f;
  double precise = 0;
  std::string name = "none";
  std::vector<int> ints{1};
  std::vector<float> floats;
  std::vector<std::string> words;
  std::optional<std::vector<int>> maybe;
  Inner inner;
  std::vector<Inner> inners{Inner{1, 1.0f}, Inner{2, 1.0f}};
  // This order is also the order of the keys in the written JSON.
  static constexpr auto Fields() {
    return std::tuple{Field("count", &Every::count),   Field("stamp", &Every::stamp),
                      Field("small", &Every::small),   Field("tiny", &Every::tiny),
                      Field("flag", &Every::flag),     Field("ratio", &Every::ratio),
                      Field("precise", &Every::precise), Field("name", &Every::name),
                      Field("ints", &Every::ints),     Field("floats", &Every::floats),
                      Field("words", &Every::words),   Field("maybe", &Every::maybe),
                      Field("inner", &Every::inner),   Field("inners", &Every::inners)};
  }
};

Every Filled() {
  Every e;
  e.count = -123456;
  // 2 to the power 40 is 1099511627776, too large for 32 bits, so a narrowing step on the way
  // would show.
  e.stamp = 1LL << 40;
  e.small = -300;
  // Above 127, so it would turn negative if it passed through a signed byte.
  e.tiny = 250;
  e.flag = true;
  e.ratio = 0.1f;
  e.precise = 1.0 / 3.0;
  e.name = "攻城 siege";
  e.ints = {3, -4, 5};
  e.floats = {1.5f, -0.25f};
  e.words = {"", "红", "blue"};
  e.maybe = std::vector<int>{9};
  e.inner = {42, 2.5f};
  e.inners = {{1001, 1.0f}, {2003, 0.7f}};
  return e;
}

// Floats are compared exactly, as the written text must bring back the same bits. The size check
// is an ASSERT because the loop indexes both lists; it leaves only this function, not the calling
// test.
void ExpectSame(const Every& a, const Every& b) {
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.stamp, b.stamp);
  EXPECT_EQ(a.small, b.small);
  EXPECT_EQ(a.tiny, b.tiny);
  EXPECT_EQ(a.flag, b.flag);
  EXPECT_EQ(a.ratio, b.ratio);
  EXPECT_EQ(a.precise, b.precise);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.ints, b.ints);
  EXPECT_EQ(a.floats, b.floats);
  EXPECT_EQ(a.words, b.words);
  EXPECT_EQ(a.maybe, b.maybe);
  EXPECT_EQ(a.inner.id, b.inner.id);
  EXPECT_EQ(a.inner.value, b.inner.value);
  ASSERT_EQ(a.inners.size(), b.inners.size());
  for (std::size_t i = 0; i < a.inners.size(); ++i) {
    EXPECT_EQ(a.inners[i].id, b.inners[i].id);
    EXPECT_EQ(a.inners[i].value, b.inners[i].value);
  }
}

TEST(RecordJson, EveryKindRoundTripsThroughText) {
  const Every in = Filled();
  auto parsed = ParseJson(RecordToJson(in).dump(2), "record");
  ASSERT_TRUE(parsed.value);
  Every out;
  // Empties the default pair, so the entries compared later must have come from the JSON.
  out.inners.clear();
  EXPECT_TRUE(RecordFromJson(*parsed.value, out));
  ExpectSame(in, out);
}

TEST(RecordJson, WritesKeysInDeclarationOrderAndShortFloats) {
  Every e = Filled();
  e.maybe.reset();
  const std::string text = RecordToJson(e).dump();
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(text.rfind("{\"count\":-123456,\"stamp\":1099511627776,", 0), 0u) << text;
  // 0.1f widened to double is about 0.100000001, so the short form needs a conversion before
  // writing.
  EXPECT_NE(text.find("\"ratio\":0.1,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"maybe\":null"), std::string::npos) << text;
  EXPECT_NE(text.find("\"inners\":[{\"id\":1001,\"value\":1.0},{\"id\":2003,\"value\":0.7}]"), std::string::npos)
      << text;
  std::vector<std::string> keys;
  const Json j = RecordToJson(e);
  for (auto& [k, v] : j.items()) keys.push_back(k);
  std::vector<std::string> names;
  ForEachField<Every>([&](const auto& f) { names.emplace_back(f.name); });
  EXPECT_EQ(keys, names);
}

TEST(RecordJson, MissingKeysKeepConstructedDefaults) {
  auto parsed = ParseJson(R"({"count": 3, "inner": {"id": 8}, "inners": [{"value": 2.0}]})", "partial");
  ASSERT_TRUE(parsed.value);
  Every out;
  EXPECT_TRUE(RecordFromJson(*parsed.value, out));
  EXPECT_EQ(out.count, 3);
  EXPECT_EQ(out.name, "none");
  EXPECT_EQ(out.ints, std::vector<int>{1});
  EXPECT_EQ(out.ratio, 0.5f);
  EXPECT_EQ(out.inner.id, 8);
  EXPECT_EQ(out.inner.value, 1.0f);  // nested record keeps its default too
  ASSERT_EQ(out.inners.size(), 1u);  // a present list replaces the default list
  EXPECT_EQ(out.inners[0].id, 0);
  EXPECT_EQ(out.inners[0].value, 2.0f);
}

TEST(RecordJson, WrongTypesKeepTheirValueAndReportFailure) {
  // Each text has one bad value. 3000000000 is above the int limit of 2147483647, -1 is below the
  // unsigned range, 1e300 is far above the largest float (about 3.4e38), and 2.5 is refused rather
  // than cut to 2.
  const char* cases[] = {
      R"({"count": "7"})",          R"({"count": 2.5})",      R"({"count": 3000000000})",
      R"({"tiny": -1})",            R"({"flag": 1})",          R"({"name": 5})",
      R"({"ints": [1, "x"]})",      R"({"ratio": 1e300})",     R"({"inners": {"id": 1}})",
  };
  for (const char* text : cases) {
    auto parsed = ParseJson(text, "case");
    ASSERT_TRUE(parsed.value) << text;
    Every out;
    // The text parses as JSON, so the failure comes from the record step; the checks below then
    // show that the default stayed.
    EXPECT_FALSE(RecordFromJson(*parsed.value, out)) << text;
    EXPECT_EQ(out.count, 7) << text;
    EXPECT_EQ(out.tiny, 0) << text;
    EXPECT_FALSE(out.flag) << text;
    EXPECT_EQ(out.name, "none") << text;
    EXPECT_EQ(out.ints, std::vector<int>{1}) << text;
    EXPECT_EQ(out.ratio, 0.5f) << text;
    EXPECT_EQ(out.inners.size(), 2u) << text;
  }
  Every out;
  // A record needs a JSON object, so an array at the top level fails as a whole.
  EXPECT_FALSE(RecordFromJson(Json::array(), out));
}

// A locale whose decimal separator is a comma.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(RecordText, NumbersUseAPointWhateverTheLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  double d = 0;
  EXPECT_TRUE(ParseDecimal(" 2.5 ", d));
  EXPECT_EQ(d, 2.5);
  EXPECT_FALSE(ParseDecimal("2,5", d));
  // 0.7f is really about 0.69999999; the result is the double nearest to the short decimal 0.7,
  // not the widened float.
  EXPECT_EQ(ShortestDouble(0.7f), 0.7);
  EXPECT_EQ(RecordToJson(Inner{1, 0.25f}).dump(), "{\"id\":1,\"value\":0.25}");
  std::locale::global(previous);

  std::int64_t i = 0;
  // Outer spaces, a trailing \r and a plus sign are accepted. The rest must be decimal digits to
  // the end, so "12a" fails instead of giving 12.
  EXPECT_TRUE(ParseInteger(" +12\r", i));
  EXPECT_EQ(i, 12);
  for (const char* bad : {"", " ", "1.0", "12a", "0x10", "- 1"}) EXPECT_FALSE(ParseInteger(bad, i)) << bad;
}

TEST(RecordText, TypeNamesDropTheirNamespace) {
  // Inner sits in an unnamed namespace inside sl, and neither part appears in the name.
  EXPECT_EQ(RecordName<Inner>(), "Inner");
}

}  // namespace
}  // namespace sl
