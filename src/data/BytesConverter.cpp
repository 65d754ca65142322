/*
 * Reads and writes big-endian numbers, strings and arrays as raw bytes. Fixed-size reads go
 * through PopBigEndian, which asks Judge for room, builds an unsigned value and moves the
 * position; strings and arrays first read a 16-bit count the same way. Once a read fails, failed_
 * stays set and later reads give zero values or none without moving the position. On the writing
 * side the encoders rest on PushBigEndian, arrays share EncodeArray, and an empty result means the
 * value was refused.
 */
#include "data/BytesConverter.h"

#include <cstring>

#include "platform/core/Log.h"

namespace sl {
namespace {

constexpr const char* kShortOfBytes = "字节数组不足";

// std::bit_cast without needing it from the library.
template <class To, class From>
To BitCast(const From& from) {
  // The copy below takes sizeof(To) bytes, so a smaller From would be read past its end.
  static_assert(sizeof(To) == sizeof(From));
  To to;
  // Copying the bytes keeps the bit pattern and avoids the aliasing trouble of a pointer cast.
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

void PushBigEndian(BytesConverter::Bytes& out, std::uint64_t value, std::size_t count) {
  // The test comes before the decrement, so the unsigned i runs from count - 1 down to 0 without
  // wrapping in the body. With count 2, 0x0102 is shifted by 8 and then 0, which pushes 01 and
  // then 02.
  for (std::size_t i = count; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool PrefixFits(std::size_t n, const char* what) {
  if (n <= BytesConverter::kMaxPrefixed) return true;
  Log::Error(std::string(what) + std::to_string(n));
  return false;
}

BytesConverter::Bytes CountPrefix(std::size_t n) {
  BytesConverter::Bytes out;
  PushBigEndian(out, n, 2);
  return out;
}

template <class T, class Encode>
BytesConverter::Bytes EncodeArray(const std::vector<T>& values, Encode&& encode) {
  // Refusal gives no bytes at all, while an accepted empty array still gives its prefix 00 00, so
  // callers can tell the two apart.
  if (!PrefixFits(values.size(), "the array is too long for the table ")) return {};
  BytesConverter::Bytes out = CountPrefix(values.size());
  for (const auto& v : values) {
    // One refused element drops the whole array, as the prefix already promises the full count.
    if (!encode(out, static_cast<T>(v))) return {};
  }
  return out;
}

}  // namespace

BytesConverter::BytesConverter(std::span<const std::uint8_t> buffer, std::int32_t position)
    : buffer_(buffer), position_(position) {}

void BytesConverter::Fail() {
  if (!failed_) Log::Error(kShortOfBytes);
  failed_ = true;
}

// The size check subtracts the position instead of adding count to it, so a huge count cannot
// overflow; the position test before it keeps that subtraction from wrapping. With 10 bytes and
// position 8, a count of 2 passes and 3 fails. A position at the end fails even for a count of 0.
bool BytesConverter::Judge(std::size_t count) {
  if (failed_) return false;
  // The read must start inside the buffer and end inside it too.
  if (position_ < 0 || static_cast<std::size_t>(position_) >= buffer_.size() ||
      count > buffer_.size() - static_cast<std::size_t>(position_)) {
    Fail();
    return false;
  }
  return true;
}

std::uint64_t BytesConverter::PopBigEndian(std::size_t count) {
  if (!Judge(count)) return 0;
  std::uint64_t v = 0;
  // Each step moves the earlier bytes up by one byte, so 01 02 becomes 0x0102, which is 258.
  for (std::size_t i = 0; i < count; ++i) v = (v << 8) | buffer_[static_cast<std::size_t>(position_) + i];
  position_ += static_cast<std::int32_t>(count);
  return v;
}

std::uint8_t BytesConverter::PopByte() { return static_cast<std::uint8_t>(PopBigEndian(1)); }
// The signed readers get their sign from this narrowing cast: FF FE is 0xFFFE unsigned and becomes
// -2.
std::int16_t BytesConverter::PopShort() { return static_cast<std::int16_t>(PopBigEndian(2)); }
std::int32_t BytesConverter::PopInt() { return static_cast<std::int32_t>(PopBigEndian(4)); }
std::int64_t BytesConverter::PopLong() { return static_cast<std::int64_t>(PopBigEndian(8)); }
float BytesConverter::PopFloat() { return BitCast<float>(static_cast<std::uint32_t>(PopBigEndian(4))); }
double BytesConverter::PopDouble() { return BitCast<double>(PopBigEndian(8)); }
bool BytesConverter::PopBoolean() { return (PopBigEndian(2) & 0xFF) != 0; }

std::string BytesConverter::PopString() {
  const int length = PopShort();
  // A failed PopShort gives 0, so this covers a failed prefix as well as an empty or negative
  // length.
  if (length <= 0 || failed_) return {};
  if (!Judge(static_cast<std::size_t>(length))) return {};
  // The start has to be taken before the position moves past the text.
  const auto* start = buffer_.data() + position_;
  position_ += length;
  return std::string(reinterpret_cast<const char*>(start), static_cast<std::size_t>(length));
}

// Folds a failed read, a zero count and a negative count into -1. Only the first leaves the cursor
// failed, so Failed() is what tells a missing array from a broken one.
int BytesConverter::PopCount() {
  const int count = PopShort();
  return failed_ || count <= 0 ? -1 : count;
}

// The count comes from a signed 16-bit value, so reserve is asked for 32767 elements at most, even
// when the bytes are damaged. A read that fails midway discards the elements already read, so no
// partial array comes out.
#define SL_POP_ARRAY(Name, Type, PopOne)             \
  std::optional<std::vector<Type>> BytesConverter::Name() { \
    const int count = PopCount();                    \
    if (count < 0) return std::nullopt;              \
    std::vector<Type> out;                           \
    out.reserve(static_cast<std::size_t>(count));    \
    for (int i = 0; i < count; ++i) {                \
      Type v = PopOne();                             \
      if (failed_) return std::nullopt;              \
      out.push_back(std::move(v));                   \
    }                                                \
    return out;                                      \
  }

SL_POP_ARRAY(PopIntArr, std::int32_t, PopInt)
SL_POP_ARRAY(PopShortArr, std::int16_t, PopShort)
SL_POP_ARRAY(PopFloatArr, float, PopFloat)
SL_POP_ARRAY(PopDoubleArr, double, PopDouble)
SL_POP_ARRAY(PopStringArr, std::string, PopString)
SL_POP_ARRAY(PopByteArr, std::uint8_t, PopByte)
SL_POP_ARRAY(PopBooleanArr, bool, PopBoolean)
#undef SL_POP_ARRAY

BytesConverter::Bytes BytesConverter::GetBytes(std::int32_t value) {
  Bytes out;
  // A negative value is written as its two's complement bits: -2 becomes FF FF FF FE.
  PushBigEndian(out, static_cast<std::uint32_t>(value), 4);
  return out;
}
BytesConverter::Bytes BytesConverter::GetBytes(std::int16_t value) {
  Bytes out;
  PushBigEndian(out, static_cast<std::uint16_t>(value), 2);
  return out;
}
BytesConverter::Bytes BytesConverter::GetBytes(float value) {
  Bytes out;
  // The bit pattern is written, not a rounded number, so 1.0f becomes 3F 80 00 00.
  PushBigEndian(out, BitCast<std::uint32_t>(value), 4);
  return out;
}
BytesConverter::Bytes BytesConverter::GetBytes(double value) {
  Bytes out;
  PushBigEndian(out, BitCast<std::uint64_t>(value), 8);
  return out;
}
BytesConverter::Bytes BytesConverter::GeyBytes(std::int64_t value) {
  Bytes out;
  PushBigEndian(out, static_cast<std::uint64_t>(value), 8);
  return out;
}
BytesConverter::Bytes BytesConverter::GetBytes(bool value) { return Bytes{static_cast<std::uint8_t>(value ? 1 : 0)}; }

BytesConverter::Bytes BytesConverter::GetBytes(const std::string& value) {
  if (!PrefixFits(value.size(), "the string is too long for the table ")) return {};
  Bytes out = CountPrefix(value.size());
  // The prefix counts bytes, not characters, and no terminator follows: "ab" becomes 00 02 61 62.
  out.insert(out.end(), value.begin(), value.end());
  return out;
}

namespace {
// Fits the encode callback of EncodeArray. Fixed-size values cannot be too long, so it has no
// failing case.
template <class T>
bool AppendFixed(BytesConverter::Bytes& out, T v) {
  auto b = BytesConverter::GetBytes(v);
  out.insert(out.end(), b.begin(), b.end());
  return true;
}
}  // namespace

BytesConverter::Bytes BytesConverter::GetBytes(const std::vector<std::int32_t>& values) {
  return EncodeArray(values, AppendFixed<std::int32_t>);
}
BytesConverter::Bytes BytesConverter::GetBytes(const std::vector<std::int16_t>& values) {
  return EncodeArray(values, AppendFixed<std::int16_t>);
}
BytesConverter::Bytes BytesConverter::GetBytes(const std::vector<float>& values) {
  return EncodeArray(values, AppendFixed<float>);
}
BytesConverter::Bytes BytesConverter::GetBytes(const std::vector<double>& values) {
  return EncodeArray(values, AppendFixed<double>);
}
BytesConverter::Bytes BytesConverter::GetBytes(const std::vector<bool>& values) {
  return EncodeArray(values, AppendFixed<bool>);
}
BytesConverter::Bytes BytesConverter::GetBytes(const std::vector<std::int64_t>& values) {
  // AppendFixed cannot serve here because it calls GetBytes, and the single int64 encoder is
  // GeyBytes.
  return EncodeArray(values, [](Bytes& out, std::int64_t v) {
    auto b = GeyBytes(v);
    out.insert(out.end(), b.begin(), b.end());
    return true;
  });
}
BytesConverter::Bytes BytesConverter::GetBytes(const std::vector<std::string>& values) {
  return EncodeArray(values, [](Bytes& out, const std::string& v) {
    auto b = GetBytes(v);
    if (b.empty()) return false;  // refused string refuses the array
    out.insert(out.end(), b.begin(), b.end());
    return true;
  });
}

}  // namespace sl
