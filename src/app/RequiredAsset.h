// The assets the game cannot do without: the config assets, the panel and
// battle templates, the atlases and the tables. A missing or broken one is
// reported once, naming its file and what is wrong, and the run ends
// (Application::Halt): the window shows why, a console run exits non-zero.
#pragma once

#include <string>
#include <string_view>

namespace sl {

class RequiredAsset {
 public:
  // `file` is missing or broken: logs "<file>: <what>" unless the loader
  // already logged it, the first time only, and ends the run.
  static void Fail(const std::string& file, const std::string& what, bool alreadyLogged = false);
  // A JSON resource (config asset or template) that did not load, as the
  // resource loader says why: "<file>: the <kind> is missing", or its error.
  static void ResourceFailed(std::string_view path, const std::string& kind);
  // Whether `file` was reported (lookups skip it quietly after that).
  static bool Failed(const std::string& file);
};

}  // namespace sl
