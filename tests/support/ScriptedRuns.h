// Whole runs of the game as `siegeline --headless --script` makes them,
// frame by frame on a headless host, and readers for what such a run leaves:
// the UI dump and the save file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/serial/Json.h"

namespace sl::test {

struct ScriptedRunOptions {
  std::string dataDir;
  std::string scriptFile;  // the script is written here first
  std::string dumpFile;    // --ui-dump; an old dump there is removed first
  std::uint64_t seed = 3;
  std::vector<std::string> extraArgs;  // after the others, so they may override them
  int maxFrames = 100000;
  std::function<void()> eachFrame;     // after every frame
  std::function<void()> beforeFinish;  // after the last frame, while the game still runs
};

struct ScriptedRunResult {
  int exitCode = -1;  // 2 when the command line's run cannot be made, as siegeline exits
  std::string error;
  Json dump;     // the UI dump, when the run wrote one
  Json profile;  // the decoded save file of the run's data folder, when there is one
};

ScriptedRunResult PlayScriptedRun(const std::string& script, const ScriptedRunOptions& options);

// A save file in `dataDir` as `savetool encode` writes it.
bool WriteSaveFile(const std::string& dataDir, const std::string& json, std::string* why);
// The decoded save file in `dataDir`; null when there is none or it does not decode.
Json ReadSaveFile(const std::string& dataDir);

// The dumped texts whose path ends with `pathSuffix` ("" for all), in hierarchy order.
std::vector<std::string> DumpTexts(const Json& dump, const std::string& pathSuffix = "");
// The panels the dump lists as open, in opening order.
std::vector<std::string> DumpOpenPanels(const Json& dump);
bool DumpShowsPanel(const Json& dump, const std::string& panel);

}  // namespace sl::test
