// Record descriptions. A record type lists its fields once, name and member
// in declaration order, and that one list drives the JSON form, the binary
// tables and the CSV readers:
//
//   struct SoliderData {
//     int id = 0;
//     float propertyValue = 1.0f;
//     static constexpr auto Fields() {
//       return std::tuple{sl::Field("id", &SoliderData::id),
//                         sl::Field("propertyValue", &SoliderData::propertyValue)};
//     }
//   };
//
// A table record also marks its key with PrimeKey(...) instead of Field(...)
// and names its sheet with `static constexpr sl::ExcelInfo<Self> kExcelInfo`.
// A derived record without fields of its own inherits Fields(); one with
// fields of its own appends them: std::tuple_cat(Base::Fields(), std::tuple{...}).
//
// Member kinds: bool, the integer types, float, double, std::string,
// std::vector<X>, std::optional<X> (an absent value, "none") and nested
// records. Each consumer says which of them it understands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/serial/Json.h"

namespace sl {

// One field of a record: its name and the member it maps to.
template <class Owner, class Member>
struct Field {
  using OwnerType = Owner;
  using MemberType = Member;

  std::string_view name;
  Member Owner::*member;
  bool primeKey = false;  // the table key of each row

  constexpr Field(std::string_view n, Member Owner::*m, bool key = false) : name(n), member(m), primeKey(key) {}
};

// A field that is also the row key of a table.
template <class Owner, class Member>
constexpr Field<Owner, Member> PrimeKey(std::string_view name, Member Owner::*member) {
  return Field<Owner, Member>(name, member, true);
}

// The sheet a table record comes from. The owner type is part of it, so a
// derived record that forgets its own info does not quietly read its base's
// sheet (see TableRecord).
template <class Owner>
struct ExcelInfo {
  std::string_view Sheet;
  std::string_view WorkBook;
};

namespace record_detail {
template <class T>
struct IsTuple : std::false_type {};
template <class... A>
struct IsTuple<std::tuple<A...>> : std::true_type {};
}  // namespace record_detail

template <class T>
concept Record = requires { T::Fields(); } && record_detail::IsTuple<std::remove_cvref_t<decltype(T::Fields())>>::value;

// A record that names its own sheet.
template <class T>
concept TableRecord = Record<T> && requires { T::kExcelInfo; } &&
                      std::is_same_v<std::remove_cvref_t<decltype(T::kExcelInfo)>, ExcelInfo<T>>;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
inline constexpr bool IsVectorV = IsVector<T>::value;

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <class T>
inline constexpr bool IsOptionalV = IsOptional<T>::value;

template <class>
inline constexpr bool kAlwaysFalse = false;

template <Record T>
constexpr std::size_t FieldCount() {
  return std::tuple_size_v<std::remove_cvref_t<decltype(T::Fields())>>;
}

// fn(field) for every field, in declaration order.
template <Record T, class Fn>
constexpr void ForEachField(Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f), ...); }, T::Fields());
}

// fn(field, member) for every field of obj, in declaration order.
template <Record T, class Fn>
void ForEachMember(T& obj, Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f, obj.*(f.member)), ...); }, T::Fields());
}
template <Record T, class Fn>
void ForEachMember(const T& obj, Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f, obj.*(f.member)), ...); }, T::Fields());
}

// The type's name without namespaces ("PlayerConfigure"), for log texts.
std::string ReadableTypeName(const std::type_info& type);
template <class T>
std::string RecordName() {
  return ReadableTypeName(typeid(T));
}

// Decimal text <-> numbers, always with a point as decimal separator,
// whatever the process locale. Surrounding white space is allowed; anything
// else after the number is not.
std::string_view TrimSpace(std::string_view text);
bool ParseInteger(std::string_view text, std::int64_t& out);
bool ParseDecimal(std::string_view text, double& out);
// The shortest decimal that reads back as the same float, as a double, so a
// float field is written 0.1 rather than 0.10000000149011612.
double ShortestDouble(float value);
// Whether v can be narrowed to F without leaving F's range.
template <class F>
constexpr bool FitsIn(double v) {
  if constexpr (std::is_same_v<F, float>) {
    return !(v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max());
  } else {
    return true;
  }
}

// ---------------------------------------------------------------------------
// JSON form: an object with one member per field, in declaration order.

template <Record T>
Json RecordToJson(const T& record);
// Members missing from j leave the record's values as they are (a freshly
// constructed record keeps its defaults). A member of the wrong type keeps
// its value too and makes the result false; so does a j that is no object.
template <Record T>
bool RecordFromJson(const Json& j, T& record);

