/*
 * Plays a script through a RunSession inside the test process and gathers the exit code, error, UI
 * dump and saved profile into one result. The dump and the profile travel through files: the run
 * writes them, and they are read back once the host is gone. WriteSaveFile can put a profile in
 * place before a run, and the Dump functions pick texts and open panels out of the result.
 */
#include "support/ScriptedRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "run/CommandLine.h"
#include "run/RunSession.h"
#include "data/JsonDataTool.h"
#include "platform/core/AtomicFile.h"
#include "platform/host/headless/HeadlessHost.h"

namespace sl::test {

namespace {
constexpr int kCannotStart = 2;  // siegeline's exit code for a run it cannot make

std::string SaveFilePath(const std::string& dataDir) { return dataDir + "/json/tower.pomvik"; }
}  // namespace

ScriptedRunResult PlayScriptedRun(const std::string& script, const ScriptedRunOptions& options) {
  ScriptedRunResult r;
  // Clears the dump of an earlier run; otherwise a run that writes none would return the old one
  // as its own.
  std::filesystem::remove(options.dumpFile);
  EXPECT_TRUE(AtomicFile::Write(options.scriptFile, script)) << options.scriptFile;
  std::vector<std::string> args = {"--headless", "--data-dir", options.dataDir, "--seed", std::to_string(options.seed),
                                   "--script", options.scriptFile, "--ui-dump", options.dumpFile};
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
  CommandLine cl = CommandLine::Parse(args);
  EXPECT_EQ(cl.error, "");
  std::string error;
  std::unique_ptr<RunSession> run = RunSession::Create(cl, &error);
  // Returns before any file is read, so dump and profile keep their defaults.
  if (!run) {
    r.exitCode = kCannotStart;
    r.error = error;
    return r;
  }
  {
    // The session supplies the host's options, so it is created first and outlives the host, which
    // ends with this block.
    HeadlessHost host(run->HeadlessHostOptions());
    bool ready = run->OnHostReady();
    // When OnHostReady fails no frame runs, but beforeFinish and Finish still do. maxFrames bounds
    // a script that never reports itself done.
    for (int frame = 0; ready && frame < options.maxFrames && !run->ScriptDone(); ++frame) {
      if (!run->BeforeFrame()) break;
      host.RunFrames(1);
      if (options.eachFrame) options.eachFrame();
    }
    // Called while the host is still alive, so the callback can look at the final state of the
    // game.
    if (options.beforeFinish) options.beforeFinish();
    r.exitCode = run->Finish();
    r.error = run->Error();
  }
  if (auto text = AtomicFile::Read(options.dumpFile)) {
    auto parsed = ParseJson(*text, options.dumpFile);
    EXPECT_TRUE(parsed.value) << parsed.error;
    if (parsed.value) r.dump = *parsed.value;
  }
  // The folder comes from the parsed command line, not from options.
  r.profile = ReadSaveFile(cl.dataDir);
  return r;
}

bool WriteSaveFile(const std::string& dataDir, const std::string& json, std::string* why) {
  // Makes the json folder first, as a fresh data folder has none to write into.
  std::filesystem::create_directories(std::filesystem::path(dataDir) / "json");
  return AtomicFile::Write(SaveFilePath(dataDir), JsonDataTool::FileBytes(JsonDataTool::EncodeText(json)), why);
}

// A missing file and one that does not decode both give a default Json, so a caller cannot tell
// them apart.
Json ReadSaveFile(const std::string& dataDir) {
  auto saved = AtomicFile::Read(SaveFilePath(dataDir));
  if (!saved) return Json();
  auto profile = JsonDataTool::DecodeObject(std::string(JsonDataTool::StripBom(*saved)));
  return profile ? *profile : Json();
}

std::vector<std::string> DumpTexts(const Json& dump, const std::string& pathSuffix) {
  std::vector<std::string> out;
  if (!dump.is_object() || !dump.contains("texts")) return out;
  for (const Json& t : dump["texts"]) {
    const std::string path = t["path"].get<std::string>();
    // Compares the end of the path character by character, not by whole names: "Title" matches
    // "Top/Title" and also "Top/SubTitle". The size test keeps the subtraction from wrapping below
    // zero.
    if (path.size() >= pathSuffix.size() &&
        path.compare(path.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0)
      out.push_back(t["text"].get<std::string>());
  }
  return out;
}

std::vector<std::string> DumpOpenPanels(const Json& dump) {
  std::vector<std::string> out;
  // A default dump, as left by a run that wrote none, counts as no open panels instead of an
  // error.
  if (!dump.is_object() || !dump.contains("open")) return out;
  for (const Json& p : dump["open"]) out.push_back(p.get<std::string>());
  return out;
}

bool DumpShowsPanel(const Json& dump, const std::string& panel) {
  const std::vector<std::string> open = DumpOpenPanels(dump);
  // Needs the full panel name, unlike the suffix match of DumpTexts.
  return std::find(open.begin(), open.end(), panel) != open.end();
}

}  // namespace sl::test
