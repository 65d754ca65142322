// Replays the save reader's fuzz corpus with the ordinary compiler, so an
// input the fuzzer once broke the reader with stays fixed in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#define SIEGELINE_FUZZ_REPLAY
#include "../../fuzz/save_reader.cpp"

namespace sl {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kCorpus = std::filesystem::path(SIEGELINE_ASSET_DIR) / ".." / "fuzz" / "corpus" / "save_reader";

TEST(SaveFileFuzzCorpus, EveryInputReadsWithoutFault) {
  Log::SetConsoleEcho(false);
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadFile(entry.path());
    EXPECT_EQ(fuzz::SaveReaderOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
        << entry.path();
    ++inputs;
  }
  Log::SetConsoleEcho(true);
  EXPECT_GE(inputs, 10);
}

// The hand-made seeds are what they claim to be, so the fuzzer starts from
// inputs that reach deep into the reader.
TEST(SaveFileFuzzCorpus, SeedsReachTheProfile) {
  auto played = ParseJson(ReadFile(kCorpus / "plain_played.json"), "seed");
  ASSERT_TRUE(played.value);
  UserData profile;
  EXPECT_TRUE(RecordFromJson(*played.value, profile));
  EXPECT_EQ(profile.totalGold, 250);
  EXPECT_TRUE(profile.IsExistSolider(1004));

  // Values at the ends of every range read without a fault and keep what fits.
  auto extremes = ParseJson(ReadFile(kCorpus / "plain_extremes.json"), "seed");
  ASSERT_TRUE(extremes.value);
  UserData edge;
  EXPECT_FALSE(RecordFromJson(*extremes.value, edge));  // 1e999 and 2^64 do not fit
  EXPECT_EQ(edge.levelID, 2147483647);
  EXPECT_EQ(edge.totalGold, -2147483648);
  edge.UpdateLevelID();
  EXPECT_EQ(edge.levelID, 120);
}

}  // namespace
}  // namespace sl
