/*
 * Translates pool types to names and back through two constant tables, one of them for effects.
 * Both directions scan the same table, so a name given out is read back as the same type. A type
 * left out of its table has an empty name and cannot be parsed by name.
 */
#include "battle/PoolType.h"

#include <utility>

namespace sl {
namespace {

// Each row carries its own value, so the row order is free. The spelling is what the configuration
// must use, "Solider" included.
constexpr std::pair<PoolType, std::string_view> kPoolNames[] = {
    {PoolType::None, "None"},         {PoolType::Solider, "Solider"},   {PoolType::Tank, "Tank"},
    {PoolType::Road, "Road"},         {PoolType::Arrow, "Arrow"},       {PoolType::Solider2, "Solider2"},
    {PoolType::Solider3, "Solider3"}, {PoolType::Solider4, "Solider4"}, {PoolType::Solider5, "Solider5"},
    {PoolType::Solider6, "Solider6"}, {PoolType::Tank2, "Tank2"},       {PoolType::Tank3, "Tank3"},
    {PoolType::Tank4, "Tank4"},       {PoolType::Tank5, "Tank5"},       {PoolType::Tank6, "Tank6"}};

constexpr std::pair<EffectPoolType, std::string_view> kEffectNames[] = {
    {EffectPoolType::None, "None"},
    {EffectPoolType::UpGradEffect, "UpGradEffect"},
    {EffectPoolType::SmokeEffect, "SmokeEffect"},
    {EffectPoolType::BlueFragmentEffect, "BlueFragmentEffect"},
    {EffectPoolType::GreenFragmentEffect, "GreenFragmentEffect"},
    {EffectPoolType::GreyFragmentEffect, "GreyFragmentEffect"},
    {EffectPoolType::RedFragmentEffect, "RedFragmentEffect"},
    {EffectPoolType::YellowFragmentEffect, "YellowFragmentEffect"},
    {EffectPoolType::CaptureEffect, "CaptureEffect"}};

// The view points at a string literal and so stays valid for the whole run.
template <typename E, std::size_t N>
std::string_view NameOf(const std::pair<E, std::string_view> (&table)[N], E value) {
  for (const auto& [v, n] : table)
    if (v == value) return n;
  return {};
}

// The match is exact: "Tank2" is found, "tank2" is not. "None" is a successful result, distinct
// from nullopt.
template <typename E, std::size_t N>
std::optional<E> Parse(const std::pair<E, std::string_view> (&table)[N], std::string_view name) {
  for (const auto& [v, n] : table)
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace

std::string_view PoolTypeName(PoolType type) { return NameOf(kPoolNames, type); }
std::string_view EffectPoolTypeName(EffectPoolType type) { return NameOf(kEffectNames, type); }
std::optional<PoolType> ParsePoolType(std::string_view name) { return Parse(kPoolNames, name); }
std::optional<EffectPoolType> ParseEffectPoolType(std::string_view name) { return Parse(kEffectNames, name); }

}  // namespace sl
