// Per-renderer shader values laid over the material without copying it:
// the colour index "_Index", the texture scale/offset "_MainTex_ST", colours
// such as "_Color" and "_EmisColor". A value missing from a block falls back
// to the material's own.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class MaterialPropertyBlock {
 public:
  using Value = std::variant<int, float, Vector4, Color>;

  void SetInt(std::string_view name, int value) { Set(name, value); }
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
  void SetColor(std::string_view name, Color value) { Set(name, value); }
  // The stored value, or `fallback` when the block has none of that kind.
  int GetInt(std::string_view name, int fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
  Color GetColor(std::string_view name, Color fallback = Color::White()) const;

  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
  const Value* Find(std::string_view name) const;
  bool isEmpty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  const std::vector<std::pair<std::string, Value>>& Values() const { return values_; }
  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  void Set(std::string_view name, Value v);
  std::vector<std::pair<std::string, Value>> values_;  // few entries: a flat list beats a map
};

}  // namespace sl
