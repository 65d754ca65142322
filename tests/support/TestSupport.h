// Helpers shared by the test executables.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

// The game's resources as one folder under `to`, as a --assets folder holds
// them: the tree's files and those the build made for it (the panel
// registry). A copy, for a test that breaks some; or links, leaving out the
// files in `except` (paths under the folder, "Panel/PVPPanel.json"), for a
// test that puts its own in their place and makes it the root.
void CopyGameResources(const std::filesystem::path& to);
void LinkGameResources(const std::filesystem::path& to, const std::vector<std::string>& except = {});

}  // namespace sl::test
