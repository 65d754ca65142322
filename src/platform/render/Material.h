// Materials: what a renderer draws its mesh with. The shader kind says which
// properties the window host reads:
//   Lit       colour x vertex colour, lit by the sun
//   Unlit     colour x vertex colour, no lighting
//   Team      Lit, with the colour index "_Index" (TeamColor) blended in by
//             each vertex's team weight
//   Road      Team, textured, scale/offset from "_MainTex_ST"
//   Particle  unlit, alpha-blended particle quads
//   Trail     unlit, additive, tinted by "_EmisColor"
#pragma once

#include <memory>
#include <string>

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/serial/Json.h"

namespace sl {

enum class ShaderKind { Lit, Unlit, Team, Road, Particle, Trail };

const char* ShaderKindName(ShaderKind kind);
bool ParseShaderKind(std::string_view name, ShaderKind& out);

// The colour an "_Index" shader gives each owner: 0 blue, 1 green, 2 grey,
// 3 red, 4 yellow; other indices draw white.
Color TeamColor(int index);

// Which colours TeamColor gives: the standard five, or five that people with
// red-green colour blindness still tell apart (blue, mint, grey, vermilion,
// yellow).
enum class TeamPalette { Standard, ColourBlind };
void SetTeamPalette(TeamPalette palette);
TeamPalette CurrentTeamPalette();

class Material {
 public:
  std::string name;
  Color color = Color::White();
  std::string texture;  // resource path of the texture, "" for none
  ShaderKind shader = ShaderKind::Lit;
  MaterialPropertyBlock properties;  // values set on the material itself

  void SetColor(std::string_view property, Color c) { properties.SetColor(property, c); }
  Color GetColor(std::string_view property) const { return properties.GetColor(property, color); }
  void SetInt(std::string_view property, int v) { properties.SetInt(property, v); }
  void SetVector(std::string_view property, Vector4 v) { properties.SetVector(property, v); }

  // From a template description {"name", "color", "texture", "shader",
  // "properties": {"_EmisColor": [1, 0, 0, 1], "_Index": 2, ...}}; equal
  // descriptions share one material. None with `error` set when it is wrong.
  static std::shared_ptr<Material> FromJson(const Json& desc, std::string& error);
};

}  // namespace sl
