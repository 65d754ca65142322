// Base64 with the standard alphabet and "=" padding, no line breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sl::crypto {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Strict: the length is a multiple of 4, every character is of the alphabet,
// "=" appears only as one or two final padding characters and the unused
// bits of the last group are zero. White space is not skipped. None otherwise.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace sl::crypto
