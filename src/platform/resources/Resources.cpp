/*
 * Finds resource files, parses and caches their JSON, and builds scene objects from the trees.
 * Instantiate and LoadScene get a tree from LoadJson and pass it to a Builder, which creates the
 * objects and components, then reads the component fields, then wakes the instance. Folders,
 * parsed trees and known failures live in one ResourceState, keyed by the relative path, so
 * changing the root has to empty both maps. A failure while creating objects gives null; an
 * exception from a component's fields is only logged.
 */
#include "platform/resources/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {
namespace {

std::filesystem::path TreeFolder() { return std::filesystem::path(SIEGELINE_ASSET_DIR) / "Resources"; }
// Files the build writes from the sources (so no one keeps them by hand)
// complete the tree's folder. The browser build packs both in one place.
std::filesystem::path BuiltFolder() { return std::filesystem::path(SIEGELINE_BUILD_ASSET_DIR) / "Resources"; }

std::vector<std::filesystem::path> FoldersOf(const std::filesystem::path& root) {
  // The built folder comes first, so its file wins when both hold the same name. Any other root
  // stands alone, as does the tree folder when both are one place, which would otherwise be
  // searched twice.
  if (root == TreeFolder() && BuiltFolder() != root) return {BuiltFolder(), root};
  return {root};
}

struct CachedJson {
  // Shared, so a caller still holding a tree keeps it after the cache is cleared.
  std::shared_ptr<const Json> json;
  std::string file;
};

struct ResourceState {
  // Declared before `folders`, whose initializer reads it; members are initialized in this order.
  std::filesystem::path root = TreeFolder();
  std::vector<std::filesystem::path> folders = FoldersOf(root);
  std::map<std::string, CachedJson, std::less<>> jsonCache;
  // Paths that failed, with why: asked again, they fail quietly.
  std::map<std::string, std::string, std::less<>> problems;
};

ResourceState& State() {
  static ResourceState s;
  return s;
}

bool SafeRelative(std::string_view path) {
  // Resource paths come from our own data, but never let one leave the folder.
  std::filesystem::path p(path);
  if (p.is_absolute()) return false;
  // Whole parts are compared: "a/../b" is refused although it would stay inside, while a name like
  // "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return !path.empty();
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  // Opened at the end so that tellg gives the size, and in binary so that the size matches the
  // bytes read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One read of the known size: the browser build's C++ library copies a
  // stream buffer a character at a time (some 70 ns a byte, 6 ms for the
  // music alone). A size that cannot be told, or a file that shrank, falls
  // back to that copy.
  const std::streamoff size = in.tellg();
  if (size >= 0) {
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (in.read(text.data(), size)) return text;
    // A short read leaves the stream in a failed state, in which seekg would do nothing; clear it
    // first, then start over.
    in.clear();
    in.seekg(0);
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Builds scene objects from a template tree. Components are created first
// for the whole tree, their fields read next (so references to any object
// of the instance resolve), and Awake runs last, parents before children.
class Builder {
 public:
  Builder(std::string file) : file_(std::move(file)) {}

  // Creates the object for `node` and everything below it. `pointer` is the node's place in the
  // file, for messages. Null means Fail has already logged the reason, and each level above
  // returns null in turn; nothing has been woken by then.
  GameObject* Build(const Json& node, const std::string& pointer, Transform* parent) {
    if (!node.is_object()) return Fail(pointer, "a template node must be an object");
    GameObject* go = nullptr;
    if (node.contains("prefab")) {
      if (!node["prefab"].is_string()) return Fail(pointer + "/prefab", "expected a resource path");
      std::string path = node["prefab"].get<std::string>();
      auto nested = Resources::LoadJson(path);
      if (!nested) return Fail(pointer + "/prefab", "no template \"" + path + "\"");
      // A nested template gets a builder of its own, so its messages name its own file and its
      // references resolve against its own root.
      Builder inner(path);
      go = inner.Build(*nested, "", parent);
      if (go && !root_) root_ = go;
      if (!go) return Fail(pointer + "/prefab", "template \"" + path + "\" failed to load");
      // The nested fields wait with the outer ones, ahead of those of components this node adds,
      // and are read once the whole tree exists.
      for (auto& p : inner.pendingFields_) pendingFields_.push_back(std::move(p));
      for (auto& a : inner.built_) built_.push_back(a);
      // Applied on top of what the nested template set: its position, tag or layer stays unless
      // this node gives another.
      if (!ApplyObjectFields(*go, node, pointer)) return nullptr;
    } else {
      // Any value but null or false asks for a rectangle transform, so "rect": true gives one with
      // its default layout.
      bool rect = node.contains("rect") && !node["rect"].is_null() && node["rect"] != false;
      std::string name = node.value("name", std::string("GameObject"));
      go = GameObject::Create(name, rect);
      // Listed before anything else can fail, so Abort finds it.
      built_.push_back(go);
      if (!root_) root_ = go;
      if (parent) go->transform()->SetParent(parent, false);
      if (!ApplyObjectFields(*go, node, pointer)) return nullptr;
    }
    if (node.contains("components")) {
      const Json& comps = node["components"];
      if (!comps.is_array()) return Fail(pointer + "/components", "expected a list");
      for (std::size_t i = 0; i < comps.size(); ++i) {
        std::string cp = pointer + "/components/" + std::to_string(i);
        const Json& cj = comps[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          return Fail(cp, "a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        // Asked before Create so that the error carries the file and the place in it.
        if (!ComponentRegistry::Has(type)) return Fail(cp, "unknown component type \"" + type + "\"");
        // Not awake yet: Awake has to find the fields filled in, and they are read only in Finish.
        Component* c = ComponentRegistry::Create(*go, type, false);
        pendingFields_.push_back({c, &cj, cp, file_, Handle<GameObject>(root_)});
      }
    }
    if (node.contains("children")) {
      const Json& kids = node["children"];
      if (!kids.is_array()) return Fail(pointer + "/children", "expected a list");
      for (std::size_t i = 0; i < kids.size(); ++i)
        if (!Build(kids[i], pointer + "/children/" + std::to_string(i), go->transform())) return nullptr;
    }
    return go;
  }

  // Reads every component's fields, then wakes the instance.
  void Finish(GameObject* root) {
    for (auto& p : pendingFields_) {
      if (!p.component->IsAlive()) continue;
      if (auto* b = dynamic_cast<Behaviour*>(p.component)) {
        bool enabled = true;
        if (p.node->contains("enabled") && (*p.node)["enabled"].is_boolean())
          enabled = (*p.node)["enabled"].get<bool>();
        // Set before Awake, so no enable callback is sent for a disabled one.
        if (!enabled) b->SetEnabled(false);
      }
      // The fallback is the root of the whole instance, for when the handle no longer leads to an
      // object.
      GameObject* instanceRoot = p.root ? p.root.Get() : root;
      TemplateFields fields(*p.node, p.file, p.pointer, instanceRoot);
      // One component's bad fields do not stop the others. It keeps what it had read before the
      // exception, and the instance still wakes and is returned.
      try {
        p.component->Deserialize(fields);
      } catch (const std::exception& e) {
        Log::Error(p.file + ": " + p.pointer + ": " + e.what());
      }
    }
    Wake(root);
  }

  void Abort() {
    // Parents are listed before their children, so going backwards destroys the children first and
    // does not come to one that went with its parent.
    for (auto it = built_.rbegin(); it != built_.rend(); ++it) Scene::DestroyImmediate(*it);
  }

 private:
  // A component waiting for its fields, with the instance its references
  // resolve against (a nested template resolves within itself).
  struct PendingFields {
    Component* component;
    // Borrowed from the parsed tree, which must live until Finish is done. The caller holds the
    // outer tree; a nested one is held by the JSON cache.
    const Json* node;
    std::string pointer;
    std::string file;
    Handle<GameObject> root;
  };

  GameObject* Fail(const std::string& pointer, const std::string& message) {
    // Only the latest message is kept. When a nested template fails, its own builder logs the
    // cause and this one records that the nested template failed to load.
    error_ = file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
    Log::Error(error_);
    return nullptr;
  }

 public:
  const std::string& Error() const { return error_; }

 private:

  bool ApplyObjectFields(GameObject& go, const Json& node, const std::string& pointer) {
    // A plain object got its name when it was created; only a nested instance is renamed here.
    if (node.contains("prefab") && node.contains("name") && node["name"].is_string())
      go.SetName(node["name"].get<std::string>());
    if (node.contains("tag")) {
      // The comma form calls Fail for its message and then returns false, as Fail itself returns
      // an object pointer.
      if (!node["tag"].is_string()) return Fail(pointer + "/tag", "expected a string"), false;
      go.SetTag(node["tag"].get<std::string>());
    }
    if (node.contains("layer")) {
      if (!node["layer"].is_number_integer()) return Fail(pointer + "/layer", "expected an integer"), false;
      go.SetLayer(node["layer"].get<int>());
    }
    Transform* t = go.transform();
    Vector3 v;
    if (node.contains("position")) {
      if (!ReadVector3(node["position"], v)) return Fail(pointer + "/position", "expected [x, y, z]"), false;
      t->SetLocalPosition(v);
    }
    if (node.contains("rotation")) {
      if (!ReadVector3(node["rotation"], v)) return Fail(pointer + "/rotation", "expected [x, y, z] degrees"), false;
      t->SetLocalEulerAngles(v);
    }
    if (node.contains("scale")) {
      if (!ReadVector3(node["scale"], v)) return Fail(pointer + "/scale", "expected [x, y, z]"), false;
      t->SetLocalScale(v);
    }
    if (node.contains("rect") && node["rect"].is_object()) {
      auto* rt = go.rectTransform();
      // Reached when a node gives a layout to a nested template whose root has no rectangle; a
      // plain node with a "rect" object was created with one.
      if (!rt) return Fail(pointer + "/rect", "the object has no rectangle transform"), false;
      const Json& r = node["rect"];
      auto read2 = [&](const char* key, Vector2& out) {
        // An absent key counts as read and leaves the value alone. The chain below stops at the
        // first malformed one, whose error is already reported.
        if (!r.contains(key)) return true;
        if (!ReadVector2(r[key], out)) return Fail(pointer + "/rect/" + key, "expected [x, y]"), false;
        return true;
      };
      if (!read2("anchorMin", rt->anchorMin) || !read2("anchorMax", rt->anchorMax) || !read2("pivot", rt->pivot) ||
          !read2("anchoredPosition", rt->anchoredPosition) || !read2("sizeDelta", rt->sizeDelta))
        return false;
      // Comes after the single keys, so whatever Stretch sets replaces them, and ApplyLayout then
      // works from the final values.
      if (r.value("stretch", false)) rt->Stretch();
      rt->ApplyLayout();
    }
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) return Fail(pointer + "/active", "expected true or false"), false;
      go.SetActiveSelfSilently(node["active"].get<bool>());
    }
    return true;
  }

  // Awake for every component of the tree, then OnEnable, skipping
  // inactive branches (they wake when first activated).
  void Wake(GameObject* go) {
    if (go->IsAlive()) go->WakeHierarchy();
  }

  std::string file_;
  std::string error_;
  GameObject* root_ = nullptr;
  std::vector<PendingFields> pendingFields_;
  std::vector<GameObject*> built_;
};

}  // namespace

// Failed paths get another try after an engine reset; trees already parsed are kept and not read
// again.
SL_ON_ENGINE_RESET([] { State().problems.clear(); });

void Resources::SetRoot(std::filesystem::path root) {
  // Must come before the next line, which moves `root` away.
  State().folders = FoldersOf(root);
  State().root = std::move(root);
  State().jsonCache.clear();
  State().problems.clear();
}

const std::filesystem::path& Resources::Root() { return State().root; }

const std::vector<std::filesystem::path>& Resources::Folders() { return State().folders; }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
  if (!SafeRelative(path)) return std::nullopt;
  // The folder counts before the extension: each extension is tried in the first folder before the
  // second is looked at.
  for (const auto& folder : State().folders)
    for (auto ext : extensions) {
      std::filesystem::path p = folder / (std::string(path) + std::string(ext));
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) { return Locate(path, {".json"}).has_value(); }

std::shared_ptr<const Json> Resources::LoadJson(std::string_view path) {
  auto& cache = State().jsonCache;
  // Looked up before the problems, because Instantiate also records trees that parsed but could
  // not be built, and those are still returned from here.
  if (auto it = cache.find(path); it != cache.end()) return it->second.json;
  auto& problems = State().problems;
  if (problems.count(path)) return nullptr;
  auto file = Locate(path, {".json"});
  if (!file) {
    // Not logged, as a missing file may be no error to the caller. LoadScene compares with this
    // exact word, so change both together.
    problems.emplace(std::string(path), "missing");
    return nullptr;
  }
  auto text = ReadText(*file);
  if (!text) {
    problems.emplace(std::string(path), file->string() + ": cannot be read");
    Log::Error(problems[std::string(path)]);
    return nullptr;
  }
  JsonParseResult parsed = ParseJson(*text, file->string());
  if (!parsed.value) {
    Log::Error(parsed.error);
    problems.emplace(std::string(path), parsed.error);
    return nullptr;
  }
  auto shared = std::make_shared<const Json>(std::move(*parsed.value));
  cache.emplace(std::string(path), CachedJson{shared, file->string()});
  return shared;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view pathWithExtension) {
  if (!SafeRelative(pathWithExtension)) return std::nullopt;
  // The first folder whose file opens wins. Nothing is cached, so each call reads the file again.
  for (const auto& folder : State().folders)
    if (auto text = ReadText(folder / std::string(pathWithExtension)))
      return std::vector<std::uint8_t>(text->begin(), text->end());
  return std::nullopt;
}

namespace {
GameObject* Build(const Json& tree, std::string_view origin, Transform* parent, bool clone, std::string* error) {
  Builder builder{std::string(origin)};
  GameObject* root = builder.Build(tree, "", parent);
  if (!root) {
    if (error) *error = builder.Error();
    builder.Abort();
    return nullptr;
  }
  // Renamed before Finish, so components already see the final name in Awake.
  if (clone) root->SetName(root->name() + "(Clone)");
  builder.Finish(root);
  return root;
}
}  // namespace

GameObject* Resources::InstantiateJson(const Json& tree, std::string_view origin, Transform* parent, bool clone) {
  // Without an error string a failure is only logged, not remembered: the same bad tree is tried
  // and logged again next time.
  return Build(tree, origin, parent, clone, nullptr);
}

std::string Resources::Problem(std::string_view path) {
  auto it = State().problems.find(path);
  return it == State().problems.end() ? std::string() : it->second;
}

std::string Resources::FileOf(std::string_view path) {
  if (auto it = State().jsonCache.find(path); it != State().jsonCache.end()) return it->second.file;
  if (auto file = Locate(path, {".json"})) return file->string();
  // Nothing was found, so this is the place where the file would be expected, for use in messages.
  return (State().root / (std::string(path) + ".json")).string();
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  auto tree = LoadJson(path);
  if (!tree) return nullptr;
  // A template that failed to build fails the same way every time: once is enough.
  if (State().problems.count(path)) return nullptr;
  std::string error;
  GameObject* go = Build(*tree, FileOf(path), parent, true, &error);
  // The recorded problem makes the next Instantiate of this path return null without building or
  // logging.
  if (!go) State().problems.emplace(std::string(path), error.empty() ? FileOf(path) + ": cannot be built" : error);
  return go;
}

GameObject* Resources::LoadScene(std::string_view path) {
  auto tree = LoadJson(path);
  if (!tree) {
    // A broken file has been logged with its position already.
    if (Problem(path) == "missing") Log::Error(FileOf(path) + ": the scene is missing");
    return nullptr;
  }
  return InstantiateJson(*tree, FileOf(path), nullptr, false);
}

// Recorded problems stay, so a path that failed to load is not tried again because of this call.
void Resources::ClearCache() { State().jsonCache.clear(); }

}  // namespace sl
