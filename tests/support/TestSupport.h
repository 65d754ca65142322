// Helpers shared by the test executables.
#pragma once

#include <filesystem>
#include <string>

namespace sl::test {

// A fresh folder under the system temp folder, removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// tests/fixtures/<relative>
std::filesystem::path FixturePath(const std::string& relative);

}  // namespace sl::test
