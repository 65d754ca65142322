/*
 * Gives tests their own places on disk: unique temporary folders, the fixture folder and a data
 * folder for the process. TempDir ties a folder's life to an object. A namespace-scope object
 * redirects XDG_DATA_HOME when the program starts and removes that folder at exit.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <random>
#include <cstdlib>
#include <unistd.h>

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
