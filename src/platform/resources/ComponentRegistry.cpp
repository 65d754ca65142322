/*
 * Maps type names to factories, filled by static registrations and used to attach components to
 * objects by name.
 */
#include "platform/resources/ComponentRegistry.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace sl {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  // Built on first use, so registrations in other source files find it whatever order their static
  // initialisers run in.
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> map;
  return map;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  // A repeated name replaces the earlier factory.
  Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) { return Factories().find(typeName) != Factories().end(); }

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  for (auto& [n, f] : Factories()) names.push_back(n);
  return names;
}

Component* ComponentRegistry::Create(GameObject& go, std::string_view typeName, bool awakeNow) {
  auto it = Factories().find(typeName);
  if (it == Factories().end()) {
    Log::Error("unknown component type \"" + std::string(typeName) + "\"");
    return nullptr;
  }
  std::unique_ptr<Component> c = it->second();
  // The name is set before Attach, which takes ownership and may run Awake.
  c->typeName_ = it->first;
  Component* raw = c.get();
  go.Attach(std::move(c), awakeNow);
  return raw;
}

}  // namespace sl
