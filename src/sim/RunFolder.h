// A folder of its own for a headless run's profile, removed afterwards:
// simulator runs and tools that lay battles out leave nothing behind.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace sl {

class RunFolder {
 public:
  explicit RunFolder(const std::string& prefix = "siegeline-sim-") {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace sl
