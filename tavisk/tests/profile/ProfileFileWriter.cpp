#include "ProfileFileWriter.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "core/AesContext.h"

namespace profiletest {
namespace {

uint8_t times2(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0)); }

// The forward cipher, over the SDK's own key schedule; the SDK itself only decrypts.
void encryptBlock(const tavisk::AesContext& context, uint8_t state[16]) {
  auto addRoundKey = [&](int round) {
    for (int i = 0; i < 16; ++i) state[i] ^= context.roundKeys[16 * round + i];
  };
  auto subBytesAndShiftRows = [&] {
    uint8_t shifted[16];
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        shifted[row + 4 * column] = tavisk::kAesSbox[state[row + 4 * ((column + row) % 4)]];
      }
    }
    std::memcpy(state, shifted, 16);
  };
  addRoundKey(0);
  for (int round = 1; round <= 10; ++round) {
    subBytesAndShiftRows();
    if (round != 10) {
      for (int column = 0; column < 4; ++column) {
        uint8_t* c = state + 4 * column;
        const uint8_t a0 = c[0], a1 = c[1], a2 = c[2], a3 = c[3];
        const uint8_t all = a0 ^ a1 ^ a2 ^ a3;
        c[0] ^= all ^ times2(a0 ^ a1);
        c[1] ^= all ^ times2(a1 ^ a2);
        c[2] ^= all ^ times2(a2 ^ a3);
        c[3] ^= all ^ times2(a3 ^ a0);
      }
    }
    addRoundKey(round);
  }
}

void appendU32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

std::vector<uint8_t> encryptBlocks(std::vector<uint8_t> data, const char* keyText,
                                   const std::array<uint8_t, 16>& iv) {
  if (data.size() % 16 != 0) throw std::invalid_argument("not whole blocks");
  tavisk::AesContext context;
  tavisk::aesInit(context, reinterpret_cast<const uint8_t*>(keyText), iv.data());
  uint8_t chain[16];
  std::memcpy(chain, iv.data(), 16);
  for (size_t offset = 0; offset < data.size(); offset += 16) {
    uint8_t* block = data.data() + offset;
    for (int i = 0; i < 16; ++i) block[i] ^= chain[i];
    encryptBlock(context, block);
    std::memcpy(chain, block, 16);
  }
  return data;
}

std::vector<uint8_t> padPkcs7(const std::string& text) {
  std::vector<uint8_t> padded(text.begin(), text.end());
  const size_t padding = 16 - text.size() % 16;
  padded.insert(padded.end(), padding, static_cast<uint8_t>(padding));
  return padded;
}

std::vector<uint8_t> headerBytes(const Header& header, const std::array<uint8_t, 16>& iv) {
  std::vector<uint8_t> bytes;
  appendU32(bytes, header.magic);
  appendU32(bytes, header.version);
  appendU32(bytes, header.plainLength);
  bytes.insert(bytes.end(), iv.begin(), iv.end());
  return bytes;
}

std::vector<uint8_t> profileBytes(const std::string& json, const char* keyText) {
  std::vector<uint8_t> bytes = headerBytes({.plainLength = static_cast<uint32_t>(json.size())});
  const std::vector<uint8_t> cipher = encryptBlocks(padPkcs7(json), keyText, kIv);
  bytes.insert(bytes.end(), cipher.begin(), cipher.end());
  return bytes;
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace profiletest
