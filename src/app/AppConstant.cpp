/*
 * Answers the screen size and the folder strings. The size is read from Screen on first request
 * and kept until an engine reset, so a resize in between goes unseen; the folder strings are
 * rebuilt on each call.
 */
#include "app/AppConstant.h"

#include <optional>

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {
// An empty optional means "not read yet", so even a width of 0 counts as cached.
std::optional<int>& CachedWidth() {
  static std::optional<int> w;
  return w;
}
std::optional<int>& CachedHeight() {
  static std::optional<int> h;
  return h;
}
}  // namespace

SL_ON_ENGINE_RESET([] {
  CachedWidth().reset();
  CachedHeight().reset();
});

int AppConstant::ScreenWidth() {
  if (!CachedWidth()) CachedWidth() = Screen::width();
  return *CachedWidth();
}

int AppConstant::ScreenHeight() {
  if (!CachedHeight()) CachedHeight() = Screen::height();
  return *CachedHeight();
}

std::string AppConstant::StreamingAsset() { return Application::streamingAssetsPath() + "/"; }
std::string AppConstant::PersistentDataPath() { return "file://" + Application::persistentDataPath() + "/"; }
std::string AppConstant::JsonDataPath() { return Application::persistentDataPath() + "/json/"; }

}  // namespace sl
