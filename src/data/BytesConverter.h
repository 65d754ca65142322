// A read cursor over the bytes of a table file, and the encoders of the same
// format. Every number is big-endian; strings and arrays carry a signed
// 16-bit length or count.
//
// A read that runs past the end fails: it logs "字节数组不足" (once per
// cursor), returns a zero value, and every later read of that cursor fails
// too, so a caller checks Failed() once after a record rather than after
// every field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sl {

class BytesConverter {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Longest string (UTF-8 bytes) and array the 16-bit prefixes can hold.
  static constexpr std::size_t kMaxPrefixed = 32767;

  // The buffer is not copied: it must outlive the cursor.
  explicit BytesConverter(std::span<const std::uint8_t> buffer, std::int32_t position = 0);

  std::uint8_t PopByte();
  std::int16_t PopShort();
  std::int32_t PopInt();
  std::int64_t PopLong();
  float PopFloat();
  double PopDouble();
  // Two bytes; true when the second one is not zero.
  bool PopBoolean();
  // Empty for a length of 0 or less (only the two length bytes are consumed).
  std::string PopString();

  // None for a count of 0 or less (only the two count bytes are consumed).
  std::optional<std::vector<std::int32_t>> PopIntArr();
  std::optional<std::vector<std::int16_t>> PopShortArr();
  std::optional<std::vector<float>> PopFloatArr();
  std::optional<std::vector<double>> PopDoubleArr();
  std::optional<std::vector<std::string>> PopStringArr();
  std::optional<std::vector<std::uint8_t>> PopByteArr();
  std::optional<std::vector<bool>> PopBooleanArr();

  std::int32_t Position() const { return position_; }
  bool Failed() const { return failed_; }

  // Encoders. Strings longer than kMaxPrefixed UTF-8 bytes and arrays longer
  // than kMaxPrefixed elements are refused with an error log and give an
  // empty result; every accepted string or array encodes to 2 bytes at least.
  static Bytes GetBytes(std::int32_t value);
  static Bytes GetBytes(std::int16_t value);
  static Bytes GetBytes(float value);
  static Bytes GetBytes(double value);
  static Bytes GeyBytes(std::int64_t value);
  static Bytes GetBytes(bool value);  // one byte: 1 or 0
  static Bytes GetBytes(const std::string& value);
  static Bytes GetBytes(const char* value) { return GetBytes(std::string(value)); }
  static Bytes GetBytes(const std::vector<std::int32_t>& values);
  static Bytes GetBytes(const std::vector<std::int16_t>& values);
  static Bytes GetBytes(const std::vector<float>& values);
  static Bytes GetBytes(const std::vector<double>& values);
  static Bytes GetBytes(const std::vector<std::string>& values);
  static Bytes GetBytes(const std::vector<bool>& values);  // one byte each
  static Bytes GetBytes(const std::vector<std::int64_t>& values);

 private:
  // Whether `count` more bytes can be read; fails the cursor when not.
  bool Judge(std::size_t count);
  void Fail();
  std::uint64_t PopBigEndian(std::size_t count);
  // The count of an array, or -1 when it reads as none or the read failed.
  int PopCount();

  std::span<const std::uint8_t> buffer_;
  std::int32_t position_;
  bool failed_ = false;
};

}  // namespace sl
