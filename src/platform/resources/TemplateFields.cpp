/*
 * Gives a component typed access to its JSON node. Each Read looks its key up with Find: a missing
 * key returns false quietly and a value of the wrong kind returns false after an error. A caller
 * can therefore preset its defaults and ignore the result. Object references are resolved from the
 * instance root the fields were made with.
 */
#include "platform/resources/TemplateFields.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace sl {

TemplateFields::TemplateFields(const Json& node, std::string file, std::string pointer, GameObject* root)
    : node_(node), file_(std::move(file)), pointer_(std::move(pointer)), root_(root) {}

const Json* TemplateFields::Find(std::string_view key) const {
  // A node that is not an object acts as one without keys.
  if (!node_.is_object()) return nullptr;
  auto it = node_.find(std::string(key));
  return it == node_.end() ? nullptr : &*it;
}

// True for a key whose value is null as well.
bool TemplateFields::Has(std::string_view key) const { return Find(key) != nullptr; }

void TemplateFields::Error(std::string_view key, std::string_view message) const {
  // Gives, for example, "Road.json: /components/0/width: expected a number".
  Log::Error(file_ + ": " + pointer_ + "/" + std::string(key) + ": " + std::string(message));
}

bool TemplateFields::Read(std::string_view key, int& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (!j->is_number()) return Error(key, "expected a number"), false;
  // A fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  out = j->is_number_integer() ? j->get<int>() : static_cast<int>(j->get<double>());
  return true;
}

bool TemplateFields::Read(std::string_view key, float& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (!j->is_number()) return Error(key, "expected a number"), false;
  out = j->get<float>();
  return true;
}

bool TemplateFields::Read(std::string_view key, bool& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (j->is_boolean()) {
    out = j->get<bool>();
  } else if (j->is_number_integer()) {
    // Whole numbers are accepted as flags, 0 being false and others true; 0.0 is not an integer
    // and is reported.
    out = j->get<int>() != 0;
  } else {
    return Error(key, "expected true or false"), false;
  }
  return true;
}

bool TemplateFields::Read(std::string_view key, std::string& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (!j->is_string()) return Error(key, "expected a string"), false;
  out = j->get<std::string>();
  return true;
}

bool TemplateFields::Read(std::string_view key, Vector2& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (!ReadVector2(*j, out)) return Error(key, "expected [x, y]"), false;
  return true;
}

bool TemplateFields::Read(std::string_view key, Vector3& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (!ReadVector3(*j, out)) return Error(key, "expected [x, y, z]"), false;
  return true;
}

bool TemplateFields::Read(std::string_view key, Vector4& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (!j->is_array() || j->size() != 4) return Error(key, "expected [x, y, z, w]"), false;
  // All four are checked before `out` is written, so a bad element cannot leave it half filled.
  for (const auto& e : *j)
    if (!e.is_number()) return Error(key, "expected [x, y, z, w]"), false;
  out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), (*j)[3].get<float>()};
  return true;
}

bool TemplateFields::Read(std::string_view key, Color& out) const {
  const Json* j = Find(key);
  if (!j) return false;
  if (!ReadColor(*j, out)) return Error(key, "expected [r, g, b] or [r, g, b, a]"), false;
  return true;
}

namespace {
// Collects into a local list, so one bad element rejects the whole list and leaves `out` as it
// was. Success replaces the old contents rather than adding to them, and an empty list empties
// `out`.
template <typename T, typename Check>
bool ReadList(const TemplateFields& f, const Json* j, std::string_view key, std::vector<T>& out, Check check,
              const char* what) {
  if (!j) return false;
  if (!j->is_array()) return f.Error(key, what), false;
  std::vector<T> values;
  for (const auto& e : *j) {
    if (!check(e)) return f.Error(key, what), false;
    values.push_back(e.template get<T>());
  }
  out = std::move(values);
  return true;
}
}  // namespace

bool TemplateFields::Read(std::string_view key, std::vector<std::string>& out) const {
  return ReadList(*this, Find(key), key, out, [](const Json& e) { return e.is_string(); }, "expected a list of strings");
}
bool TemplateFields::Read(std::string_view key, std::vector<float>& out) const {
  return ReadList(*this, Find(key), key, out, [](const Json& e) { return e.is_number(); }, "expected a list of numbers");
}
bool TemplateFields::Read(std::string_view key, std::vector<int>& out) const {
  // Stricter than reading a single int: 2.0 is refused here, where the single read would take it
  // as 2.
  return ReadList(*this, Find(key), key, out, [](const Json& e) { return e.is_number_integer(); },
                  "expected a list of integers");
}

// The shape is checked before the root, so a malformed reference is reported even when there is no
// root. `where` only names the key in errors.
GameObject* TemplateFields::ResolveReference(const Json& ref, std::string_view where) const {
  if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) {
    Error(where, "expected {\"ref\": \"path\"}");
    return nullptr;
  }
  std::string path = ref["ref"].get<std::string>();
  // Without a root nothing can be resolved, and null is returned without an error.
  if (!root_) return nullptr;
  // An empty path means the instance root itself.
  if (path.empty()) return root_;
  Transform* t = root_->transform()->Find(path);
  if (!t) {
    Error(where, "no object at \"" + path + "\"");
    return nullptr;
  }
  return t->gameObject();
}

GameObject* TemplateFields::ReadObject(std::string_view key) const {
  const Json* j = Find(key);
  // An explicit null means no object and is not an error. The caller sees the same null for a
  // reference that failed, which only the log tells apart.
  if (!j || j->is_null()) return nullptr;
  return ResolveReference(*j, key);
}

}  // namespace sl
