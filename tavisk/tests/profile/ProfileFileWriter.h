#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes device profile files the way the product's tooling does: AES-128-CBC over the JSON
// text with PKCS#7 padding, behind the 28-byte header.
namespace profiletest {

inline constexpr char kDefaultKey[] = "qzv-trellis-bramble-9184-okapi-x";
inline constexpr uint32_t kMagic = 0x54564446;
inline constexpr std::array<uint8_t, 16> kIv = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                                0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// CBC encryption of whole blocks (the length must be a multiple of 16).
std::vector<uint8_t> encryptBlocks(std::vector<uint8_t> data, const char* keyText,
                                   const std::array<uint8_t, 16>& iv);
std::vector<uint8_t> padPkcs7(const std::string& text);

struct Header {
  uint32_t magic = kMagic;
  uint32_t version = 1;
  uint32_t plainLength = 0;
};
std::vector<uint8_t> headerBytes(const Header& header, const std::array<uint8_t, 16>& iv = kIv);

// A complete, well-formed profile of the JSON text.
std::vector<uint8_t> profileBytes(const std::string& json, const char* keyText = kDefaultKey);

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace profiletest
