#include "support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <unistd.h>

#include "platform/resources/Resources.h"

namespace sl::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // The counter separates folders within a process, the process id separates processes running
  // together.
  path_ = base / ("siegeline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                  std::to_string(rd() % 100000));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path FixturePath(const std::string& relative) {
  return std::filesystem::path(SIEGELINE_TEST_FIXTURE_DIR) / relative;
}

namespace {

// Every file the game's resource folders hold, by its path under them; a
// file of an earlier folder hides one of the same path in a later one.
void ForEachGameResource(
    const std::function<void(const std::filesystem::path& file, const std::filesystem::path& relative)>& fn) {
  namespace fs = std::filesystem;
  std::set<fs::path> seen;
  for (const fs::path& folder : Resources::Folders())
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) {
        fs::path relative = fs::relative(entry.path(), folder);
        if (seen.insert(relative).second) fn(entry.path(), relative);
      }
}

}  // namespace

void CopyGameResources(const std::filesystem::path& to) {
  ForEachGameResource([&](const std::filesystem::path& file, const std::filesystem::path& relative) {
    std::filesystem::create_directories((to / relative).parent_path());
    std::filesystem::copy_file(file, to / relative);
  });
}

void LinkGameResources(const std::filesystem::path& to, const std::vector<std::string>& except) {
  ForEachGameResource([&](const std::filesystem::path& file, const std::filesystem::path& relative) {
    if (std::find(except.begin(), except.end(), relative.generic_string()) != except.end()) return;
    std::filesystem::create_directories((to / relative).parent_path());
    std::filesystem::create_symlink(file, to / relative);
  });
}

}  // namespace sl::test

namespace {
// Tests never touch the player's real data folder: the default persistent
// folder of a test process lives under the temp folder.
struct IsolateDataFolder {
  IsolateDataFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("siegeline-test-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  }
  ~IsolateDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("siegeline-test-data-" + std::to_string(::getpid())),
                                ec);
  }
};
// Built during static initialisation, so the variable is set before main runs the tests.
const IsolateDataFolder isolate;
}  // namespace
