/*
 * Keeps named shader values in a flat list that is searched front to back by exact name. Writing
 * an existing name replaces its value in place, so a name occurs at most once and entries keep
 * their first insertion order. The typed getters share one lookup.
 */
#include "platform/render/MaterialPropertyBlock.h"

namespace sl {

const MaterialPropertyBlock::Value* MaterialPropertyBlock::Find(std::string_view name) const {
  for (const auto& [n, v] : values_)
    if (n == name) return &v;
  return nullptr;
}

void MaterialPropertyBlock::Set(std::string_view name, Value v) {
  for (auto& [n, old] : values_)
    if (n == name) {
      old = v;
      return;
    }
  values_.emplace_back(std::string(name), v);
}

namespace {
template <typename T>
T Get(const MaterialPropertyBlock& b, std::string_view name, T fallback) {
  const auto* v = b.Find(name);
  if (!v) return fallback;
  // Kinds are not converted: a value stored with SetInt and read with GetFloat gives the fallback.
  if (const T* t = std::get_if<T>(v)) return *t;
  return fallback;
}
}  // namespace

int MaterialPropertyBlock::GetInt(std::string_view name, int fallback) const { return Get(*this, name, fallback); }
float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
  return Get(*this, name, fallback);
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name, Vector4 fallback) const {
  return Get(*this, name, fallback);
}
Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const {
  return Get(*this, name, fallback);
}

}  // namespace sl
