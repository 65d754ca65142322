/*
 * Keeps bundle names with their direct dependencies as a list of pairs, and answers graph
 * questions by walking it depth first. Parse fills the list through Add, and ToJsonText writes the
 * same shape back, so its text can be parsed again. Lookups share the linear search in Find. A
 * dependency may name a bundle that is not listed; both walks treat it as having no dependencies
 * of its own.
 */
#include "platform/bundle/BundleManifest.h"

#include <functional>
#include <map>
#include <set>

#include "platform/serial/Json.h"

namespace sl {

std::shared_ptr<BundleManifest> BundleManifest::Parse(std::string_view text, std::string_view origin,
                                                      std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<BundleManifest> {
    if (error) *error = "bad bundle manifest " + std::string(origin) + ": " + why;
    return nullptr;
  };
  JsonParseResult parsed = ParseJson(text, origin);
  if (!parsed.value) return fail(parsed.error);
  const Json& root = *parsed.value;
  if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_object())
    return fail("no \"bundles\" object");
  auto manifest = std::make_shared<BundleManifest>();
  for (const auto& [name, deps] : root["bundles"].items()) {
    if (!deps.is_array()) return fail("the dependencies of " + name + " are not a list");
    std::vector<std::string> list;
    for (const auto& d : deps) {
      if (!d.is_string()) return fail("a dependency of " + name + " is not a name");
      list.push_back(d.get<std::string>());
    }
    // Add happens only after the whole list has been checked, and a failure returns nullptr, so
    // callers never see a partly filled manifest.
    manifest->Add(name, std::move(list));
  }
  return manifest;
}

void BundleManifest::Add(const std::string& name, std::vector<std::string> dependencies) {
  for (auto& [n, deps] : bundles_) {
    if (n == name) {
      deps = std::move(dependencies);
      return;
    }
  }
  bundles_.emplace_back(name, std::move(dependencies));
}

// The pointer leads into bundles_, so a later Add may leave it dangling.
const std::vector<std::string>* BundleManifest::Find(const std::string& name) const {
  for (const auto& [n, deps] : bundles_)
    if (n == name) return &deps;
  return nullptr;
}

bool BundleManifest::Contains(const std::string& name) const { return Find(name) != nullptr; }

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [n, deps] : bundles_) names.push_back(n);
  return names;
}

// An unlisted name gives an empty list, just like a bundle without dependencies; Contains tells
// the two apart.
std::vector<std::string> BundleManifest::GetDirectDependencies(const std::string& name) const {
  const auto* deps = Find(name);
  return deps ? *deps : std::vector<std::string>{};
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& name) const {
  std::vector<std::string> out;
  // Starting with the bundle itself marked as seen keeps it out of the result when a cycle leads
  // back to it.
  std::set<std::string> seen{name};
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    const auto* deps = Find(n);
    if (!deps) return;
    for (const auto& d : *deps) {
      if (!seen.insert(d).second) continue;
      visit(d);
      // Added after its own dependencies, which gives the load order: if app needs ui and ui needs
      // common, the result for app is common, ui.
      out.push_back(d);
    }
  };
  visit(name);
  return out;
}

std::string BundleManifest::FindCycle() const {
  // Open means the bundle is on the current chain, Closed that all below it was walked without
  // finding a cycle. A bundle shared by two others is therefore not mistaken for a loop.
  enum class Mark { Open, Closed };
  std::map<std::string, Mark> marks;
  std::vector<std::string> chain;
  std::string found;
  std::function<bool(const std::string&)> visit = [&](const std::string& n) {
    auto it = marks.find(n);
    if (it != marks.end() && it->second == Mark::Closed) return false;
    if (it != marks.end()) {
      // n is on the current chain: report the loop from its first visit.
      std::size_t start = 0;
      while (chain[start] != n) ++start;
      // Bundles that merely lead into the loop are left out: with the chain x, a, b and a reached
      // again, start is 1 and the text is "a -> b -> a".
      for (std::size_t i = start; i < chain.size(); ++i) found += chain[i] + " -> ";
      found += n;
      return true;
    }
    marks[n] = Mark::Open;
    chain.push_back(n);
    if (const auto* deps = Find(n))
      for (const auto& d : *deps)
        if (visit(d)) return true;
    chain.pop_back();
    marks[n] = Mark::Closed;
    return false;
  };
  for (const auto& [n, deps] : bundles_)
    if (visit(n)) break;
  return found;
}

std::string BundleManifest::ToJsonText() const {
  Json bundles = Json::object();
  for (const auto& [n, deps] : bundles_) bundles[n] = deps;
  Json root = Json::object();
  root["bundles"] = std::move(bundles);
  return root.dump(2);
}

}  // namespace sl
