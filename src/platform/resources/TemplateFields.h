// The fields of one component in a template, with typed readers. A wrong
// type is an error naming the template file and the JSON position; a
// missing key leaves the member as constructed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/serial/Json.h"

namespace sl {

class GameObject;
class Component;

class TemplateFields {
 public:
  // `root` is the instance root that references are resolved against.
  TemplateFields(const Json& node, std::string file, std::string pointer, GameObject* root);

  const Json& Raw() const { return node_; }
  bool Has(std::string_view key) const;

  bool Read(std::string_view key, int& out) const;
  bool Read(std::string_view key, float& out) const;
  bool Read(std::string_view key, bool& out) const;
  bool Read(std::string_view key, std::string& out) const;
  bool Read(std::string_view key, Vector2& out) const;
  bool Read(std::string_view key, Vector3& out) const;
  bool Read(std::string_view key, Vector4& out) const;
  bool Read(std::string_view key, Color& out) const;
  bool Read(std::string_view key, std::vector<std::string>& out) const;
  bool Read(std::string_view key, std::vector<float>& out) const;
  bool Read(std::string_view key, std::vector<int>& out) const;

  // A reference {"ref": "Child/Path"} to an object of the same instance
  // ("" is the instance root). Logs and returns none when it does not resolve.
  GameObject* ReadObject(std::string_view key) const;
  GameObject* ResolveReference(const Json& ref, std::string_view where) const;
  template <typename T>
  T* ReadComponent(std::string_view key) const;

  // "file: /pointer/key: message" to the error log.
  void Error(std::string_view key, std::string_view message) const;
  const std::string& File() const { return file_; }
  const std::string& Pointer() const { return pointer_; }
  GameObject* InstanceRoot() const { return root_; }

 private:
  const Json* Find(std::string_view key) const;
  const Json& node_;
  std::string file_;
  std::string pointer_;
  GameObject* root_;
};

}  // namespace sl

#include "platform/scene/GameObject.h"

template <typename T>
T* sl::TemplateFields::ReadComponent(std::string_view key) const {
  GameObject* go = ReadObject(key);
  if (!go) return nullptr;
  T* c = go->GetComponent<T>();
  if (!c) Error(key, "the referenced object has no component of the wanted type");
  return c;
}
