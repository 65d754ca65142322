// The panel types the game builds no class for (NovicePanel, SignPanel,
// DiePanel, ShopPanel) stand in for screens in the UI tests. A view class
// is registered once per name for the whole process, so each fixture names
// the class its own tests get: Use<View>() before it opens a panel.
#pragma once

#include <memory>

#include "ui/PanelClassRegistry.h"

namespace sl::test {

class ClasslessViews {
 public:
  template <typename View>
  static void Use() {
    Use([] { return std::unique_ptr<BasePanel>(new View()); });
  }
  static void Use(PanelClassRegistry::PanelFactory factory);
};

}  // namespace sl::test