namespace record_detail {

template <class M>
Json ValueToJson(const M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    return Json(v);
  } else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>) {
    return Json(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_integral_v<M>) {
    return Json(static_cast<std::uint64_t>(v));
  } else if constexpr (std::is_same_v<M, float>) {
    return Json(ShortestDouble(v));
  } else if constexpr (std::is_floating_point_v<M>) {
    return Json(static_cast<double>(v));
  } else if constexpr (std::is_same_v<M, std::string>) {
    return Json(v);
  } else if constexpr (IsOptionalV<M>) {
    return v ? ValueToJson(*v) : Json(nullptr);
  } else if constexpr (IsVectorV<M>) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(ValueToJson(static_cast<const typename M::value_type&>(e)));
    return a;
  } else if constexpr (Record<M>) {
    return RecordToJson(v);
  } else {
    static_assert(kAlwaysFalse<M>, "this member kind has no JSON form");
  }
}

template <class M>
bool ValueFromJson(const Json& j, M& out) {
  if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<M>) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<M>::max())) return false;
      out = static_cast<M>(u);
      return true;
    }
    auto i = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<M>) {
      if (i < std::numeric_limits<M>::min() || i > std::numeric_limits<M>::max()) return false;
    } else {
      if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<M>::max()) return false;
    }
    out = static_cast<M>(i);
    return true;
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!FitsIn<M>(d)) return false;
    out = static_cast<M>(d);
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsOptionalV<M>) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename M::value_type v{};
    if (!ValueFromJson(j, v)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsVectorV<M>) {
    if (!j.is_array()) return false;
    M items;
    items.reserve(j.size());
    for (const auto& e : j) {
      typename M::value_type v{};
      if (!ValueFromJson(e, v)) return false;
      items.push_back(std::move(v));
    }
    out = std::move(items);
    return true;
  } else if constexpr (Record<M>) {
    return RecordFromJson(j, out);
  } else {
    static_assert(kAlwaysFalse<M>, "this member kind has no JSON form");
  }
}

}  // namespace record_detail

template <Record T>
Json RecordToJson(const T& record) {
  Json j = Json::object();
  ForEachMember(record, [&](const auto& f, const auto& m) { j[std::string(f.name)] = record_detail::ValueToJson(m); });
  return j;
}

template <Record T>
bool RecordFromJson(const Json& j, T& record) {
  if (!j.is_object()) return false;
  bool ok = true;
  ForEachMember(record, [&](const auto& f, auto& m) {
    auto it = j.find(std::string(f.name));
    if (it == j.end()) return;
    if (!record_detail::ValueFromJson(*it, m)) ok = false;
  });
  return ok;
}

// ---------------------------------------------------------------------------
// CSV cells: integer fields take an integer, float fields a decimal number,
// string fields the text as given. Any other kind cannot take a cell.

enum class CellKind { Integer, Decimal, Text, Unsupported };

template <class M>
constexpr CellKind CellKindOf() {
  if constexpr (std::is_same_v<M, bool>) {
    return CellKind::Unsupported;
  } else if constexpr (std::is_integral_v<M>) {
    return CellKind::Integer;
  } else if constexpr (std::is_floating_point_v<M>) {
    return CellKind::Decimal;
  } else if constexpr (std::is_same_v<M, std::string>) {
    return CellKind::Text;
  } else {
    return CellKind::Unsupported;
  }
}

// Stores cell in out. On failure out is left as it was and error says why.
template <class M>
bool ParseCell(std::string_view cell, M& out, std::string& error) {
  constexpr CellKind kind = CellKindOf<M>();
  if constexpr (kind == CellKind::Integer) {
    std::int64_t v = 0;
    if (!ParseInteger(cell, v) || v < static_cast<std::int64_t>(std::numeric_limits<M>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<M>::max()))) {
      error = "the cell is not an integer of the field's range";
      return false;
    }
    out = static_cast<M>(v);
    return true;
  } else if constexpr (kind == CellKind::Decimal) {
    double v = 0;
    if (!ParseDecimal(cell, v) || !FitsIn<M>(v)) {
      error = "the cell is not a decimal number";
      return false;
    }
    out = static_cast<M>(v);
    return true;
  } else if constexpr (kind == CellKind::Text) {
    out = std::string(cell);
    return true;
  } else {
    error = "the field's type cannot take a text cell";
    return false;
  }
}

}  // namespace sl
