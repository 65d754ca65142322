/*
 * Compares and hashes JSON trees by recursive walks that work as a pair. Both count the value
 * type, the float bits and the key order, so identical values hash alike; a change to one walk
 * must keep that true.
 */
#include "platform/serial/JsonIdentity.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

namespace sl {
namespace {
// The containers and numbers are read in place: the checked accessors cost
// more than the comparisons themselves.
std::uint64_t FloatBits(const Json& j) { return std::bit_cast<std::uint64_t>(*j.get_ptr<const Json::number_float_t*>()); }
// get_ptr gives null for any other type, so callers check the type first.
const Json::array_t& Array(const Json& j) { return *j.get_ptr<const Json::array_t*>(); }
const Json::object_t& Object(const Json& j) { return *j.get_ptr<const Json::object_t*>(); }
}  // namespace

bool JsonIdentical(const Json& a, const Json& b) {
  // The library's == takes 1 and 1.0 as equal, so types are compared first; the cases below then
  // read b as a's type.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    // Comparing bits tells 0.0 from -0.0 and lets a NaN match itself, unlike == on doubles.
    case Json::value_t::number_float: return FloatBits(a) == FloatBits(b);
    case Json::value_t::array: {
      const Json::array_t &x = Array(a), &y = Array(b);
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!JsonIdentical(x[i], y[i])) return false;
      return true;
    }
    case Json::value_t::object: {
      const Json::object_t &x = Object(a), &y = Object(b);
      if (x.size() != y.size()) return false;
      for (auto ix = x.begin(), iy = y.begin(); ix != x.end(); ++ix, ++iy)
        if (ix->first != iy->first || !JsonIdentical(ix->second, iy->second)) return false;
      return true;
    }
    default:
      return a == b;  // the same type: null, booleans, strings, integers, binary
  }
}

std::size_t JsonIdentityHash(const Json& j) {
  auto mix = [](std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); };
  // Seeding with the type keeps an empty array and an empty object apart.
  std::size_t h = static_cast<std::size_t>(j.type());
  switch (j.type()) {
    case Json::value_t::number_float: return mix(h, FloatBits(j));
    case Json::value_t::number_integer: return mix(h, static_cast<std::size_t>(*j.get_ptr<const Json::number_integer_t*>()));
    case Json::value_t::number_unsigned: return mix(h, static_cast<std::size_t>(*j.get_ptr<const Json::number_unsigned_t*>()));
    case Json::value_t::boolean: return mix(h, *j.get_ptr<const Json::boolean_t*>());
    case Json::value_t::string: return mix(h, std::hash<std::string_view>{}(*j.get_ptr<const Json::string_t*>()));
    case Json::value_t::array:
      for (const Json& e : Array(j)) h = mix(h, JsonIdentityHash(e));
      return h;
    case Json::value_t::object:
      for (const auto& [key, value] : Object(j)) h = mix(mix(h, std::hash<std::string_view>{}(key)), JsonIdentityHash(value));
      return h;
    // Null and binary values hash by type alone; binary values of different content collide and
    // are left to JsonIdentical.
    default: return h;
  }
}

}  // namespace sl
