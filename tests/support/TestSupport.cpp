#include "support/TestSupport.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace sl::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  path_ = base / ("siegeline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                  std::to_string(rd() % 100000));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path FixturePath(const std::string& relative) {
  return std::filesystem::path(SIEGELINE_TEST_FIXTURE_DIR) / relative;
}

}  // namespace sl::test
