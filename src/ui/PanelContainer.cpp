/*
 * Turns a panel template's list of named entries into a lookup table. Deserialize fills configArr,
 * resolving references through ResolveEntry, and PackDic then indexes that list by name in objDic.
 * Find reads objDic alone, so names are found only after PackDic has run, and a later change to
 * configArr needs another PackDic. A bad entry is reported and does not stop the ones after it.
 */
#include "ui/PanelContainer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

SL_REGISTER_COMPONENT(PanelContainer);

namespace {

// The type's name with its namespaces ("sl::Button").
std::string FullTypeName(const std::type_info& type) {
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
  // mangled name is used.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The object an entry names: the referenced scene object, or its component
// of the named type (transforms by "Transform" / "RectTransform").
Object* ResolveEntry(const TemplateFields& f, const Json& ref, const std::string& where) {
  GameObject* go = f.ResolveReference(ref, where);
  if (!go) return nullptr;
  auto it = ref.find("component");
  if (it == ref.end()) return go;
  if (!it->is_string()) {
    f.Error(where, "\"component\" must be a type name");
    return nullptr;
  }
  std::string type = it->get<std::string>();
  if (type == "Transform") return go->transform();
  if (type == "RectTransform") {
    // A missing RectTransform falls through to the error at the end, as a missing component does.
    if (RectTransform* rt = go->rectTransform()) return rt;
  } else if (Component* c = go->GetComponent(type)) {
    return c;
  }
  f.Error(where, "the object \"" + go->name() + "\" has no " + type);
  return nullptr;
}

}  // namespace

void PanelContainer::Deserialize(const TemplateFields& f) {
  // Without the key, or with a value that is not an array, configArr keeps its contents; an empty
  // array clears it.
  if (!f.Has("configArr")) return;
  const Json& arr = f.Raw()["configArr"];
  if (!arr.is_array()) {
    f.Error("configArr", "expected an array of {\"itemName\", \"itemObj\"}");
    return;
  }
  configArr.clear();
  for (std::size_t i = 0; i < arr.size(); ++i) {
    const Json& e = arr[i];
    // The authored index goes into error texts, since skipped entries shift later positions in
    // configArr.
    std::string where = "configArr/" + std::to_string(i);
    if (!e.is_object() || !e.contains("itemName") || !e["itemName"].is_string()) {
      f.Error(where, "expected {\"itemName\": \"Name\", \"itemObj\": {\"ref\": \"Path\"}}");
      continue;
    }
    ContainerConfig c;
    c.itemName = e["itemName"].get<std::string>();
    // An entry that does not resolve stays listed without an object.
    if (e.contains("itemObj") && !e["itemObj"].is_null()) c.itemObj = ResolveEntry(f, e["itemObj"], where + "/itemObj");
    configArr.push_back(std::move(c));
  }
}

void PanelContainer::PackDic() {
  objDic.clear();
  for (const ContainerConfig& c : configArr) {
    // emplace would keep the first entry anyway; the check exists to report the duplicate.
    if (objDic.count(c.itemName)) {
      Log::Error("the itemName is already Exist->" + c.itemName);
      continue;
    }
    objDic.emplace(c.itemName, c.itemObj);
  }
}

// Null means an unknown name or a handle without an object; Get logs the same error for both.
Object* PanelContainer::Find(const std::string& name) const {
  auto it = objDic.find(name);
  return it == objDic.end() ? nullptr : it->second.Get();
}

void PanelContainer::LogWrongType(const std::string& name, const std::type_info& type) {
  Log::Error("the objName :" + name + " is not the type-> :" + FullTypeName(type));
}

}  // namespace sl
