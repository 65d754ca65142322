// A temp folder of one benchmark run's own, gone when the run ends: two runs
// at once (a profiler's beside a developer's) would otherwise share a
// profile and a layout file and measure each other's battles.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace sl::bench {

class RunFolder {
 public:
  explicit RunFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A sub-folder, emptied first when `fresh`.
  std::filesystem::path Sub(const std::string& name, bool fresh = false) const {
    auto p = path_ / name;
    if (fresh) std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace sl::bench
