/*
 * Builds a tar archive in memory: add() appends a 512-byte header and the padded data to body_, in
 * call order. bytes() puts the end marker on a copy, so members can still be added afterwards.
 */
#include "TarBuilder.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace tindrel::test {

TarBuilder& TarBuilder::add(char type, const std::string& name, const std::string& data,
                            const std::string& link, unsigned mode) {
  char header[512] = {};
  std::memcpy(header, name.data(), std::min<std::size_t>(name.size(), 100));
  std::snprintf(header + 100, 8, "%07o", mode);
  // An owner of its own, which an installer must not take over.
  std::snprintf(header + 108, 8, "%07o", 4321);
  std::snprintf(header + 116, 8, "%07o", 4321);
  std::snprintf(header + 124, 12, "%011zo", data.size());
  std::snprintf(header + 136, 12, "%011o", 0);
  header[156] = type;
  std::memcpy(header + 157, link.data(), std::min<std::size_t>(link.size(), 100));
  std::memcpy(header + 257, "ustar", 6);
  std::memcpy(header + 263, "00", 2);
  // The checksum counts its own field as eight blanks, so it must be computed after the other
  // fields are filled.
  std::memset(header + 148, ' ', 8);
  unsigned sum = 0;
  for (unsigned char byte : header) sum += byte;
  std::snprintf(header + 148, 8, "%06o", sum);
  body_.insert(body_.end(), header, header + 512);
  body_.insert(body_.end(), data.begin(), data.end());
  // 700 bytes of data get 324 of padding; the outer modulo gives none for exact multiples of 512.
  body_.resize(body_.size() + (512 - data.size() % 512) % 512, 0);
  return *this;
}

std::string TarBuilder::paxRecord(const std::string& key, const std::string& value) {
  // The length counts its own digits: "path" and "a" give 8 + 1 = 9, but "path" and "ab" give 9 +
  // 2 = 11.
  const std::size_t rest = key.size() + value.size() + 3;  // blank, '=' and line end
  std::size_t length = rest + 1;
  while (std::to_string(length).size() + rest != length) ++length;
  return std::to_string(length) + " " + key + "=" + value + "\n";
}

Bytes TarBuilder::bytes() const {
  Bytes archive = body_;
  archive.resize(archive.size() + 1024, 0);
  return archive;
}

}  // namespace tindrel::test
