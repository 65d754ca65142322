// An asset bundle: a zip archive of resources addressed by their relative
// paths ("Prefabs/Tower_001.json"), with a small JSON record "bundle.json"
// naming the bundle and the bundles it depends on. A manifest bundle carries
// the whole set's dependency list under the entry "AssetBundleManifest".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundle/BundleManifest.h"

namespace sl {

class Bundle {
 public:
  static constexpr const char* kRecordEntry = "bundle.json";
  static constexpr const char* kManifestEntry = "AssetBundleManifest";

  // nullptr with `error` set when the data is not a bundle; `origin` names it in errors.
  static std::shared_ptr<Bundle> Open(std::vector<std::uint8_t> bytes, const std::string& origin,
                                      std::string* error);
  static std::shared_ptr<Bundle> OpenFile(const std::string& path, std::string* error);

  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  // From the record; a bundle without one is named after `origin`'s file name and depends on nothing.
  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Dependencies() const { return dependencies_; }
  const std::string& Origin() const { return origin_; }

  // Resource entries in archive order, without the record and folder entries.
  const std::vector<std::string>& EntryNames() const { return entries_; }
  bool Contains(const std::string& entry) const;
  std::optional<std::vector<std::uint8_t>> Read(const std::string& entry, std::string* error = nullptr) const;
  std::optional<std::string> ReadText(const std::string& entry, std::string* error = nullptr) const;

  // The dependency list stored in a manifest bundle; nullptr with `error` set otherwise.
  std::shared_ptr<BundleManifest> LoadManifest(std::string* error = nullptr) const;

  // Drops the archive data; what was read from it stays valid, later reads fail.
  void Unload();
  bool IsLoaded() const { return archive_ != nullptr; }

 private:
  struct Archive;
  Bundle() = default;
  std::string origin_;
  std::string name_;
  std::vector<std::string> dependencies_;
  std::vector<std::string> entries_;
  std::unique_ptr<Archive> archive_;
};

}  // namespace sl
