// DES in CBC mode with PKCS#7 padding. Key and vector are 8 bytes each;
// DES parity bits are neither set nor checked, and weak keys are accepted,
// because the files we read were made with whatever 8 characters the build
// was given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sl::crypto {

inline constexpr std::size_t kDesBlockSize = 8;

// Always succeeds for an 8-byte key and vector; the result is the next
// multiple of 8 above the input length. Empty for a key or vector of another size.
std::vector<std::uint8_t> DesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                        std::span<const std::uint8_t> plain);

// None when the input is not a whole number of blocks, the padding is not
// valid PKCS#7, or the key or vector has the wrong size.
std::optional<std::vector<std::uint8_t>> DesCbcDecrypt(std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv,
                                                       std::span<const std::uint8_t> cipher);

}  // namespace sl::crypto
