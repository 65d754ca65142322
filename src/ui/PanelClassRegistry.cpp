/*
 * Keeps two tables from class name to factory, one for logics and one for views, filled by the
 * registration macros and read when a panel is built. An unknown name gives null without a log
 * entry, so reporting is left to the caller.
 */
#include "ui/PanelClassRegistry.h"

#include <map>

#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"

namespace sl {
namespace {

// Function statics: registrations run during static initialisation.
std::map<std::string, PanelClassRegistry::LogicFactory, std::less<>>& Logics() {
  static std::map<std::string, PanelClassRegistry::LogicFactory, std::less<>> table;
  return table;
}

std::map<std::string, PanelClassRegistry::PanelFactory, std::less<>>& Panels() {
  static std::map<std::string, PanelClassRegistry::PanelFactory, std::less<>> table;
  return table;
}

}  // namespace

void PanelClassRegistry::RegisterLogic(std::string name, LogicFactory factory) {
  Logics().emplace(std::move(name), std::move(factory));  // the first class of a name stays
}

void PanelClassRegistry::RegisterPanel(std::string name, PanelFactory factory) {
  // As with logics, emplace leaves an existing entry alone.
  Panels().emplace(std::move(name), std::move(factory));
}

std::unique_ptr<BaseLogic> PanelClassRegistry::CreateLogic(std::string_view name) {
  auto it = Logics().find(name);
  if (it == Logics().end()) return nullptr;
  std::unique_ptr<BaseLogic> logic = it->second();
  // The object is complete by now, so virtual calls reach the subclass. This also enters the
  // button router, which the logic leaves again in its Dispose.
  if (logic) logic->FinishConstruction();
  return logic;
}

std::unique_ptr<BasePanel> PanelClassRegistry::CreatePanel(std::string_view name) {
  auto it = Panels().find(name);
  return it == Panels().end() ? nullptr : it->second();
}

bool PanelClassRegistry::HasLogic(std::string_view name) { return Logics().count(name) > 0; }
bool PanelClassRegistry::HasPanel(std::string_view name) { return Panels().count(name) > 0; }

}  // namespace sl
