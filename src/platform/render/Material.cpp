/*
 * Builds materials from JSON descriptions and maps shader names and owner indices to kinds and
 * colours. Finished materials stay in a cache keyed by the description's text, so repeated
 * requests get the same object. The team palette is one setting for the whole program, read at
 * each TeamColor call, and the engine reset hook restores only that, not the cache.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"

namespace sl {
namespace {
// Both lookups below walk this table. A kind without a row would be reported as "Lit" and could
// not be parsed.
constexpr std::pair<ShaderKind, const char*> kShaderNames[] = {
    {ShaderKind::Lit, "Lit"},   {ShaderKind::Unlit, "Unlit"},       {ShaderKind::Team, "Team"},
    {ShaderKind::Road, "Road"}, {ShaderKind::Particle, "Particle"}, {ShaderKind::Trail, "Trail"}};
}

const char* ShaderKindName(ShaderKind kind) {
  for (auto [k, n] : kShaderNames)
    if (k == kind) return n;
  return "Lit";
}

// The match is exact, including case, and `out` keeps its value when nothing matches.
bool ParseShaderKind(std::string_view name, ShaderKind& out) {
  for (auto [k, n] : kShaderNames)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

namespace {
TeamPalette g_palette = TeamPalette::Standard;
}
SL_ON_ENGINE_RESET([] { g_palette = TeamPalette::Standard; });

Color TeamColor(int index) {
  static const Color standard[] = {{0.22f, 0.50f, 0.95f}, {0.30f, 0.78f, 0.33f}, {0.62f, 0.64f, 0.66f},
                                   {0.90f, 0.26f, 0.24f}, {0.98f, 0.80f, 0.18f}};
  // Apart by lightness as well as hue: even simulated protanopia and
  // deuteranopia keep every pair far apart (CIE76 distance 30 or more).
  static const Color colourBlind[] = {{0.12f, 0.38f, 0.92f}, {0.45f, 0.95f, 0.70f}, {0.55f, 0.55f, 0.55f},
                                      {0.72f, 0.24f, 0.0f}, {1.0f, 0.90f, 0.35f}};
  // The bound must match the length of both tables, since either may be indexed.
  if (index < 0 || index >= 5) return Color::White();
  return g_palette == TeamPalette::ColourBlind ? colourBlind[index] : standard[index];
}

void SetTeamPalette(TeamPalette palette) { g_palette = palette; }
TeamPalette CurrentTeamPalette() { return g_palette; }

std::shared_ptr<Material> Material::FromJson(const Json& desc, std::string& error) {
  // Instances of one template share their material, as batching expects;
  // a renderer that wants its own asks for material() and gets a copy.
  static std::map<std::string, std::shared_ptr<Material>> cache;
  // The key covers the whole description, so two that differ only in "name" get separate
  // materials.
  std::string key = desc.dump();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (!desc.is_object()) {
    error = "a material must be an object";
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  if (desc.contains("name")) {
    // The comma sets the error and then returns null. Failures leave before the cache is filled,
    // so a wrong description is reported again on each request.
    if (!desc["name"].is_string()) return error = "/name: expected a string", nullptr;
    m->name = desc["name"].get<std::string>();
  }
  if (desc.contains("color") && !ReadColor(desc["color"], m->color))
    return error = "/color: expected [r, g, b] or [r, g, b, a]", nullptr;
  if (desc.contains("texture")) {
    if (!desc["texture"].is_string()) return error = "/texture: expected a resource path", nullptr;
    m->texture = desc["texture"].get<std::string>();
  }
  if (desc.contains("shader")) {
    if (!desc["shader"].is_string() || !ParseShaderKind(desc["shader"].get<std::string>(), m->shader))
      return error = "/shader: expected Lit, Unlit, Team, Road, Particle or Trail", nullptr;
  }
  if (desc.contains("properties")) {
    const Json& props = desc["properties"];
    if (!props.is_object()) return error = "/properties: expected an object", nullptr;
    for (auto it = props.begin(); it != props.end(); ++it) {
      const Json& v = it.value();
      Color c;
      // Tested before is_number, which also accepts integers. The stored kind matters to the typed
      // getters: an "_Index" written as 2 is found by GetInt, one written as 2.0 is not.
      if (v.is_number_integer()) {
        m->properties.SetInt(it.key(), v.get<int>());
      } else if (v.is_number()) {
        m->properties.SetFloat(it.key(), v.get<float>());
      } else if (v.is_array() && v.size() == 4 && it.key().find("Color") == std::string::npos &&
                 std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
        // Four numbers could be a vector or a colour, and the key decides: "_MainTex_ST" becomes a
        // vector, "_EmisColor" falls through to ReadColor.
        m->properties.SetVector(it.key(), {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()});
      } else if (ReadColor(v, c)) {
        m->properties.SetColor(it.key(), c);
      } else {
        return error = "/properties/" + it.key() + ": expected a number, a colour or a vector", nullptr;
      }
    }
  }
  cache.emplace(std::move(key), m);
  return m;
}

}  // namespace sl
