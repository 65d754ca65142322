// Components created by type name (templates name their component types).
// A component type registers itself from its own .cpp file:
//   SL_REGISTER_COMPONENT(ItemRoad)
// The game library is linked whole, so every registration runs at start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Component;
class GameObject;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static void Register(std::string typeName, Factory factory);
  template <typename T>
  static bool Register(std::string typeName) {
    Register(std::move(typeName), [] { return std::unique_ptr<Component>(new T()); });
    return true;
  }
  static bool Has(std::string_view typeName);
  static std::vector<std::string> TypeNames();
  // Adds a component of the named type to `go`; none with an error log when
  // the type is unknown. Awake runs at once when `awakeNow` and `go` is active.
  static Component* Create(GameObject& go, std::string_view typeName, bool awakeNow);
};

}  // namespace sl

#define SL_REGISTER_COMPONENT_AS(Type, Name) \
  static const bool sl_registered_##Type = ::sl::ComponentRegistry::Register<Type>(Name)
#define SL_REGISTER_COMPONENT(Type) SL_REGISTER_COMPONENT_AS(Type, #Type)
