/*
 * Checks DES-CBC and Base64 against fixed answers and malformed input, then the GameTools calls
 * that combine the two. The text form of GameTools is Base64 around the DES output under the build
 * key, while its byte form has no Base64 step. Failures come back as an empty result with the ok
 * flag cleared and a log entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "app/GameTools.h"
#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/DesCbc.h"

namespace sl {
namespace {

// A literal passed here ends at its first zero byte, so keys and texts containing one cannot be
// written this way.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Takes two digits at a time, so "70af" becomes 0x70, 0xaf. A single digit left at the end is
// ignored.
std::vector<std::uint8_t> Hex(std::string_view hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// Expected values from: openssl enc -des-cbc -K <key hex> -iv <iv hex> -provider legacy -provider default
struct DesCase {
  const char* key;
  const char* iv;
  const char* plain;
  const char* cipherHex;
};
// Padding always adds 1 to 8 bytes: the 17 bytes of the first text become 24, the empty text 8,
// and the 8 bytes of the last 16.
const DesCase kDesCases[] = {
    {"siegeKey", "lineIV01", "攻城 Siegeline!", "70af333bec12fbde775c36b7184850bc6c143a5573be692c"},
    {"siegeKey", "lineIV01", "", "4f730aa1d3be5658"},  // a whole block of padding
    {"\x01\x01\x01\x01\x01\x01\x01\x01", "lineIV01", "12345678", "cef9f8eeffe45f6e26e575c593116858"},  // weak key
};

TEST(CipherDes, MatchesKnownAnswersBothWays) {
  for (const auto& c : kDesCases) {
    const auto expected = Hex(c.cipherHex);
    EXPECT_EQ(crypto::DesCbcEncrypt(Bytes(c.key), Bytes(c.iv), Bytes(c.plain)), expected) << c.plain;
    auto back = crypto::DesCbcDecrypt(Bytes(c.key), Bytes(c.iv), expected);
    ASSERT_TRUE(back) << c.plain;
    EXPECT_EQ(*back, Bytes(c.plain));
  }
}

TEST(CipherDes, RejectsBrokenCipherText) {
  const auto key = Bytes("siegeKey"), iv = Bytes("lineIV01");
  auto good = Hex(kDesCases[0].cipherHex);
  EXPECT_FALSE(crypto::DesCbcDecrypt(key, iv, {}));
  // 23 bytes are not a whole number of 8-byte blocks.
  EXPECT_FALSE(crypto::DesCbcDecrypt(key, iv, std::vector<std::uint8_t>(good.begin(), good.end() - 1)));
  EXPECT_FALSE(crypto::DesCbcDecrypt(Bytes("otherKey"), iv, good));  // garbage padding
  EXPECT_FALSE(crypto::DesCbcDecrypt(Bytes("short"), iv, good));
}

TEST(CipherBase64, DecodesOnlyCanonicalText) {
  EXPECT_EQ(crypto::Base64Encode(Bytes("Siege")), "U2llZ2U=");
  EXPECT_EQ(crypto::Base64Encode({}), "");
  EXPECT_EQ(*crypto::Base64Decode("U2llZ2U="), Bytes("Siege"));
  EXPECT_EQ(*crypto::Base64Decode("U2llZ2Vs"), Bytes("Siegel"));
  EXPECT_EQ(*crypto::Base64Decode("U2k="), Bytes("Si"));
  EXPECT_TRUE(crypto::Base64Decode("")->empty());
  // Canonical also means that unused bits are zero: "U2llZ2U=" is accepted, but the V in
  // "U2llZ2V=" sets one of the two bits that belong to no byte.
  for (const char* bad : {"U2llZ2U", "U2ll Z2U=", "U2llZ2U=\n", "U2ll=2U=", "U2llZ2V=", "U2l===", "U2-_", "===="})
    EXPECT_FALSE(crypto::Base64Decode(bad)) << bad;
}

TEST(CipherGameTools, UsesTheBuildKeyAndRoundTripsChineseText) {
  const std::string text = "{\n  \"name\": \"无敌的将军\",\n  \"gold\": 120\n}";
  const std::string stored = GameTools::Encrypt(text);
  auto raw = crypto::Base64Decode(stored);
  ASSERT_TRUE(raw);
  EXPECT_EQ(*raw, crypto::DesCbcEncrypt(Bytes(build::kDesKey), Bytes(build::kDesIv), Bytes(text)));
  EXPECT_EQ(raw->size() % 8, 0u);

  // Starts as the opposite of what is expected, so a call that never writes the flag is noticed.
  bool ok = false;
  EXPECT_EQ(GameTools::Decrypt(stored, &ok), text);
  EXPECT_TRUE(ok);
  const auto bytes = Bytes("表格 bytes");
  EXPECT_EQ(GameTools::Decrypt(GameTools::Encrypt(bytes), &ok), bytes);
  EXPECT_TRUE(ok);
}

TEST(CipherGameTools, FailuresLogAndReportNotOk) {
  LogCapture log;
  bool ok = true;
  EXPECT_EQ(GameTools::Decrypt(std::string("not base64!"), &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains("the cipher text is not base64"));
  ok = true;
  EXPECT_TRUE(GameTools::Decrypt(std::vector<std::uint8_t>(7, 1), &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains("the cipher data cannot be decrypted"));
  for (const auto& e : log.Entries()) {
    EXPECT_EQ(e.message.find(build::kDesKey), std::string::npos);
    EXPECT_EQ(e.message.find(build::kDesIv), std::string::npos);
  }
}

}  // namespace
}  // namespace sl
