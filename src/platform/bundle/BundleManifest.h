// The dependency list of a set of asset bundles: for each bundle name, the
// bundles it needs loaded first. Stored as JSON text inside the manifest
// bundle, under the entry "AssetBundleManifest":
//   {"bundles": {"common": [], "ui": ["common"]}}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sl {

class BundleManifest {
 public:
  // nullptr with `error` set (naming `origin`) when the text is not a manifest.
  static std::shared_ptr<BundleManifest> Parse(std::string_view text, std::string_view origin, std::string* error);

  // Adds a bundle with its direct dependencies, or replaces its list.
  void Add(const std::string& name, std::vector<std::string> dependencies);
  bool Contains(const std::string& name) const;

  // Every bundle listed, in manifest order.
  std::vector<std::string> GetAllAssetBundles() const;
  std::vector<std::string> GetDirectDependencies(const std::string& name) const;
  // Direct and indirect dependencies, each once, deepest first; never the bundle itself,
  // and a cycle does not loop.
  std::vector<std::string> GetAllDependencies(const std::string& name) const;
  // The first cycle found, as a chain "a -> b -> a"; empty when there is none.
  std::string FindCycle() const;

  std::string ToJsonText() const;

 private:
  const std::vector<std::string>* Find(const std::string& name) const;
  std::vector<std::pair<std::string, std::vector<std::string>>> bundles_;
};

}  // namespace sl
