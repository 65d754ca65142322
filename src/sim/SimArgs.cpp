/*
 * Reads option and value pairs from left to right into one SimConfig, stopping at the first bad
 * one with a message. ParseNumber judges only the text of a number, and the option's own branch
 * adds the range. Rules that span several options wait until the loop has read every word. File
 * paths and the bot's name are copied unchecked.
 */
#include "sim/SimArgs.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace sl {

namespace {
// True only when the whole text is one number, so "12x" fails even though out may by then hold 12.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  if constexpr (std::is_floating_point_v<T>) {
    // The browser build's libc++ has no floating-point from_chars.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const double v = std::strtod(text.c_str(), &stop);
    if (stop != end || errno == ERANGE) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
  }
}
}  // namespace

const char* SimUsage() {
  return "usage: siegeline-sim (--level N | --pvp K | --layout FILE) [--seed S] [--seconds T]\n"
         "                     [--bot NAME | --script FILE] [--trace FILE] [--data-dir DIR]\n"
         "Runs one battle headless and prints its outcome as JSON on the last line.\n"
         "  --level N       campaign level N (1..120) from the level configuration\n"
         "  --pvp K         a PVP match against K opponents (1..3), layout drawn by the seed\n"
         "  --layout FILE   one layout object; PVP with key LeveleID/1000 when LeveleID >= 1000\n"
         "  --seed S        seed of the game's random generator (default 1)\n"
         "  --seconds T     game-time limit in seconds (default 300)\n"
         "  --bot NAME      a bot plays the blue side (greedy)\n"
         "  --script FILE   timed actions, one JSON object a line: {\"t\": 1.5, \"drag\": [0, 3]},\n"
         "                  {\"t\": 9, \"cut\": [0, 3]}; with neither, the blue side does nothing\n"
         "  --trace FILE    JSON lines: captures, roads, units, arrows, per-second snapshots\n"
         "  --data-dir DIR  the profile's folder (default: a fresh one for the run); the run\n"
         "                  changes that profile as the game would (level, a win's advance)\n"
         "Bad arguments or files exit with code 2.\n";
}

// The first word is already judged as an option, so args must not include the program name. On
// failure the half-filled config is dropped; on success error is left as it was.
std::optional<SimArgs> ParseSimArgs(const std::vector<std::string>& args, std::string& error) {
  SimArgs out;
  int sources = 0;
  auto fail = [&](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returns before the checks below the loop, so help needs no battle source.
    if (a == "--help" || a == "-h") {
      out.help = true;
      return out;
    }
    if (a.rfind("--", 0) != 0) return fail("unexpected argument " + a);
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // Takes the next word whatever it looks like: "--level -3" reaches the range test with -3.
    const std::string& v = args[++i];
    SimConfig& c = out.config;
    if (a == "--level") {
      if (!ParseNumber(v, c.level) || c.level < 1) return fail("--level needs a level number, got " + v);
      c.source = SimConfig::Source::Level;
      ++sources;
    } else if (a == "--pvp") {
      if (!ParseNumber(v, c.pvpKey) || c.pvpKey < 1 || c.pvpKey > 3)
        return fail("--pvp needs 1, 2 or 3 opponents, got " + v);
      c.source = SimConfig::Source::Pvp;
      ++sources;
    } else if (a == "--layout") {
      c.layoutFile = v;
      c.source = SimConfig::Source::Layout;
      ++sources;
    } else if (a == "--seed") {
      if (!ParseNumber(v, c.seed)) return fail("--seed needs a whole number, got " + v);
    } else if (a == "--seconds") {
      // strtod accepts "inf" and "nan", and nan would slip past the <= 0 comparison, so finiteness
      // is tested separately.
      if (!ParseNumber(v, c.seconds) || !std::isfinite(c.seconds) || c.seconds <= 0)
        return fail("--seconds needs a positive number, got " + v);
    } else if (a == "--bot") {
      c.bot = v;
    } else if (a == "--script") {
      c.scriptFile = v;
    } else if (a == "--trace") {
      c.traceFile = v;
    } else if (a == "--data-dir") {
      c.dataDir = v;
    } else {
      return fail("unknown option " + a);
    }
  }
  // Counts uses, not kinds: "--level 3 --level 4" makes 2 and is refused, while a repeated --seed
  // keeps the last value.
  if (sources != 1) return fail("give exactly one of --level, --pvp or --layout");
  if (!out.config.bot.empty() && !out.config.scriptFile.empty()) return fail("give --bot or --script, not both");
  return out;
}

}  // namespace sl
