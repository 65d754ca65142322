// Logic and view classes found by name: the registry names a panel's logic
// class, and its view class is named like its panel type. Each class
// registers itself from its own .cpp file:
//   SL_REGISTER_LOGIC(GameLogic);
//   SL_REGISTER_PANEL(GamePanel);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace sl {

class BaseLogic;
class BasePanel;

class PanelClassRegistry {
 public:
  using LogicFactory = std::function<std::unique_ptr<BaseLogic>()>;
  using PanelFactory = std::function<std::unique_ptr<BasePanel>()>;

  static void RegisterLogic(std::string name, LogicFactory factory);
  static void RegisterPanel(std::string name, PanelFactory factory);
  template <typename T>
  static bool RegisterLogic(std::string name) {
    static_assert(std::is_base_of_v<BaseLogic, T>, "a logic class derives from BaseLogic");
    RegisterLogic(std::move(name), [] { return std::unique_ptr<BaseLogic>(new T()); });
    return true;
  }
  template <typename T>
  static bool RegisterPanel(std::string name) {
    static_assert(std::is_base_of_v<BasePanel, T>, "a view class derives from BasePanel");
    RegisterPanel(std::move(name), [] { return std::unique_ptr<BasePanel>(new T()); });
    return true;
  }

  // A new logic of the named class, constructed as the game constructs one:
  // its button group registered, then its OnAwaken run. None for an unknown name.
  static std::unique_ptr<BaseLogic> CreateLogic(std::string_view name);
  // A new view of the named class; none for an unknown name.
  static std::unique_ptr<BasePanel> CreatePanel(std::string_view name);
  static bool HasLogic(std::string_view name);
  static bool HasPanel(std::string_view name);
};

}  // namespace sl

#define SL_REGISTER_LOGIC(Type) \
  static const bool sl_logic_registered_##Type = ::sl::PanelClassRegistry::RegisterLogic<Type>(#Type)
#define SL_REGISTER_PANEL(Type) \
  static const bool sl_panel_registered_##Type = ::sl::PanelClassRegistry::RegisterPanel<Type>(#Type)
