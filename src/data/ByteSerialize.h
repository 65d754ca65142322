// Records <-> the bytes of a table file. A record's fields are read and
// written in the order of its Fields() list:
//
//   int32 / int16 / uint8 / float / double / std::string / bool (2 bytes)
//   std::vector or std::optional<std::vector> of int32, int16, uint8, float,
//   double, std::string or bool
//
// Any other kind (int64, nested records, lists of records) is skipped both
// ways: no bytes, and the field keeps the value its constructor gave it.
// A std::optional<std::vector> reads a count of 0 or less as none; a plain
// std::vector reads it as empty.
//
// A table file's plain bytes are a 16-bit row count, then per row the key
// (the PrimeKey field: int32, std::string or uint8) and the whole record.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/BytesConverter.h"
#include "data/ConfigTable.h"
#include "platform/core/Log.h"
#include "platform/serial/Record.h"

namespace sl {

namespace byte_detail {

template <class M>
inline constexpr bool IsScalar = std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::int16_t> ||
                                 std::is_same_v<M, std::uint8_t> || std::is_same_v<M, float> ||
                                 std::is_same_v<M, double> || std::is_same_v<M, std::string> ||
                                 std::is_same_v<M, bool>;

template <class M>
struct ArrayOf {
  static constexpr bool value = false;
};
template <class E>
struct ArrayOf<std::vector<E>> {
  static constexpr bool value = IsScalar<E>;
  static constexpr bool nullable = false;
  using Element = E;
};
template <class E>
struct ArrayOf<std::optional<std::vector<E>>> {
  static constexpr bool value = IsScalar<E>;
  static constexpr bool nullable = true;
  using Element = E;
};

template <class M>
inline constexpr bool IsBinary = IsScalar<M> || ArrayOf<M>::value;

template <class M>
M PopScalar(BytesConverter& c) {
  if constexpr (std::is_same_v<M, std::int32_t>) return c.PopInt();
  else if constexpr (std::is_same_v<M, std::int16_t>) return c.PopShort();
  else if constexpr (std::is_same_v<M, std::uint8_t>) return c.PopByte();
  else if constexpr (std::is_same_v<M, float>) return c.PopFloat();
  else if constexpr (std::is_same_v<M, double>) return c.PopDouble();
  else if constexpr (std::is_same_v<M, std::string>) return c.PopString();
  else return c.PopBoolean();
}

template <class E>
std::optional<std::vector<E>> PopArray(BytesConverter& c) {
  if constexpr (std::is_same_v<E, std::int32_t>) return c.PopIntArr();
  else if constexpr (std::is_same_v<E, std::int16_t>) return c.PopShortArr();
  else if constexpr (std::is_same_v<E, std::uint8_t>) return c.PopByteArr();
  else if constexpr (std::is_same_v<E, float>) return c.PopFloatArr();
  else if constexpr (std::is_same_v<E, double>) return c.PopDoubleArr();
  else if constexpr (std::is_same_v<E, std::string>) return c.PopStringArr();
  else return c.PopBooleanArr();
}

template <class M>
void ReadMember(BytesConverter& c, M& out) {
  if constexpr (IsScalar<M>) {
    out = PopScalar<M>(c);
  } else if constexpr (ArrayOf<M>::value) {
    auto values = PopArray<typename ArrayOf<M>::Element>(c);
    if constexpr (ArrayOf<M>::nullable) {
      out = std::move(values);
    } else {
      out = values ? std::move(*values) : M{};
    }
  }
}

// Appends one scalar the way the reader takes it back: bools as two bytes
// and bytes as one, so a written record always reads back the same.
template <class M>
bool AppendScalar(BytesConverter::Bytes& out, const M& v) {
  BytesConverter::Bytes b;
  if constexpr (std::is_same_v<M, bool>) {
    b = BytesConverter::GetBytes(static_cast<std::int16_t>(v ? 1 : 0));
  } else if constexpr (std::is_same_v<M, std::uint8_t>) {
    b = {v};
  } else {
    b = BytesConverter::GetBytes(v);
    if constexpr (std::is_same_v<M, std::string>) {
      if (b.empty()) return false;  // refused: too long
    }
  }
  out.insert(out.end(), b.begin(), b.end());
  return true;
}

template <class E>
bool AppendArray(BytesConverter::Bytes& out, const std::vector<E>& values) {
  if (values.size() > BytesConverter::kMaxPrefixed) {
    Log::Error("the array is too long for the table " + std::to_string(values.size()));
    return false;
  }
  if (!AppendScalar(out, static_cast<std::int16_t>(values.size()))) return false;
  for (const auto& v : values)
    if (!AppendScalar(out, static_cast<E>(v))) return false;
  return true;
}

template <class M>
bool WriteMember(BytesConverter::Bytes& out, const M& v) {
  if constexpr (IsScalar<M>) {
    return AppendScalar(out, v);
  } else if constexpr (ArrayOf<M>::value) {
    if constexpr (ArrayOf<M>::nullable) {
      // None is written as count 0, which reads back as none.
      if (!v) return AppendScalar(out, static_cast<std::int16_t>(0));
      return AppendArray(out, *v);
    } else {
      return AppendArray(out, v);
    }
  } else {
    return true;  // not part of the binary form
  }
}

template <class K>
inline constexpr bool IsKeyType =
    std::is_same_v<K, std::int32_t> || std::is_same_v<K, std::string> || std::is_same_v<K, std::uint8_t>;

inline constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

template <Record T>
constexpr std::size_t PrimeKeyIndex() {
  constexpr auto fields = T::Fields();
  std::size_t index = kNoKey;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((index == kNoKey && std::get<I>(fields).primeKey ? (void)(index = I) : (void)0), ...);
  }(std::make_index_sequence<FieldCount<T>()>{});
  return index;
}

template <Record T, std::size_t I = PrimeKeyIndex<T>()>
struct KeyField {
  using Type = typename std::tuple_element_t<I, std::remove_cvref_t<decltype(T::Fields())>>::MemberType;
  static constexpr bool usable = IsKeyType<Type>;
};
template <Record T>
struct KeyField<T, kNoKey> {
  using Type = std::int32_t;  // never stored: the table cannot be read
  static constexpr bool usable = false;
};

}  // namespace byte_detail

