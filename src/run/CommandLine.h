// The options of the siegeline executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<int> frames;  // run this many frames, then exit
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<int> battle;  // lay out and start this campaign level
  std::optional<int> pvp;     // lay out and start a PVP battle with this many opponents
  std::string screenshot;     // window host: write frame N to this PNG
  std::string script;         // run script: taps, waits, drags, cuts, bot, quit (JSON lines)
  std::string uiDump;         // write the UI dump here at the end of the run
  std::string trace;          // write every battle's trace here (siegeline-sim's format)
  std::optional<int> compliance;  // the account service's compliance answer
  std::string login;          // "cancel-once" or "fail-once": the first login's outcome; "prompt": ask on the sheet
  std::string ads;            // "watch", "skip" or "close": every ad fills and is treated so
  std::string network;        // "none", "lan" or "wifi": what reachability reports (default: the host's)
  std::string scene = "Main"; // the scene template to start with (development)
  std::string assets;         // read Resources/ and StreamingAssets/ from here instead of the build's
  bool stats = false;         // print frame-time and draw-call figures at the end
  std::string lang;           // "zh" or "en": the language, kept as the player's choice
  int width = 405;
  int height = 878;
  std::string error;          // set when the arguments could not be read

  static CommandLine Parse(const std::vector<std::string>& args);
  static std::string Usage();
};

}  // namespace sl
