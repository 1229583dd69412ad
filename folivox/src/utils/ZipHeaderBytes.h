// The little-endian fields of ZIP headers: built into one buffer for a single checked write,
// and read back from a package in memory.
#pragma once

#include <QByteArray>
#include <cstdint>

class ZipHeaderBytes {
 public:
  ZipHeaderBytes& u16(std::uint16_t value) {
    bytes_.append(char(value & 0xFF)).append(char(value >> 8));
    return *this;
  }
  ZipHeaderBytes& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
  const QByteArray& bytes() const { return bytes_; }

  // `at` must leave room for the field.
  static std::uint16_t read16(const uchar* at) { return std::uint16_t(at[0] | at[1] << 8); }
  static std::uint32_t read32(const uchar* at) {
    return std::uint32_t(read16(at)) | std::uint32_t(read16(at + 2)) << 16;
  }
  // Overwrite a field of a header held in `bytes`.
  static void write16(QByteArray& bytes, int at, std::uint16_t value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
  }
  static void write32(QByteArray& bytes, int at, std::uint32_t value) {
    write16(bytes, at, std::uint16_t(value & 0xFFFF));
    write16(bytes, at + 2, std::uint16_t(value >> 16));
  }

 private:
  QByteArray bytes_;
};