// The map key of T's table.
template <Record T>
using TableKey = std::conditional_t<byte_detail::KeyField<T>::usable, typename byte_detail::KeyField<T>::Type,
                                    std::int32_t>;
template <Record T>
inline constexpr bool HasUsableKey = byte_detail::KeyField<T>::usable;

template <Record T>
using TableRows = OrderedMap<TableKey<T>, T>;

class ByteSerialize {
 public:
  using Bytes = BytesConverter::Bytes;

  // A T from its parameterless constructor, then filled field by field. On a
  // short buffer the cursor fails (see BytesConverter) and the rest of the
  // fields keep their constructed values.
  template <Record T>
  static T DeserializationBytes(BytesConverter& cursor) {
    T record{};
    ForEachMember(record, [&](const auto&, auto& member) { byte_detail::ReadMember(cursor, member); });
    return record;
  }

  // The record's fields in the reader's encodings. None (with an error log)
  // when a string or an array does not fit its 16-bit prefix.
  template <Record T>
  static std::optional<Bytes> SerializeObject(const T& record) {
    Bytes out;
    bool ok = true;
    ForEachMember(record, [&](const auto&, const auto& member) {
      if (ok) ok = byte_detail::WriteMember(out, member);
    });
    if (!ok) return std::nullopt;
    return out;
  }

  // A whole table from its plain (decrypted) bytes. None with a log line when
  // the bytes run short or T has no usable key field.
  template <Record T>
  static std::optional<TableRows<T>> ReadTable(std::span<const std::uint8_t> plain) {
    if constexpr (!HasUsableKey<T>) {
      Log::Error("the prime key is not exist " + RecordName<T>());
      return std::nullopt;
    } else {
      BytesConverter cursor(plain, 0);
      TableRows<T> rows;
      const int count = cursor.PopShort();
      if (cursor.Failed()) return std::nullopt;
      for (int i = 0; i < count; ++i) {
        TableKey<T> key{};
        byte_detail::ReadMember(cursor, key);
        T record = DeserializationBytes<T>(cursor);
        if (cursor.Failed()) return std::nullopt;
        rows.Set(key, std::move(record));
      }
      return rows;
    }
  }

  // The plain bytes of a table file: count, then key and record per row, the
  // key taken from each record's key field. None with a log when T has no
  // usable key, there are more than 32767 rows or a row does not encode.
  template <Record T>
  static std::optional<Bytes> WriteTable(const std::vector<T>& records) {
    if constexpr (!HasUsableKey<T>) {
      Log::Error("the prime key is not exist " + RecordName<T>());
      return std::nullopt;
    } else {
      if (records.size() > BytesConverter::kMaxPrefixed) {
        Log::Error("the table has too many rows " + std::to_string(records.size()));
        return std::nullopt;
      }
      constexpr std::size_t keyIndex = byte_detail::PrimeKeyIndex<T>();
      Bytes out = BytesConverter::GetBytes(static_cast<std::int16_t>(records.size()));
      for (const T& record : records) {
        const auto& key = record.*(std::get<keyIndex>(T::Fields()).member);
        if (!byte_detail::WriteMember(out, key)) return std::nullopt;
        auto body = SerializeObject(record);
        if (!body) return std::nullopt;
        out.insert(out.end(), body->begin(), body->end());
      }
      return out;
    }
  }
};

}  // namespace sl
