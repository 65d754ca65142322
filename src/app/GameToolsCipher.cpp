// GameTools' cipher: the save file and the table files share the build's
// DES key and vector. The key never reaches the log.
#include <string_view>

#include "BuildSettings.h"
#include "app/GameTools.h"
#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/DesCbc.h"

namespace sl {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::span<const std::uint8_t> Key() { return Bytes(build::kDesKey); }
std::span<const std::uint8_t> Iv() { return Bytes(build::kDesIv); }

void SetOk(bool* ok, bool value) {
  if (ok) *ok = value;
}

}  // namespace

std::vector<std::uint8_t> GameTools::Encrypt(const std::vector<std::uint8_t>& bytes) {
  return crypto::DesCbcEncrypt(Key(), Iv(), bytes);
}

std::vector<std::uint8_t> GameTools::Decrypt(const std::vector<std::uint8_t>& bytes, bool* ok) {
  auto plain = crypto::DesCbcDecrypt(Key(), Iv(), bytes);
  if (!plain) {
    Log::Error("the cipher data cannot be decrypted");
    SetOk(ok, false);
    return {};
  }
  SetOk(ok, true);
  return std::move(*plain);
}

std::string GameTools::Encrypt(const std::string& text) {
  return crypto::Base64Encode(crypto::DesCbcEncrypt(Key(), Iv(), Bytes(text)));
}

std::string GameTools::Decrypt(const std::string& text, bool* ok) {
  auto cipher = crypto::Base64Decode(text);
  if (!cipher) {
    Log::Error("the cipher text is not base64");
    SetOk(ok, false);
    return {};
  }
  bool decrypted = false;
  auto plain = Decrypt(*cipher, &decrypted);
  SetOk(ok, decrypted);
  return std::string(plain.begin(), plain.end());
}

}  // namespace sl
