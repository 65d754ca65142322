// Pinned behaviour: a fixed set of battles (campaign levels along the curve
// and PVP matches, played by the reference bot, by a script and by nobody)
// must leave exactly the traces whose digests traces.txt holds. Any change
// of a battle rule, of the levels or of the simulator shows here; when the
// change is meant, tests/pinned/repin.sh writes the new digests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/BattleSim.h"
#include "sim/SimArgs.h"
#include "platform/crypto/Sha256.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// tests/pinned, beside the fixtures folder (__FILE__ may be relative to the build).
const fs::path kFolder = FixturePath("../pinned").lexically_normal();

struct Pinned {
  std::string name;
  std::string digest;
  std::vector<std::string> args;
};

std::vector<Pinned> ReadPinned() {
  std::vector<Pinned> out;
  std::ifstream in(kFolder / "traces.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Pinned p;
    words >> p.name >> p.digest;
    for (std::string w; words >> w;) p.args.push_back(w);
    out.push_back(std::move(p));
  }
  return out;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
  return s;
}

TEST(PinnedTraces, EveryPinnedBattlePlaysAsPinned) {
  const std::vector<Pinned> pinned = ReadPinned();
  ASSERT_GE(pinned.size(), 10u) << "traces.txt is missing or cut short";
  TempDir dir;
  for (const Pinned& p : pinned) {
    SCOPED_TRACE(p.name);
    std::vector<std::string> args = p.args;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == "--script" || args[i] == "--layout") args[i + 1] = (kFolder / args[i + 1]).string();
    const std::string trace = (dir.Path() / (p.name + ".jsonl")).string();
    args.push_back("--trace");
    args.push_back(trace);

    std::string error;
    auto parsed = ParseSimArgs(args, error);
    ASSERT_TRUE(parsed) << error;
    BattleSim sim(parsed->config);
    ASSERT_TRUE(sim.Load()) << sim.Error();
    auto outcome = sim.Run();
    ASSERT_TRUE(outcome) << sim.Error();

    std::ifstream in(trace, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(crypto::Sha256Hex(bytes.str()), p.digest)
        << "the battle now ends " << outcome->ToJson().dump() << "\n"
        << "see it: siegeline-sim " << Joined(p.args) << " --trace FILE (in tests/pinned)\n"
        << "a change of behaviour that is meant: tests/pinned/repin.sh, and say why in the commit";
  }
}

}  // namespace
}  // namespace sl::test
