// A folder of its own for a headless run's profile, removed afterwards:
// simulator runs, tools that lay battles out and benchmarks leave nothing
// behind, and two runs at once never share a profile or a layout file.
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
  const std::filesystem::path& path() const { return path_; }
  // A folder inside it, emptied first when `fresh`.
  std::filesystem::path Sub(const std::string& name, bool fresh = false) const {
    auto p = path_ / name;
    if (fresh) std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace sl
