/*
 * Turns the argument list into a CommandLine, with the error text as the only sign of failure.
 * Parse reads the arguments from left to right and stops at the first error, so that message is
 * the one kept. Checks that need a single value or a folder on disk are made as the option is
 * read. Level, opponent and screen size ranges, and the clash between two battle modes, wait until
 * the loop is done, each skipped if an error is already set. A caller must look at the error
 * before using the other fields, since those read before the failure stay filled in.
 */
#include "run/CommandLine.h"

#include <charconv>
#include <filesystem>

#include "app/Common.h"

namespace sl {
namespace {
// Accepts the text only if the number uses all of it: "12" passes, while "12x", " 12", "+12" and
// an empty text fail. A value too large for T fails through the error code instead of wrapping.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string CommandLine::Usage() {
  // The level range and the default sizes are plain text here, so they have to be edited by hand
  // when the values used by the code change.
  return "usage: siegeline [options]\n"
         "  --help              show this text\n"
         "  --headless          run without a window (virtual clock, no sound)\n"
         "  --frames N          run N frames, then exit\n"
         "  --data-dir DIR      keep the profile and preferences in DIR\n"
         "  --seed S            seed the random generator\n"
         "  --battle N          lay out and start campaign level N (1-120)\n"
         "  --pvp K             lay out and start a PVP battle against K opponents (1-3)\n"
         "  --screenshot FILE   write the last frame (of --frames N, or where a script ends) to FILE (PNG) (window host)\n"
         "  --script FILE       play the steps of FILE, one JSON object a line: {\"tap\": \"StartBtn\"},\n"
         "                      {\"wait\": \"GamePanel\", \"timeout\": 60}, {\"drag\": [0, 1]}, {\"cut\": [0, 1]},\n"
         "                      {\"bot\": \"greedy\"|\"none\"}, {\"quit\": true}; \"t\": T and \"after\": S time a step.\n"
         "                      A missing widget or a wait that times out ends the run with exit code 3\n"
         "  --ui-dump FILE      write the open panels and the visible texts (JSON) at the end of the run\n"
         "  --trace FILE        write the trace of every battle of the run to FILE, one after another\n"
         "                      (JSON lines, as siegeline-sim --trace writes them)\n"
         "  --compliance CODE   the account service's age-compliance answer (default 500: may play)\n"
         "  --login cancel-once|fail-once|prompt   the first login is cancelled or fails, or every login waits\n"
         "                      for the player on the sign-in sheet (scripted and headless runs)\n"
         "  --ads watch|skip|close   every ad fills and is watched through after 1 s, skipped or closed\n"
         "                      (default in scripted and headless runs: no ad fills)\n"
         "  --network none|lan|wifi   what the internet reachability reports: none = not reachable, lan or\n"
         "                      wifi = through a local-area network (default: the window asks the machine's\n"
         "                      network interfaces, headless runs report a local-area network)\n"
         "  --stats             print frame-time figures (and the window's draw calls) at the end of the run\n"
         "  --scene PATH        start with another scene template (development, e.g. Dev/DemoUI)\n"
         "  --assets DIR        read the game's assets from DIR/Resources and DIR/StreamingAssets\n"
         "  --width W --height H  screen size in pixels, of the window or the headless screen (default 405 x 878)\n"
         "  --lang zh|en        the language of the game's texts (kept for later runs, as the settings choice)\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  // Takes the next argument as it stands, even one that starts with a dash, which is how
  // "--compliance -5" gets its negative number. The index is passed by reference so that the loop
  // steps over the value.
  auto needValue = [&](std::size_t& i, std::string& out) {
    if (i + 1 >= args.size()) {
      cl.error = args[i] + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  // Testing the error here lets the branches that only store a text ignore the result of
  // needValue: nothing more is read after a failure.
  for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    // Bound before needValue moves the index, so the messages below still name the option and not
    // its value.
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      // Does not end the parsing, so a bad option after it still sets the error.
      cl.help = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--stats") {
      cl.stats = true;
    } else if (a == "--frames" || a == "--battle" || a == "--pvp" || a == "--width" || a == "--height") {
      if (!needValue(i, v)) break;
      int n = 0;
      // Zero passes for all five options here; the checks after the loop then refuse it for all
      // but --frames.
      if (!ParseNumber(v, n) || n < 0) {
        cl.error = a + " needs a whole number, not \"" + v + "\"";
        break;
      }
      if (a == "--frames") cl.frames = n;
      if (a == "--battle") cl.battle = n;
      if (a == "--pvp") cl.pvp = n;
      if (a == "--width") cl.width = n;
      if (a == "--height") cl.height = n;
    } else if (a == "--seed") {
      if (!needValue(i, v)) break;
      std::uint64_t s = 0;
      // The unsigned type takes the full 64-bit range and makes "-1" fail to parse.
      if (!ParseNumber(v, s)) {
        cl.error = "--seed needs a whole number, not \"" + v + "\"";
        break;
      }
      cl.seed = s;
    } else if (a == "--data-dir") {
      needValue(i, cl.dataDir);
    } else if (a == "--screenshot") {
      needValue(i, cl.screenshot);
    } else if (a == "--script") {
      needValue(i, cl.script);
    } else if (a == "--ui-dump") {
      needValue(i, cl.uiDump);
    } else if (a == "--trace") {
      needValue(i, cl.trace);
    } else if (a == "--compliance") {
      if (!needValue(i, v)) break;
      int code = 0;
      if (!ParseNumber(v, code)) {
        cl.error = "--compliance needs a whole number, not \"" + v + "\"";
        break;
      }
      cl.compliance = code;
    } else if (a == "--login") {
      // The word is stored before it is checked, so a refused one stays in the field beside the
      // error.
      if (!needValue(i, cl.login)) break;
      if (cl.login != "cancel-once" && cl.login != "fail-once" && cl.login != "prompt")
        cl.error = "--login takes cancel-once, fail-once or prompt";
    } else if (a == "--ads") {
      if (!needValue(i, cl.ads)) break;
      if (cl.ads != "watch" && cl.ads != "skip" && cl.ads != "close") cl.error = "--ads takes watch, skip or close";
    } else if (a == "--network") {
      if (!needValue(i, cl.network)) break;
      if (cl.network != "none" && cl.network != "lan" && cl.network != "wifi") cl.error = "--network takes none, lan or wifi";
    } else if (a == "--lang") {
      if (!needValue(i, cl.lang)) break;
      if (cl.lang != "zh" && cl.lang != "en") cl.error = "--lang takes zh or en";
    } else if (a == "--scene") {
      needValue(i, cl.scene);
    } else if (a == "--assets") {
      if (!needValue(i, cl.assets)) break;
      std::error_code ec;
      // With the error code overload a missing or unreadable path counts as no directory and does
      // not throw. Only the first folder not found is reported.
      for (const char* folder : {"Resources", "StreamingAssets"})
        if (cl.error.empty() && !std::filesystem::is_directory(std::filesystem::path(cl.assets) / folder, ec))
          cl.error = "--assets " + cl.assets + " has no folder " + folder + " (it holds Resources/ and StreamingAssets/)";
    } else {
      cl.error = "unknown option " + a;
    }
  }
  // Checked after the loop, so with a repeated option only the last value counts: "--battle 0
  // --battle 3" is accepted. The first test asks whether a level was given at all, which keeps 0
  // apart from no level.
  if (cl.error.empty() && cl.battle && (*cl.battle < 1 || *cl.battle > Common::MaxLevel))
    cl.error = "--battle takes a campaign level from 1 to " + std::to_string(Common::MaxLevel) + ", not " +
               std::to_string(*cl.battle);
  if (cl.error.empty() && cl.pvp && (*cl.pvp < 1 || *cl.pvp > 3))
    cl.error = "--pvp takes 1, 2 or 3 opponents, not " + std::to_string(*cl.pvp);
  if (cl.error.empty() && cl.battle && cl.pvp) cl.error = "--battle and --pvp cannot go together";
  // Beyond this no window opens and no texture holds the screen.
  constexpr int kMaxSide = 16384;
  // Covers the sizes kept from the defaults too, and the message gives both sides even when only
  // one is out of range.
  if (cl.error.empty() && (cl.width < 1 || cl.height < 1 || cl.width > kMaxSide || cl.height > kMaxSide))
    cl.error = "--width and --height take 1 to " + std::to_string(kMaxSide) + " pixels, not " +
               std::to_string(cl.width) + " x " + std::to_string(cl.height);
  return cl;
}

}  // namespace sl
