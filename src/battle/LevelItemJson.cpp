/*
 * Converts layout records to and from JSON by walking the field list each record declares, so the
 * field names live in one place. ReadFields handles an object and ReadValue one member; they call
 * each other for lists of records, extending the path `at` on the way down so that an error names
 * the exact spot. WriteFields is the way back.
 */
#include "battle/LevelItemJson.h"

#include <limits>
#include <type_traits>

namespace sl {
namespace {

// Walks a record's field list; kinds: int, string, Vector3 and lists of records.
template <typename T>
bool ReadFields(const Json& j, T& out, const std::string& at, std::string& error);

template <typename M>
bool ReadValue(const Json& j, M& out, const std::string& at, std::string& error) {
  if constexpr (std::is_same_v<M, int>) {
    if (!j.is_number_integer() || j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
        j.get<std::int64_t>() > std::numeric_limits<int>::max())
      return error = at + ": expected an integer", false;
    out = j.get<int>();
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) return error = at + ": expected a string", false;
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<M, Vector3>) {
    // A vector may be partly written when this fails, but it belongs to the copy ReadFields works
    // on, which is then thrown away.
    if (!ReadVector3(j, out) || !std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
      return error = at + ": expected [x, y, z]", false;
  } else {
    if (!j.is_array()) return error = at + ": expected a list", false;
    M items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!ReadFields(j[i], items[i], at + "/" + std::to_string(i), error)) return false;
    out = std::move(items);
  }
  return true;
}

template <typename T>
bool ReadFields(const Json& j, T& out, const std::string& at, std::string& error) {
  if (!j.is_object()) return error = (at.empty() ? "/" : at) + ": expected an object", false;
  // Filled aside and moved to `out` only on success, so a failed read leaves the caller's record
  // as it was.
  T read{};
  bool ok = true;
  ForEachMember(read, [&](const auto& f, auto& member) {
    // The walk goes on after a failure; skipping the remaining members keeps the first error from
    // being overwritten.
    if (!ok) return;
    std::string key(f.name);
    auto it = j.find(key);
    if (it == j.end()) {
      // A layout without obstacles may leave them out.
      if (key == "BlockArr") return;
      error = at + "/" + key + ": missing";
      ok = false;
      return;
    }
    ok = ReadValue(*it, member, at + "/" + key, error);
  });
  if (ok) out = std::move(read);
  return ok;
}

template <typename T>
Json WriteFields(const T& record) {
  Json j = Json::object();
  ForEachMember(record, [&](const auto& f, const auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<M, Vector3>) {
      j[std::string(f.name)] = ToJson(member);
    } else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, std::string>) {
      // Whatever is not a vector, integer or string is taken as a list of records, so a field of a
      // new type such as float needs its own branch here and in ReadValue.
      j[std::string(f.name)] = member;
    } else {
      Json list = Json::array();
      for (const auto& e : member) list.push_back(WriteFields(e));
      j[std::string(f.name)] = std::move(list);
    }
  });
  return j;
}

}  // namespace

// The path starts empty because each step adds its own slash: "/ItemArr", then "/2", then
// "/ItemPos".
bool ReadLevelItem(const Json& j, LevelItem& out, std::string& error) { return ReadFields(j, out, "", error); }
bool ReadLevelBlock(const Json& j, LevelBlock& out, std::string& error) { return ReadFields(j, out, "", error); }
bool ReadLevelConfig(const Json& j, LevelConfig& out, std::string& error) { return ReadFields(j, out, "", error); }

Json LevelItemToJson(const LevelItem& item) { return WriteFields(item); }
Json LevelBlockToJson(const LevelBlock& block) { return WriteFields(block); }
Json LevelConfigToJson(const LevelConfig& config) { return WriteFields(config); }

}  // namespace sl
