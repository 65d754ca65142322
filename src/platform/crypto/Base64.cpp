#include "platform/crypto/Base64.h"

#include <nettle/base64.h>

namespace sl::crypto {
namespace {

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// nettle skips white space and does not look at the unused bits of the last
// group; a save file or a table must be exactly what we wrote, so check the
// shape first.
bool Canonical(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  const std::size_t data = text.size() - padding;
  for (std::size_t i = 0; i < data; ++i)
    if (Sextet(text[i]) < 0) return false;
  if (padding == 1) return (Sextet(text[data - 1]) & 0x3) == 0;
  if (padding == 2) return (Sextet(text[data - 1]) & 0xF) == 0;
  return true;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), bytes.data());
  return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (!Canonical(text)) return std::nullopt;
  std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::size_t written = out.size();
  if (!base64_decode_update(&ctx, &written, out.data(), text.size(), text.data())) return std::nullopt;
  if (!base64_decode_final(&ctx)) return std::nullopt;
  out.resize(written);
  return out;
}

}  // namespace sl::crypto
