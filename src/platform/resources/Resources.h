// The resource folder (assets/Resources): files addressed by their path
// without extension ("Prefabs/Road_001" -> Prefabs/Road_001.json). What the
// build makes from the sources (SIEGELINE_BUILD_ASSET_DIR/Resources) belongs
// to that folder and is read before it; any other root set here holds every
// file itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/Json.h"

namespace sl {

class GameObject;
class Transform;

class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  // The folders a path is looked up in, first to last: the build's made
  // files and the tree's folder while the root is the tree's, else the root.
  static const std::vector<std::filesystem::path>& Folders();

  // The file behind `path` with the first of `extensions` that exists.
  static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);
  static bool Exists(std::string_view path);

  // A JSON resource (templates and config assets), parsed once and cached.
  // None when missing (no log) or malformed (error naming file and position,
  // logged once: a broken file is remembered and not read again).
  static std::shared_ptr<const Json> LoadJson(std::string_view path);
  // Why the resource at `path` did not load: empty while nothing went wrong,
  // "missing", or the error logged for the broken file or template.
  static std::string Problem(std::string_view path);
  // The file behind a JSON resource path, for messages.
  static std::string FileOf(std::string_view path);
  // The raw bytes of a media file (path with its extension).
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view pathWithExtension);

  // A new instance of the template, named "<name>(Clone)", as a root or a
  // child of `parent`. None when the template is missing or broken; a broken
  // one logs the file and the offending type or JSON position, once.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  // Builds a template as the scene itself (names kept, no suffix).
  static GameObject* LoadScene(std::string_view path);
  // Instantiates an already parsed template (tests, generated content).
  static GameObject* InstantiateJson(const Json& tree, std::string_view origin, Transform* parent, bool clone);

  static void ClearCache();
};

}  // namespace sl
