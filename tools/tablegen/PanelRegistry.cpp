#include "PanelRegistry.h"

#include "platform/serial/Json.h"
#include "ui/PanelList.h"
#include "ui/PanelType.h"

namespace sl::tablegen {
namespace {

// A record on one line, its fields in the order the game's data has them.
std::string RecordLine(const Json& record) {
  std::string line = "{";
  for (const auto& [key, value] : record.items()) {
    if (line.size() > 1) line += ", ";
    line += Json(key).dump() + ": " + value.dump();
  }
  return line + "}";
}

}  // namespace

std::string PanelRegistryText() {
  // The enum values make a layer or close type the game does not know fail to compile.
  const Json records[] = {
#define SL_SCREEN_RECORD(type, value, group, groupValue, logic, layer, close) \
  Json{{"panelType", #type},                                                  \
       {"panelLayer", EnumName(PanelLayer::layer)},                           \
       {"panelCloseType", EnumName(PanelCloseType::close)},                   \
       {"LogicType", #logic},                                                 \
       {"panelPath", "Panel/" #type}},
      SL_SCREENS(SL_SCREEN_RECORD)
#undef SL_SCREEN_RECORD
  };
  std::string text = "{\n  \"panelArr\": [\n";
  for (std::size_t i = 0; i < std::size(records); ++i)
    text += "    " + RecordLine(records[i]) + (i + 1 < std::size(records) ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

}  // namespace sl::tablegen
