// The panel registry asset "Configs/PanelConfig", written from the screens of
// the panel list (ui/PanelList.h) into the build's assets, so the list is the
// only place a screen's layer and close type are kept.
#pragma once

#include <string>

namespace sl::tablegen {

// The registry's text: one record a line, in the list's order.
std::string PanelRegistryText();

}  // namespace sl::tablegen
