/*
 * Plays batches of layouts by running the simulator as a child process for each battle. Play
 * writes the layouts to files in a directory of this process, lists the battles as jobs and lets
 * worker threads claim them; Run builds the shell command and Summary reads the result from its
 * output. A battle that fails at any point comes back with an empty result, which Playable does
 * not accept.
 */
#include "Playtest.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "LayoutFiles.h"
#include "platform/serial/Json.h"

namespace sl::levelgen {

namespace {

// Makes one shell word: a quote inside closes the string, adds an escaped quote and opens it
// again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The simulator's summary: the last line it prints.
Battle Summary(const std::string& output) {
  Battle b;
  std::size_t end = output.find_last_not_of("\n");
  if (end == std::string::npos) return b;
  std::size_t start = output.rfind('\n', end);
  std::string line = output.substr(start == std::string::npos ? 0 : start + 1, end + 1);
  JsonParseResult parsed = ParseJson(line, "siegeline-sim");
  if (!parsed.value || !parsed.value->is_object()) return b;
  const Json& j = *parsed.value;
  if (j.contains("result") && j["result"].is_string()) b.result = j["result"].get<std::string>();
  if (j.contains("seconds") && j["seconds"].is_number()) b.seconds = j["seconds"].get<double>();
  return b;
}

}  // namespace

// The logarithm makes both directions count alike: 30 s and 120 s against a target of 60 s both
// give 2, and an exact hit gives 1. A time or target that is not positive gets a huge value, so it
// loses to real times.
double Misfit(double seconds, double target) {
  if (seconds <= 0 || target <= 0) return 1e9;
  return std::exp(std::fabs(std::log(seconds / target)));
}

// At least one worker is kept, since with none Play would return without running a battle.
Playtester::Playtester(std::filesystem::path sim, const PlaytestRules& rules, int jobs)
    : sim_(std::move(sim)), rules_(rules), jobs_(std::max(1, jobs)) {
  dir_ = std::filesystem::temp_directory_path() / ("levelgen-playtest-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir_);
}

Playtester::~Playtester() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

Battle Playtester::Run(const std::filesystem::path& layout, bool bot, float seconds) const {
  char limits[96], cap[96];
  std::snprintf(limits, sizeof limits, " --seed %llu --seconds %g", static_cast<unsigned long long>(rules_.seed),
                static_cast<double>(seconds));
  // A stalled battle fills up with units and slows down. The processor-time
  // limit ends it the same way on a busy machine as on an idle one;
  // coreutils' timeout ends one that hangs. A run that printed nothing
  // counts as not played.
  std::snprintf(cap, sizeof cap, "ulimit -t %d; exec timeout -k 2 %g ",
                std::max(1, static_cast<int>(std::ceil(rules_.cpuSeconds))), static_cast<double>(rules_.realSeconds));
  std::string command = cap + Quoted(sim_.string()) + " --layout " + Quoted(layout.string()) + limits +
                        (bot ? " --bot " + Quoted(rules_.bot) : std::string()) + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string output;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  // Any exit status but zero discards the battle, even if a summary was printed before.
  if (::pclose(pipe) != 0) return {};
  return Summary(output);
}

// `idle` needs an entry for each layout. Calls must not overlap, because batch_ changes without a
// lock.
bool Playtester::Play(const std::vector<LevelConfig>& layouts, const std::vector<bool>& idle, std::vector<Verdict>& out,
                      std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sim_, ec)) {
    error = "the simulator " + sim_.string() + " is missing; build siegeline-sim or give --sim";
    return false;
  }
  // Every battle is a job of its own: a layout's bot and idle runs go side by side.
  std::vector<std::filesystem::path> files;
  for (const LevelConfig& layout : layouts) {
    files.push_back(dir_ / ("b" + std::to_string(batch_) + "_" + std::to_string(files.size()) + ".json"));
    if (!WriteText(files.back(), LayoutText(layout), error)) return false;
  }
  ++batch_;
  // Sized before the threads start and not resized while they run, so workers can write to its
  // elements directly.
  out.assign(layouts.size(), Verdict{});
  std::vector<std::pair<std::size_t, bool>> jobs;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    jobs.emplace_back(i, true);
    if (idle[i]) {
      jobs.emplace_back(i, false);
      out[i].idle = Battle{};
    }
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to one worker. A layout's two jobs write different
    // members of its Verdict, so no lock is needed.
    for (std::size_t k; (k = next++) < jobs.size();) {
      auto [i, bot] = jobs[k];
      Battle b = Run(files[i], bot, bot ? rules_.botSeconds : rules_.idleSeconds);
      if (bot) out[i].bot = b;
      else out[i].idle = b;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < jobs_; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  // Only after the joins, as running simulators still read these files.
  for (const auto& f : files) std::filesystem::remove(f, ec);
  return true;
}

}  // namespace sl::levelgen
