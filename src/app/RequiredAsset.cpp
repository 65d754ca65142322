#include "app/RequiredAsset.h"

#include <set>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace sl {

namespace {
std::set<std::string>& Reported() {
  static std::set<std::string> files;
  return files;
}
std::set<std::string>& Logged() {
  static std::set<std::string> texts;
  return texts;
}
SL_ON_ENGINE_RESET([] {
  Reported().clear();
  Logged().clear();
});
}  // namespace

void RequiredAsset::Fail(const std::string& file, const std::string& what, bool alreadyLogged) {
  // A loader's message may start with the file already.
  std::string text = what.rfind(file, 0) == 0 ? what : file + ": " + what;
  Reported().insert(file);
  // The same fault is met again and again (every lookup): it is said once.
  if (!Logged().insert(text).second) return;
  if (!alreadyLogged) Log::Error(text);
  Application::Halt(text);
}

void RequiredAsset::ResourceFailed(std::string_view path, const std::string& kind) {
  std::string file = Resources::FileOf(path);
  std::string problem = Resources::Problem(path);
  if (problem.empty() || problem == "missing")
    Fail(file, "the " + kind + " is missing");
  else
    Fail(file, problem, true);
}

bool RequiredAsset::Failed(const std::string& file) { return Reported().count(file) > 0; }

}  // namespace sl
