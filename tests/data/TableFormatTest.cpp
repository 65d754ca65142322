/*
 * Pins down the big-endian bytes of the binary tables, first for single values written and popped
 * by BytesConverter, then for whole records and tables through ByteSerialize. A record's Fields()
 * tuple sets the order of its bytes, and PrimeKey marks the field that serves as key. A table is a
 * 16-bit row count, then for each row the key followed by the complete record, so the key appears
 * twice. Pops advance one cursor and must come in the order the values were written. Failures show
 * as a failed cursor or an empty result together with a log line, so a LogCapture has to exist
 * before the call it observes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/ByteSerialize.h"
#include "data/BytesConverter.h"
#include "data/SceneConfig.h"
#include "platform/core/Log.h"

namespace sl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Spaces may stand anywhere to group the digits: "0004 41" gives the bytes 00 04 41. Digits are
// taken in pairs, and an odd one at the end is dropped.
Bytes Hex(std::string_view hex) {
  Bytes out;
  std::string digits;
  for (char c : hex)
    if (c != ' ') digits.push_back(c);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

// What the reader logs when it runs past the end. Some tests count exact matches, so it must equal
// the logged text to the character.
constexpr const char* kShort = "字节数组不足";

TEST(TableBytes, EncodersWriteBigEndian) {
  // Strings and arrays start with a 16-bit count. For a string it counts UTF-8 bytes, not
  // characters: "塔A" is 3 + 1 bytes, hence 0004. Negative numbers are two's complement: -300 is
  // 65536 - 300 = 65236, or FED4.
  const std::pair<Bytes, const char*> cases[] = {
      {BytesConverter::GetBytes(1001), "000003E9"},
      {BytesConverter::GetBytes(-2), "FFFFFFFE"},
      {BytesConverter::GetBytes(static_cast<std::int16_t>(-300)), "FED4"},
      {BytesConverter::GetBytes(1.0f), "3F800000"},
      {BytesConverter::GetBytes(-2.5), "C004000000000000"},
      {BytesConverter::GeyBytes(0x0102030405060708LL), "0102030405060708"},
      {BytesConverter::GetBytes(true), "01"},
      {BytesConverter::GetBytes(false), "00"},
      {BytesConverter::GetBytes(""), "0000"},
      {BytesConverter::GetBytes("塔A"), "0004 E5A194 41"},
      {BytesConverter::GetBytes(std::vector<int>{}), "0000"},
      {BytesConverter::GetBytes(std::vector<int>{1, 256}), "0002 00000001 00000100"},
      {BytesConverter::GetBytes(std::vector<std::int16_t>{-1}), "0001 FFFF"},
      {BytesConverter::GetBytes(std::vector<float>{1.0f}), "0001 3F800000"},
      {BytesConverter::GetBytes(std::vector<double>{1.0}), "0001 3FF0000000000000"},
      {BytesConverter::GetBytes(std::vector<std::string>{"a", ""}), "0002 000161 0000"},
      {BytesConverter::GetBytes(std::vector<bool>{true, false}), "0002 01 00"},
      {BytesConverter::GetBytes(std::vector<std::int64_t>{-1}), "0001 FFFFFFFFFFFFFFFF"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, Hex(want)) << want;
}

TEST(TableBytes, PopsReadAKnownByteString) {
  // A bool takes two bytes when read, alone or in an array, and only the second one counts: 0001
  // is true, 0100 is false.
  const Bytes data = Hex(
      "7F"                  // byte 127
      "FED4"                // short -300
      "000003E9"            // int 1001
      "0102030405060708"    // long
      "3F800000"            // float 1.0
      "C004000000000000"    // double -2.5
      "0001 0100"           // bool true (second byte), bool false
      "0004 E5A19441"       // "塔A"
      "0000 FFFF"           // empty string, empty string (negative length)
      "0000 FFFF"           // int[] none, int[] none
      "0002 00000001 FFFFFFFF"  // int[] {1, -1}
      "0002 0001 0000"      // bool[] {true, false}
      "0001 000162"         // string[] {"b"}
      "0003 010203");       // byte[]
  LogCapture log;
  BytesConverter c(data);
  EXPECT_EQ(c.PopByte(), 127);
  EXPECT_EQ(c.PopShort(), -300);
  EXPECT_EQ(c.PopInt(), 1001);
  EXPECT_EQ(c.PopLong(), 0x0102030405060708LL);
  EXPECT_EQ(c.PopFloat(), 1.0f);
  EXPECT_EQ(c.PopDouble(), -2.5);
  EXPECT_TRUE(c.PopBoolean());
  EXPECT_FALSE(c.PopBoolean());
  EXPECT_EQ(c.PopString(), "塔A");
  EXPECT_EQ(c.PopString(), "");
  EXPECT_EQ(c.PopString(), "");
  // For an int array a count of zero or below gives nullopt and not an empty vector, whereas the
  // strings above come back empty.
  EXPECT_EQ(c.PopIntArr(), std::nullopt);
  EXPECT_EQ(c.PopIntArr(), std::nullopt);
  EXPECT_EQ(c.PopIntArr(), (std::vector<int>{1, -1}));
  EXPECT_EQ(c.PopBooleanArr(), (std::vector<bool>{true, false}));
  EXPECT_EQ(c.PopStringArr(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(c.PopByteArr(), (std::vector<std::uint8_t>{1, 2, 3}));
  // The cursor ends exactly at the last byte, so no pop took more or less than its width.
  EXPECT_EQ(c.Position(), static_cast<int>(data.size()));
  EXPECT_FALSE(c.Failed());
  EXPECT_TRUE(log.Entries().empty());
}

TEST(TableBytes, ReadsPastTheEndFailWithTheShortText) {
  struct Case {
    const char* hex;
    // A lambda without captures converts to a plain function pointer, which lets one table hold
    // pops of different return types.
    int (*read)(BytesConverter&);  // returns nothing useful; the failure is what counts
  };
  // In order: no bytes at all, three of an int's four, a string of 5 with 2 present, two ints
  // announced with one present, half a bool, half a float.
  const Case cases[] = {
      {"", [](BytesConverter& c) { return c.PopInt(); }},
      {"000000", [](BytesConverter& c) { return c.PopInt(); }},
      {"0005 4142", [](BytesConverter& c) { return static_cast<int>(c.PopString().size()); }},
      {"0002 00000001", [](BytesConverter& c) { return static_cast<int>(c.PopIntArr().has_value()); }},
      {"00", [](BytesConverter& c) { return static_cast<int>(c.PopBoolean()); }},
      {"3F80", [](BytesConverter& c) { return static_cast<int>(c.PopFloat()); }},
  };
  for (const auto& tc : cases) {
    const Bytes data = Hex(tc.hex);
    // A new capture for each case, so the count of one below is not spoiled by the cases before.
    LogCapture log;
    BytesConverter c(data);
    tc.read(c);
    EXPECT_TRUE(c.Failed()) << tc.hex;
    EXPECT_EQ(log.CountExact(kShort), 1) << tc.hex;
    // Once failed, the cursor stays failed without logging again.
    EXPECT_EQ(c.PopByte(), 0);
    EXPECT_EQ(log.CountExact(kShort), 1) << tc.hex;
  }
  // Reading never changes the buffer.
  const Bytes data = Hex("000003E9");
  BytesConverter c(data);
  c.PopInt();
  EXPECT_EQ(data, Hex("000003E9"));
}

struct AllKinds {
  int i = 0;
  std::int16_t s = 0;
  std::uint8_t b = 0;
  float f = 0;
  double d = 0;
  bool flag = false;
  std::string text;
  std::vector<int> ints;
  std::vector<std::int16_t> shorts;
  std::vector<std::uint8_t> raw;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<std::string> words;
  std::vector<bool> flags;
  // Starts filled, so that reading "none" has to clear it and cannot pass by leaving it alone.
  std::optional<std::vector<int>> maybe{std::vector<int>{4}};
  std::int64_t notBinary = 77;  // no binary form: skipped both ways
  // This order, not that of the declarations, decides the bytes. notBinary stands between f and d
  // on purpose: if it wrote or consumed anything on one side only, d and every field after it
  // would be misread.
  static constexpr auto Fields() {
    return std::tuple{
        PrimeKey("i", &AllKinds::i),       Field("s", &AllKinds::s),           Field("b", &AllKinds::b),
        Field("f", &AllKinds::f),          Field("notBinary", &AllKinds::notBinary), Field("d", &AllKinds::d),
        Field("flag", &AllKinds::flag),    Field("text", &AllKinds::text),     Field("ints", &AllKinds::ints),
        Field("shorts", &AllKinds::shorts), Field("raw", &AllKinds::raw),      Field("floats", &AllKinds::floats),
        Field("doubles", &AllKinds::doubles), Field("words", &AllKinds::words), Field("flags", &AllKinds::flags),
        Field("maybe", &AllKinds::maybe)};
  }
};

TEST(TableRecord, EveryBinaryKindRoundTrips) {
  AllKinds in;
  in.i = -7;
  in.s = -2;
  in.b = 200;
  in.f = 0.1f;
  in.d = 1e-300;
  in.flag = true;
  in.text = "红色城堡";
  in.ints = {1, -1, 1 << 30};
  in.shorts = {-5, 5};
  in.raw = {0, 255};
  in.floats = {2.5f};
  in.doubles = {-0.0, 3.25};
  in.words = {"", "蓝"};
  in.flags = {false, true, true};
  in.maybe.reset();
  in.notBinary = 5;

  // SerializeObject writes the bare record, without the row count and the separate key that a
  // table puts in front.
  auto bytes = ByteSerialize::SerializeObject(in);
  ASSERT_TRUE(bytes);
  BytesConverter c(*bytes);
  AllKinds out = ByteSerialize::DeserializationBytes<AllKinds>(c);
  EXPECT_FALSE(c.Failed());
  EXPECT_EQ(c.Position(), static_cast<int>(bytes->size()));
  EXPECT_EQ(out.i, in.i);
  EXPECT_EQ(out.s, in.s);
  EXPECT_EQ(out.b, in.b);
  EXPECT_EQ(out.f, in.f);
  EXPECT_EQ(out.d, in.d);
  EXPECT_EQ(out.flag, in.flag);
  EXPECT_EQ(out.text, in.text);
  EXPECT_EQ(out.ints, in.ints);
  EXPECT_EQ(out.shorts, in.shorts);
  EXPECT_EQ(out.raw, in.raw);
  EXPECT_EQ(out.floats, in.floats);
  EXPECT_EQ(out.doubles, in.doubles);
  EXPECT_EQ(out.words, in.words);
  EXPECT_EQ(out.flags, in.flags);
  EXPECT_EQ(out.maybe, std::nullopt);  // none is written as count 0 and reads back as none
  EXPECT_EQ(out.notBinary, 77);        // kept its constructed value, consumed nothing

  // The widths the reader expects: bool 2 bytes, byte 1 byte, right after the key int and short.
  EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 7), Hex("FFFFFFF9 FFFE C8"));
}

TEST(TableRecord, EmptyCountsReadAsNoneOrEmpty) {
  // int field, then a plain int[] and a nullable int[], both with count 0.
  struct Lists {
    int id = 0;
    // Both lists start with an element, so the test shows that a count without elements replaces
    // the constructed value.
    std::vector<int> plain{9};
    std::optional<std::vector<int>> nullable{std::vector<int>{9}};
    std::string after;
    static constexpr auto Fields() {
      return std::tuple{PrimeKey("id", &Lists::id), Field("plain", &Lists::plain),
                        Field("nullable", &Lists::nullable), Field("after", &Lists::after)};
    }
  };
  // The id 1, then count 0 for plain, count -1 (FFFF) for nullable, and a string of one byte, 7A.
  // Reading "z" at the end proves that neither list consumed more than its two-byte count.
  const Bytes data = Hex("00000001 0000 FFFF 0001 7A");
  BytesConverter c(data);
  auto row = ByteSerialize::DeserializationBytes<Lists>(c);
  EXPECT_FALSE(c.Failed());
  EXPECT_TRUE(row.plain.empty());
  EXPECT_EQ(row.nullable, std::nullopt);
  EXPECT_EQ(row.after, "z");
}

TEST(TableRecord, WriterRefusesWhatTheSixteenBitPrefixCannotHold) {
  struct Text {
    int id = 0;
    std::string text;
    std::vector<int> ints;
    std::vector<std::string> words;
    static constexpr auto Fields() {
      return std::tuple{PrimeKey("id", &Text::id), Field("text", &Text::text), Field("ints", &Text::ints),
                        Field("words", &Text::words)};
    }
  };
  // 32767 is the largest signed 16-bit number. A larger count would read back as negative, which
  // the reader takes for empty.
  const std::size_t limit = BytesConverter::kMaxPrefixed;
  EXPECT_EQ(limit, 32767u);

  Text fits;
  fits.text.assign(limit, 'x');
  fits.ints.assign(limit, 1);
  auto bytes = ByteSerialize::SerializeObject(fits);
  ASSERT_TRUE(bytes);
  BytesConverter c(*bytes);
  auto back = ByteSerialize::DeserializationBytes<Text>(c);
  EXPECT_EQ(back.text.size(), limit);
  EXPECT_EQ(back.ints.size(), limit);

  // Each record exceeds the limit in one place: ASCII text by one byte, Chinese text of only 10923
  // characters but 3 bytes each, an array by one element, and a string inside a list.
  Text tooLong[4];
  tooLong[0].text.assign(limit + 1, 'x');
  for (int i = 0; i < 10923; ++i) tooLong[1].text += "塔";  // 32769 UTF-8 bytes
  tooLong[2].ints.assign(limit + 1, 0);
  tooLong[3].words = {std::string(limit + 1, 'y')};
  for (const auto& t : tooLong) {
    LogCapture log;
    // A single field that is too long refuses the whole record; no shortened text is written.
    EXPECT_FALSE(ByteSerialize::SerializeObject(t));
    EXPECT_TRUE(log.Contains("too long for the table"));
  }
  LogCapture log;
  // A refused value gives no bytes at all, which differs from an empty one: that still has its
  // count, 0000.
  EXPECT_TRUE(BytesConverter::GetBytes(std::string(limit + 1, 'x')).empty());
  EXPECT_TRUE(BytesConverter::GetBytes(std::vector<double>(limit + 1)).empty());
  // At the limit itself the value is still written: two bytes of count and 32767 doubles of 8
  // bytes, 262138 in all.
  EXPECT_EQ(BytesConverter::GetBytes(std::vector<double>(limit)).size(), 2 + 8 * limit);
}

TEST(TableRead, RowsKeyThenWholeRecordInFileOrder) {
  // In the first row 00000002 is the key and the second 00000002 is the record's own id; the two
  // strings follow, each behind its length.
  const Bytes data = Hex(
      "0003"
      "00000002 00000002 0002 5332 0000"  // key 2: "S2", ""
      "00000001 00000001 0001 41   0001 42"
      "00000002 00000002 0002 5333 0001 43"  // key 2 again: replaces, keeps first place
      "DEADBEEF");                            // trailing bytes are ignored
  auto rows = ByteSerialize::ReadTable<SceneConfig>(data);
  ASSERT_TRUE(rows);
  // Three rows are read but two remain, as key 2 occurs twice. They keep the order of the file and
  // are not sorted, so key 2 stands before key 1.
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(rows->at(0).first, 2);
  EXPECT_EQ(rows->at(0).second.prefabPath, "S3");
  EXPECT_EQ(rows->at(0).second.sceneIcon, "C");
  EXPECT_EQ(rows->at(1).first, 1);
  EXPECT_EQ(rows->at(1).second.sceneIcon, "B");

  // A count of zero or below (FFFF is -1, 8000 is -32768) is a valid empty table and not a
  // failure, even if bytes follow.
  for (const char* empty : {"0000", "FFFF", "8000 00000001"}) {
    auto none = ByteSerialize::ReadTable<SceneConfig>(Hex(empty));
    ASSERT_TRUE(none) << empty;
    EXPECT_TRUE(none->empty()) << empty;
  }
}

TEST(TableRead, ShortFilesAndKeylessRecordsFailWithALogLine) {
  // Respectively: no count, half a count, two rows announced with one present, and a string of 3
  // with one byte left. Rows read before the end are not handed out; the whole result is empty.
  for (const char* hex : {"", "00", "0002 00000001 00000001 0000 0000", "0001 00000001 00000001 0003 41"}) {
    LogCapture log;
    EXPECT_FALSE(ByteSerialize::ReadTable<SceneConfig>(Hex(hex))) << hex;
    EXPECT_TRUE(log.Contains(kShort)) << hex;
  }

  struct NoKey {
    int id = 0;
    static constexpr auto Fields() { return std::tuple{Field("id", &NoKey::id)}; }
  };
  // A float field is not accepted as a key even when marked with PrimeKey, and is reported like a
  // missing one.
  struct FloatKey {
    float id = 0;
    static constexpr auto Fields() { return std::tuple{PrimeKey("id", &FloatKey::id)}; }
  };
  LogCapture log;
  // Zero rows would otherwise make a valid empty table, so this shows that the key is checked
  // regardless of the rows.
  EXPECT_FALSE(ByteSerialize::ReadTable<NoKey>(Hex("0000")));
  EXPECT_FALSE(ByteSerialize::ReadTable<FloatKey>(Hex("0000")));
  EXPECT_FALSE(ByteSerialize::WriteTable(std::vector<NoKey>{}));
  // Two lines for NoKey, one from the reader and one from the writer. The log carries the struct's
  // name, so renaming it here breaks the match.
  EXPECT_EQ(log.CountExact("the prime key is not exist NoKey"), 2);
  EXPECT_EQ(log.CountExact("the prime key is not exist FloatKey"), 1);
}

TEST(TableRead, StringAndByteKeysAndTheWriterAgree) {
  struct Named {
    std::string code;
    int value = 0;
    static constexpr auto Fields() { return std::tuple{PrimeKey("code", &Named::code), Field("value", &Named::value)}; }
  };
  // The key is deliberately not the first field: the writer has to find it through PrimeKey and
  // put a copy in front of the record.
  struct Small {
    int before = 0;
    std::uint8_t slot = 0;
    static constexpr auto Fields() { return std::tuple{Field("before", &Small::before), PrimeKey("slot", &Small::slot)}; }
  };
  auto named = ByteSerialize::WriteTable(std::vector<Named>{{"甲", 1}, {"乙", 2}});
  ASSERT_TRUE(named);
  // Two rows, then the first key as a string: length 3 and the UTF-8 bytes of "甲".
  EXPECT_EQ(Bytes(named->begin(), named->begin() + 7), Hex("0002 0003 E794B2"));
  auto namedRows = ByteSerialize::ReadTable<Named>(*named);
  ASSERT_TRUE(namedRows);
  ASSERT_NE(namedRows->Find("乙"), nullptr);
  EXPECT_EQ(namedRows->Find("乙")->value, 2);

  auto small = ByteSerialize::WriteTable(std::vector<Small>{{5, 9}});
  ASSERT_TRUE(small);
  // One row, the key 09, then the record in field order: before as 00000005 and slot as 09 again.
  EXPECT_EQ(*small, Hex("0001 09 00000005 09"));
  auto smallRows = ByteSerialize::ReadTable<Small>(*small);
  ASSERT_TRUE(smallRows);
  EXPECT_EQ(smallRows->Find(9)->before, 5);
}

}  // namespace
}  // namespace sl
