/*
 * Holds the settings the host and the game share in one State object, reached through S(). Setters
 * overwrite a field and getters read it back, while the two folder paths are filled in on their
 * first read if nobody set them. The halt reason lives apart from State, so Reset does not touch
 * it; the engine reset hook clears it instead.
 */
#include "platform/app/Application.h"

#include <cstdlib>
#include <filesystem>

#include "BuildSettings.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace sl {

struct Application::State {
  std::string persistentDataPath;
  std::string failedDataPath;  // could not be created (logged once)
  std::string streamingAssetsPath;
  bool runInBackground = false;
  int targetFrameRate = -1;
  bool focused = true;
  int focusLosses = 0;
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  ReachabilityProbe reachabilityProbe = nullptr;
  std::vector<std::string> openedUrls;
  UrlOpener urlOpener = nullptr;
};

// Built on the first call, so code that runs during static initialisation can already use it.
Application::State& Application::S() {
  static State s;
  return s;
}

bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool v) { S().runInBackground = v; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Application::isFocused() { return S().focused; }
void Application::SetFocused(bool focused) {
  // Counts only the change from focused to unfocused: the reports false, false, true, false add 2,
  // not 3.
  if (S().focused && !focused) ++S().focusLosses;
  S().focused = focused;
}
int Application::focusLosses() { return S().focusLosses; }
NetworkReachability Application::internetReachability() {
  // A probe is asked anew on each call and its answer is not stored.
  return S().reachabilityProbe ? S().reachabilityProbe() : S().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
  S().reachability = r;
  S().reachabilityProbe = nullptr;
}
void Application::SetReachabilityProbe(ReachabilityProbe probe) { S().reachabilityProbe = probe; }
const std::vector<std::string>& Application::OpenedUrls() { return S().openedUrls; }
void Application::SetUrlOpener(UrlOpener opener) { S().urlOpener = opener; }

std::string Application::DefaultPersistentDataPath() {
  // A variable that is set but empty counts as unset, otherwise the folder would land directly
  // under the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/siegeline";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/siegeline";
  return (std::filesystem::temp_directory_path() / "siegeline").string();
}

const std::string& Application::persistentDataPath() {
  if (S().persistentDataPath.empty()) S().persistentDataPath = DefaultPersistentDataPath();
  // The error_code overload reports a failure through ec instead of throwing, and a folder that
  // already exists is no error. The path is returned even after a failure, so callers must still
  // expect their writes to fail.
  std::error_code ec;
  std::filesystem::create_directories(S().persistentDataPath, ec);
  // Asked for on every save: a folder that cannot be made is named once.
  if (ec && S().failedDataPath != S().persistentDataPath) {
    // Remembering the path rather than a flag lets a different folder that fails get its own
    // message.
    S().failedDataPath = S().persistentDataPath;
    Log::Error("cannot create the data folder " + S().persistentDataPath + ": " + ec.message());
  }
  return S().persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // A lone "/" survives the trimming above. An empty path makes the next read choose the default
  // again.
  S().persistentDataPath = std::move(path);
}

const std::string& Application::streamingAssetsPath() {
  if (S().streamingAssetsPath.empty()) S().streamingAssetsPath = std::string(SIEGELINE_BUILD_ASSET_DIR) + "/StreamingAssets";
  return S().streamingAssetsPath;
}

void Application::SetStreamingAssetsPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  S().streamingAssetsPath = std::move(path);
}

namespace {
std::string& HaltText() {
  static std::string reason;
  return reason;
}
SL_ON_ENGINE_RESET([] { HaltText().clear(); });
}  // namespace

void Application::Halt(std::string reason) {
  // Halted() tests for a non-empty text, so an empty reason would not stop the run.
  if (reason.empty()) reason = "the run cannot go on";
  if (HaltText().empty()) HaltText() = std::move(reason);
}

const std::string& Application::HaltReason() { return HaltText(); }

const std::string& Application::identifier() {
  static const std::string id = build::kPackageId;
  return id;
}

std::string Application::platform() { return "Linux"; }

void Application::OpenURL(const std::string& url) {
  S().openedUrls.push_back(url);
  if (S().urlOpener) S().urlOpener(url);
}

void Application::Reset() {
  // Copied out before State is replaced, because these three must outlive the reset. Everything
  // else returns to its default, including the probe, the focus-loss count and the recorded URLs.
  UrlOpener opener = S().urlOpener;
  std::string data = S().persistentDataPath, streaming = S().streamingAssetsPath;
  S() = State{};
  S().urlOpener = opener;
  S().persistentDataPath = data;
  S().streamingAssetsPath = streaming;
}

}  // namespace sl
