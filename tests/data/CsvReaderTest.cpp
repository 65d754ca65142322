/*
 * Checks two readers that turn CSV tables into Row records, and a manager base that keeps a loaded
 * table. The fixture points the resource root at a temporary directory; a test writes a table
 * there with Put and hands the returned resource path to the readers, or the full path from
 * FilePath when CSVConvertManager is to read a plain file. The same text often goes through both
 * readers, because they differ in trimming, in handling repeated ids and in what they log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <locale>

#include "data/CSVConvertManager.h"
#include "data/CsvBaseMgr.h"
#include "data/CsvDataTools.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// The defaults "unset" and -1 do not occur in the tables below, so a field that still holds one
// was not written by a reader.
struct Row {
  int id = 0;
  std::string text = "unset";
  float value = -1.0f;
  static constexpr auto Fields() {
    return std::tuple{Field("id", &Row::id), Field("text", &Row::text), Field("value", &Row::value)};
  }
};

// A locale whose decimal separator is a comma, as on many players' phones.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

class CsvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root outlives a single test, so it is kept here and put back in TearDown; otherwise
    // later tests would still look in this directory.
    previousRoot = Resources::Root();
    Resources::SetRoot(dir.Path());
  }
  void TearDown() override { Resources::SetRoot(previousRoot); }
  // Writes Tables/<name>.csv and returns its resource path.
  std::string Put(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir.Path() / "Tables");
    // Binary mode keeps the BOM and \r\n bytes as given. The temporary stream closes at the end of
    // the statement, so the file is complete before a reader opens it.
    std::ofstream(dir.Path() / "Tables" / (name + ".csv"), std::ios::binary) << text;
    return "Tables/" + name;
  }
  std::string FilePath(const std::string& name) const { return (dir.Path() / "Tables" / (name + ".csv")).string(); }

  test::TempDir dir;
  std::filesystem::path previousRoot;
};

TEST_F(CsvTest, CellsFillFieldsByPositionWithPointDecimals) {
  // The locale object owns the facet and deletes it. With a comma as the global separator, 2.5 is
  // read correctly only if parsing ignores the locale.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::string path = Put("rows", "\xEF\xBB\xBFid,text,value\r\n7, abc ,2.5\r\n\r\n 8 ,x,-0.125\r\n");
  auto tools = CsvDataTools::ReadCsvData<Row>(path);
  auto convert = CSVConvertManager::ReadCSVData<Row>(path, false);
  auto fromFile = CSVConvertManager::ReadCSVData<Row>(FilePath("rows"), true);
  // Restored before the first ASSERT, which could leave the test early and keep the comma for
  // later tests.
  std::locale::global(previous);

  // The empty line between the rows is skipped, and the cell " 8 " still gives id 8.
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools.Find(7)->text, "abc");  // trimmed
  EXPECT_EQ(tools.Find(7)->value, 2.5f);
  EXPECT_EQ(tools.Find(8)->value, -0.125f);
  ASSERT_EQ(convert.size(), 2u);
  EXPECT_EQ(convert.Find(7)->text, " abc ");  // as it is
  EXPECT_EQ(convert.Find(8)->text, "x");     // the CRLF line end is not part of the cell
  EXPECT_EQ(convert.Find(7)->value, 2.5f);
  // From a file the empty line is kept and its empty id cell ends the read.
  EXPECT_TRUE(fromFile.empty());
}

TEST_F(CsvTest, ShortLinesAndBadCellsKeepConstructedValues) {
  const std::string path = Put("short", "id,text,value\n1\n2,two\n3,three,abc\n");
  LogCapture log;
  auto tools = CsvDataTools::ReadCsvData<Row>(path);
  ASSERT_EQ(tools.size(), 3u);
  EXPECT_EQ(tools.Find(1)->text, "unset");
  EXPECT_EQ(tools.Find(1)->value, -1.0f);
  EXPECT_EQ(tools.Find(2)->text, "two");
  EXPECT_EQ(tools.Find(2)->value, -1.0f);
  EXPECT_EQ(tools.Find(3)->text, "three");  // the good cells of a line with a bad one still count
  EXPECT_EQ(tools.Find(3)->value, -1.0f);
  // Just the abc cell is logged; the missing cells of rows 1 and 2 leave no message.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message,
            "报错信息: the cell is not a decimal number  --》 \r\n  Row  里的字段 ：value类型  对应不上值 abc路径" + path);

  log.Clear();
  auto convert = CSVConvertManager::ReadCSVData<Row>(path, false);
  EXPECT_EQ(convert.size(), 3u);
  EXPECT_EQ(convert.Find(3)->value, -1.0f);
  EXPECT_EQ(log.CountExact("Row里的字段,行数3对应不上值abc路径为" + path), 1);
}

TEST_F(CsvTest, RepeatedIdsAndBadIds) {
  const std::string path = Put("repeat", "id,text,value\n5,first,1\n6,six,1\n5,second,2\n9,nine,3\n");
  LogCapture log;
  auto tools = CsvDataTools::ReadCsvData<Row>(path);
  EXPECT_EQ(tools.size(), 3u);  // the repeat is skipped, later rows read
  EXPECT_EQ(tools.Find(5)->text, "first");
  EXPECT_NE(tools.Find(9), nullptr);
  EXPECT_EQ(log.CountExact("表 " + path + "第一列数据（ID）重复"), 1);

  auto convert = CSVConvertManager::ReadCSVData<Row>(path, false);
  EXPECT_EQ(convert.size(), 2u);  // stops at the repeat
  EXPECT_EQ(convert.Find(5)->text, "first");
  EXPECT_EQ(convert.Find(9), nullptr);
  EXPECT_EQ(log.CountExact("the id is already exist!!"), 1);

  // One unreadable id discards the whole table, including the good row 1 that stands before it.
  const std::string bad = Put("badid", "id,text\n1,a\nx,b\n");
  EXPECT_TRUE(CsvDataTools::ReadCsvData<Row>(bad).empty());
  EXPECT_TRUE(CSVConvertManager::ReadCSVData<Row>(bad, false).empty());

  for (const char* text : {"id,text,value\n", "id,text,value", ""}) {
    const std::string header = Put("header", text);
    EXPECT_TRUE(CsvDataTools::ReadCsvData<Row>(header).empty()) << text;
    EXPECT_TRUE(CSVConvertManager::ReadCSVData<Row>(header, false).empty()) << text;
    EXPECT_TRUE(CSVConvertManager::ReadCSVData<Row>(FilePath("header"), true).empty()) << text;
  }
  log.Clear();
  EXPECT_TRUE(CsvDataTools::ReadCsvData<Row>("Tables/missing").empty());
  EXPECT_TRUE(log.Contains("the csv file is not existTables/missing"));
}

TEST_F(CsvTest, FileLinesSplitAtEveryLineEnd) {
  // \r\n counts as one line end and a lone \r as another. The empty line is kept, but the final \n
  // adds no extra entry.
  Put("lines", "a\r\nb\nc\rd\n\ne\n");
  EXPECT_EQ(CSVConvertManager::ReadFileLines(FilePath("lines")),
            (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

class RowMgr : public CsvBaseMgr<Row> {
 public:
  explicit RowMgr(std::string path) : path_(std::move(path)) {}

 protected:
  // The base cannot call this override from its own constructor, since path_ is not built yet;
  // loading has to wait for a lookup.
  std::string filePath() const override { return path_; }

 private:
  std::string path_;
};

TEST_F(CsvTest, BaseManagerLoadsOnceOnFirstUse) {
  const std::string path = Put("mgr", "id,text,value\n3,c,1\n1,a,2\n");
  RowMgr mgr(path);
  ASSERT_NE(mgr.GetSingleData(1), nullptr);
  EXPECT_EQ(mgr.GetSingleData(1)->text, "a");
  EXPECT_EQ(mgr.GetSingleData(2), nullptr);
  Put("mgr", "id,text,value\n4,d,1\n");  // loaded already: not read again
  auto all = mgr.GetData();
  ASSERT_EQ(all.size(), 2u);
  // Rows come back in file order, 3 before 1, not sorted by id.
  EXPECT_EQ(all[0].id, 3);
  EXPECT_EQ(all[1].id, 1);
}

}  // namespace
}  // namespace sl
