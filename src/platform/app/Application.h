// Application settings and folders, as the host sets them up.
#pragma once

#include <string>
#include <vector>

namespace sl {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application {
 public:
  // Folders (no trailing slash). The persistent data folder is
  // $XDG_DATA_HOME/siegeline (or ~/.local/share/siegeline) unless the host
  // was given --data-dir; it is created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);

  static bool runInBackground();
  static void SetRunInBackground(bool v);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Whether the player is looking at the game: false while the window has
  // lost the focus or is hidden (a minimised window, a browser tab in the
  // background). The host reports it; headless runs stay focused.
  static bool isFocused();
  static void SetFocused(bool focused);
  // How many times the focus has been lost since start: a loss and its
  // return may arrive between two frames (a browser tab comes back with
  // both events queued), and the count still tells.
  static int focusLosses();

  static const std::string& identifier();
  // "Linux", in the browser build too: only the bundle folder asks, and it
  // takes the game's Android folder for any platform without one.
  static std::string platform();
  // The host's probe when it has one (the window asks the machine), else
  // the value set last (headless: a local-area network until told).
  static NetworkReachability internetReachability();
  // A fixed answer from now on (the --network option): the probe is dropped.
  static void SetInternetReachability(NetworkReachability r);
  using ReachabilityProbe = NetworkReachability (*)();
  static void SetReachabilityProbe(ReachabilityProbe probe);

  // Hands the URL to the host (the window host opens a browser; the headless
  // host only records it).
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();
  using UrlOpener = void (*)(const std::string&);
  static void SetUrlOpener(UrlOpener opener);

  // A run that cannot go on (a required asset missing or broken): the host
  // stops running the game, shows the reason (the window) or prints it, and
  // exits non-zero. The first reason stays; an engine reset clears it.
  static void Halt(std::string reason);
  static const std::string& HaltReason();
  static bool Halted() { return !HaltReason().empty(); }

  // The default persistent folder from the environment.
  static std::string DefaultPersistentDataPath();
  static void Reset();

 private:
  struct State;
  static State& S();
};

}  // namespace sl
