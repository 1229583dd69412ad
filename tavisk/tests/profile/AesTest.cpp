#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFileWriter.h"
#include "core/AesContext.h"
#include "core/DeviceProfile.h"

namespace {

std::vector<uint8_t> fromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

TEST(Aes128, DecryptsPublishedVectors) {
  struct Case {
    const char* name;
    const char* key;
    const char* iv;
    const char* cipher;
    const char* plain;
  } cases[] = {
      // FIPS-197 appendix C.1 (one block; a zero IV makes CBC a plain block decryption).
      {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00000000000000000000000000000000",
       "69c4e0d86a7b0430d8cdb78070b4c55a", "00112233445566778899aabbccddeeff"},
      // SP 800-38A F.2.2, CBC-AES128 over four blocks.
      {"SP 800-38A F.2.2", "2b7e151628aed2a6abf7158809cf4f3c", "000102030405060708090a0b0c0d0e0f",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
       "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
       "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> key = fromHex(c.key);
    const std::vector<uint8_t> iv = fromHex(c.iv);
    std::vector<uint8_t> data = fromHex(c.cipher);
    tavisk::AesContext context;
    tavisk::aesInit(context, key.data(), iv.data());
    tavisk::aesCbcDecrypt(context, data.data(), data.size());
    EXPECT_EQ(data, fromHex(c.plain)) << c.name;
  }
}

TEST(Aes128, TestEncryptorRoundTrips) {
  const std::string text = "{\"virtual_resolution_enabled\": true, \"rules\": []}";
  const std::vector<uint8_t> padded = profiletest::padPkcs7(text);
  const std::vector<uint8_t> cipher =
      profiletest::encryptBlocks(padded, profiletest::kDefaultKey, profiletest::kIv);
  EXPECT_NE(cipher, padded);
  const std::vector<uint8_t> plain = tavisk::decryptProfileData(
      cipher.data(), cipher.size(), reinterpret_cast<const uint8_t*>(profiletest::kDefaultKey),
      profiletest::kIv.data());
  EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
}

TEST(DecryptProfileData, RefusesBadLengthAndPadding) {
  const uint8_t* key = reinterpret_cast<const uint8_t*>(profiletest::kDefaultKey);
  const uint8_t* iv = profiletest::kIv.data();
  const std::vector<uint8_t> block(32, 0x41);
  EXPECT_TRUE(tavisk::decryptProfileData(nullptr, 32, key, iv).empty());
  EXPECT_TRUE(tavisk::decryptProfileData(block.data(), 0, key, iv).empty());
  EXPECT_TRUE(tavisk::decryptProfileData(block.data(), 15, key, iv).empty());
  EXPECT_TRUE(tavisk::decryptProfileData(block.data(), 17, key, iv).empty());

  struct Case {
    const char* name;
    std::vector<uint8_t> tail;  // the last bytes of the 32-byte plain text
    size_t expectedLength;      // 0: refused
  } cases[] = {
      {"final byte 0", {0}, 0},
      {"final byte 17", {17}, 0},
      {"padding bytes differ", {4, 3, 4, 4}, 0},
      {"one byte of padding", {1}, 31},
      {"four bytes of padding", {4, 4, 4, 4}, 28},
      {"a whole block of padding", std::vector<uint8_t>(16, 16), 16},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> plain(32, 'x');
    std::copy(c.tail.begin(), c.tail.end(), plain.end() - static_cast<long>(c.tail.size()));
    const std::vector<uint8_t> cipher =
        profiletest::encryptBlocks(plain, profiletest::kDefaultKey, profiletest::kIv);
    const std::vector<uint8_t> result =
        tavisk::decryptProfileData(cipher.data(), cipher.size(), key, iv);
    EXPECT_EQ(result.size(), c.expectedLength) << c.name;
    if (c.expectedLength != 0) {
      EXPECT_TRUE(std::equal(result.begin(), result.end(), plain.begin())) << c.name;
    }
  }
}

}  // namespace
