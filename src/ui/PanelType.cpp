// Names of the panel and button enums, for log texts and class lookup.
#include "ui/PanelBtnType.h"
#include "ui/PanelType.h"

#include <utility>

namespace sl {
namespace {

// N is deduced from the table, so a new row needs no count kept elsewhere. A value without a row
// comes out as its number: static_cast<PanelType>(42) gives "42".
template <typename E, std::size_t N>
std::string NameIn(const std::pair<E, const char*> (&table)[N], E value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return std::to_string(static_cast<int>(value));
}

// The comparison is exact and case-sensitive, so "gamepanel" finds nothing. Number texts are not
// parsed either: "42", which NameIn can produce, does not convert back.
template <typename E, std::size_t N>
std::optional<E> ValueIn(const std::pair<E, const char*> (&table)[N], std::string_view name) {
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}

using PT = PanelType;
// Rows are searched by value, so their order does not matter. A new PanelType needs a row here:
// without it EnumName returns digits, which breaks finding the view class by name, and
// PanelTypeNamed rejects the new name.
const std::pair<PanelType, const char*> kPanelTypes[] = {
    {PT::None, "None"},
    {PT::GamePanel, "GamePanel"},
    {PT::CelebratePanel, "CelebratePanel"},
    {PT::SettingPanel, "SettingPanel"},
    {PT::LoadingPanel, "LoadingPanel"},
    {PT::TipPanel, "TipPanel"},
    {PT::NovicePanel, "NovicePanel"},
    {PT::DiePanel, "DiePanel"},
    {PT::SignPanel, "SignPanel"},
    {PT::ShopPanel, "ShopPanel"},
    {PT::RatePanel, "RatePanel"},
    {PT::BattlePanel, "BattlePanel"},
    {PT::CharacterPanel, "CharacterPanel"},
    {PT::LackPanel, "LackPanel"},
    {PT::EquipPanel, "EquipPanel"},
    {PT::CommonPanel, "CommonPanel"},
    {PT::PVPPanel, "PVPPanel"},
    {PT::PVPSettlementPanel, "PVPSettlementPanel"},
    {PT::FriendRankPanel, "FriendRankPanel"},
    {PT::SidePanel, "SidePanel"},
    {PT::NetworkPanel, "NetworkPanel"},
};

// These strings are what PanelLayerNamed accepts, spelling included: "SeondLayer" is recognised,
// "SecondLayer" is not.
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

using BT = PanelBtnType;
// Not interchangeable with kPanelTypes: this table has SongPanel_GoldBtn and RankPanel, while
// NovicePanel and FriendRankPanel appear only in the other. It serves EnumName alone; no lookup
// from name to button value is defined here.
const std::pair<PanelBtnType, const char*> kBtnTypes[] = {
    {BT::None, "None"},
    {BT::LoadingPanel, "LoadingPanel"},
    {BT::CelebratePanel, "CelebratePanel"},
    {BT::SongPanel_GoldBtn, "SongPanel_GoldBtn"},
    {BT::GamePanel, "GamePanel"},
    {BT::SettingPanel, "SettingPanel"},
    {BT::TipPanel, "TipPanel"},
    {BT::DiePanel, "DiePanel"},
    {BT::ShopPanel, "ShopPanel"},
    {BT::SignPanel, "SignPanel"},
    {BT::RatePanel, "RatePanel"},
    {BT::BattlePanel, "BattlePanel"},
    {BT::CharacterPanel, "CharacterPanel"},
    {BT::LackPanel, "LackPanel"},
    {BT::EquipPanel, "EquipPanel"},
    {BT::CommonPanel, "CommonPanel"},
    {BT::PVPPanel, "PVPPanel"},
    {BT::PVPSettlementPanel, "PVPSettlementPanel"},
    {BT::RankPanel, "RankPanel"},
    {BT::SidePanel, "SidePanel"},
    {BT::NetworkPanel, "NetworkPanel"},
};

}  // namespace

// The overload is picked by the argument's enum type, so a value cast to int first would not
// compile.
std::string EnumName(PanelType value) { return NameIn(kPanelTypes, value); }
std::string EnumName(PanelLayer value) { return NameIn(kPanelLayers, value); }
std::string EnumName(PanelCloseType value) { return NameIn(kCloseTypes, value); }
std::string EnumName(PanelBtnType value) { return NameIn(kBtnTypes, value); }

// "None" is a listed name and yields PanelType::None, which differs from the empty optional
// returned for an unknown name. Callers must test the optional itself, not compare its value with
// None.
std::optional<PanelType> PanelTypeNamed(std::string_view name) { return ValueIn(kPanelTypes, name); }
std::optional<PanelLayer> PanelLayerNamed(std::string_view name) { return ValueIn(kPanelLayers, name); }
std::optional<PanelCloseType> PanelCloseTypeNamed(std::string_view name) { return ValueIn(kCloseTypes, name); }

}  // namespace sl
