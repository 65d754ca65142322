#include "support/ClasslessViews.h"

#include "ui/BasePanel.h"

namespace sl::test {

namespace {
PanelClassRegistry::PanelFactory& Current() {
  static PanelClassRegistry::PanelFactory factory;
  return factory;
}
}  // namespace

void ClasslessViews::Use(PanelClassRegistry::PanelFactory factory) {
  // Registered on first use only: elsewhere these types keep building nothing.
  static const bool registered = [] {
    for (const char* name : {"NovicePanel", "SignPanel", "DiePanel", "ShopPanel"})
      PanelClassRegistry::RegisterPanel(name, [] { return Current()(); });
    return true;
  }();
  (void)registered;
  Current() = std::move(factory);
}

}  // namespace sl::test
