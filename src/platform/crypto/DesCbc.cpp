/*
 * Encrypts and decrypts whole buffers with nettle's DES, adding the padding before encryption and
 * checking and removing it after decryption. Both directions check the sizes, build a key schedule
 * and run the chain on a local copy of the vector.
 */
#include "platform/crypto/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <array>

namespace sl::crypto {
namespace {

// Has to pass before Schedule() and the copy into chain, since des_set_key reads 8 bytes whatever
// the span's length.
bool SizesOk(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  return key.size() == DES_KEY_SIZE && iv.size() == DES_BLOCK_SIZE;
}

des_ctx Schedule(std::span<const std::uint8_t> key) {
  des_ctx ctx;
  // Returns 0 for weak keys but sets the schedule anyway; any key is ours to use.
  (void)des_set_key(&ctx, key.data());
  return ctx;
}

}  // namespace

std::vector<std::uint8_t> DesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                        std::span<const std::uint8_t> plain) {
  if (!SizesOk(key, iv)) return {};
  // 5 bytes get 3 of padding; 8 bytes get a full extra block, so the last byte is always a padding
  // count.
  const std::size_t pad = kDesBlockSize - plain.size() % kDesBlockSize;  // 1..8
  std::vector<std::uint8_t> buffer(plain.begin(), plain.end());
  buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));

  des_ctx ctx = Schedule(key);
  // nettle overwrites the vector as it chains the blocks, so it needs a writable copy.
  std::array<std::uint8_t, DES_BLOCK_SIZE> chain;
  std::copy(iv.begin(), iv.end(), chain.begin());
  std::vector<std::uint8_t> out(buffer.size());
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, chain.data(), buffer.size(),
              out.data(), buffer.data());
  return out;
}

std::optional<std::vector<std::uint8_t>> DesCbcDecrypt(std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv,
                                                       std::span<const std::uint8_t> cipher) {
  if (!SizesOk(key, iv)) return std::nullopt;
  // The empty case must go here, as out.back() below needs at least one byte.
  if (cipher.empty() || cipher.size() % kDesBlockSize != 0) return std::nullopt;

  des_ctx ctx = Schedule(key);
  std::array<std::uint8_t, DES_BLOCK_SIZE> chain;
  std::copy(iv.begin(), iv.end(), chain.begin());
  std::vector<std::uint8_t> out(cipher.size());
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, chain.data(), cipher.size(),
              out.data(), cipher.data());

  const std::uint8_t pad = out.back();
  if (pad == 0 || pad > kDesBlockSize) return std::nullopt;
  for (std::size_t i = out.size() - pad; i < out.size(); ++i)
    if (out[i] != pad) return std::nullopt;
  out.erase(out.end() - pad, out.end());
  return out;
}

}  // namespace sl::crypto
