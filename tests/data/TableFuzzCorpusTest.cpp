// Replays the table reader's fuzz corpus with the ordinary compiler, so a
// crash the fuzzer once found stays fixed in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#define SIEGELINE_FUZZ_REPLAY
#include "../../fuzz/table_reader.cpp"

namespace sl {
namespace {

// Feeds each regular file in the corpus directory to the fuzz entry point and expects 0 back, then
// decodes two named seeds and checks the rows they yield. Both tests take their bytes from
// ReadFile, which opens in binary so nothing is translated, and which returns an empty vector when
// the file cannot be opened.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kCorpus = std::filesystem::path(SIEGELINE_ASSET_DIR) / ".." / "fuzz" / "corpus" / "table_reader";

TEST(TableFuzzCorpus, EveryInputReadsWithoutFault) {
  Log::SetConsoleEcho(false);
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    if (!entry.is_regular_file()) continue;
    const auto bytes = ReadFile(entry.path());
    EXPECT_EQ(fuzz::TableReaderOneInput(bytes.data(), bytes.size()), 0) << entry.path();
    ++inputs;
  }
  Log::SetConsoleEcho(true);
  // Without a floor, an empty corpus directory would pass with nothing replayed.
  EXPECT_GE(inputs, 10);
}

TEST(TableFuzzCorpus, HandMadeSeedsReadAsIntended) {
  const auto every = ReadFile(kCorpus / "plain_every_kind");
  auto rows = ByteSerialize::ReadTable<fuzz::EveryKindRow>(every);
  // Stops the test here, because the next lines dereference rows.
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  const auto& row = rows->at(0).second;
  EXPECT_EQ(row.text, "文本");
  EXPECT_EQ(row.flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(row.doubles, std::nullopt);

  auto names = ByteSerialize::ReadTable<RandomName>(ReadFile(kCorpus / "plain_names"));
  ASSERT_TRUE(names);
  EXPECT_EQ(names->size(), 2u);
}

}  // namespace
}  // namespace sl
