// Names of the panel and button enums, for log texts and class lookup.
#include "ui/PanelBtnType.h"
#include "ui/PanelType.h"

#include <utility>

namespace sl {
namespace {

// Searches from the top and falls back to the number, so a value without a row still gives usable
// text: PanelType 42 becomes "42".
template <typename E, std::size_t N>
std::string NameIn(const std::pair<E, const char*> (&table)[N], E value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return std::to_string(static_cast<int>(value));
}

// The comparison is exact and case-sensitive: "GamePanel" is found, "gamepanel" and "1" are not.
// Numbers from the asset are handled by ReadEnum before this is asked.
template <typename E, std::size_t N>
std::optional<E> ValueIn(const std::pair<E, const char*> (&table)[N], std::string_view name) {
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}

const std::pair<PanelType, const char*> kPanelTypes[] = {
    {PanelType::None, "None"},
#define SL_PANEL_TYPE(type, ...) {PanelType::type, #type},
    SL_SCREENS(SL_PANEL_TYPE) SL_CLASSLESS_PANELS(SL_PANEL_TYPE)
#undef SL_PANEL_TYPE
};

// Written by hand, unlike the panel types: a new layer needs a row here too, or it prints as a
// number and its name is refused in the asset.
const std::pair<PanelLayer, const char*> kPanelLayers[] = {
    {PanelLayer::FirstLayer, "FirstLayer"},
    {PanelLayer::SeondLayer, "SeondLayer"},
    {PanelLayer::ThirdLayer, "ThirdLayer"},
    {PanelLayer::RankLayer, "RankLayer"},
};

const std::pair<PanelCloseType, const char*> kCloseTypes[] = {
    {PanelCloseType::Hide, "Hide"},
    {PanelCloseType::Destroy, "Destroy"},
};

// Screens enter under their group, the third column, not their type: the FriendRankPanel line adds
// "RankPanel".
const std::pair<PanelBtnType, const char*> kBtnTypes[] = {
    {PanelBtnType::None, "None"},
#define SL_SCREEN_GROUP(type, value, group, ...) {PanelBtnType::group, #group},
#define SL_BUTTON(name, value) {PanelBtnType::name, #name},
    SL_SCREENS(SL_SCREEN_GROUP) SL_OTHER_BUTTONS(SL_BUTTON)
#undef SL_SCREEN_GROUP
#undef SL_BUTTON
};

}  // namespace

std::string EnumName(PanelType value) { return NameIn(kPanelTypes, value); }
std::string EnumName(PanelLayer value) { return NameIn(kPanelLayers, value); }
std::string EnumName(PanelCloseType value) { return NameIn(kCloseTypes, value); }
std::string EnumName(PanelBtnType value) { return NameIn(kBtnTypes, value); }

std::optional<PanelType> PanelTypeNamed(std::string_view name) { return ValueIn(kPanelTypes, name); }
std::optional<PanelLayer> PanelLayerNamed(std::string_view name) { return ValueIn(kPanelLayers, name); }
std::optional<PanelCloseType> PanelCloseTypeNamed(std::string_view name) { return ValueIn(kCloseTypes, name); }

}  // namespace sl
