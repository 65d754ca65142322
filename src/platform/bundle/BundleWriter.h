// Builds a bundle file: resources from memory or from a folder, plus the
// record with the bundle's name and dependencies. Used by the bundle tool
// and by tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace sl {

class BundleManifest;

class BundleWriter {
 public:
  void SetName(std::string name) { name_ = std::move(name); }
  void AddDependency(std::string name) { dependencies_.push_back(std::move(name)); }

  // `entry` is a relative path with "/" separators. False with `error` set for
  // an empty or absolute name, a ".." part, a backslash, a repeated name or the
  // record's own name.
  bool AddEntry(const std::string& entry, std::vector<std::uint8_t> bytes, std::string* error);
  bool AddEntry(const std::string& entry, const std::string& text, std::string* error);
  // Every regular file below `root`, named by its path relative to it, in sorted order.
  bool AddFolder(const std::filesystem::path& root, std::string* error);

  // Writes the archive, replacing `path`. Entries carry a fixed time stamp so
  // the same input gives the same file.
  bool WriteFile(const std::filesystem::path& path, std::string* error) const;

  // A manifest bundle called `name` holding `manifest`.
  static bool WriteManifestBundle(const std::filesystem::path& path, const std::string& name,
                                  const BundleManifest& manifest, std::string* error);

  std::size_t EntryCount() const { return entries_.size(); }

 private:
  std::string name_;
  std::vector<std::string> dependencies_;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries_;
};

}  // namespace sl
