#include "devices/SupportedUsbDevices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tavisk {
namespace {

// Product data of the supported camera models; the release's full list goes here.
constexpr std::array<std::string_view, 3> kSupportedUsbDevices = {
    "0c45636d",
    "1bcf0b15",
    "0bda5880",
};

bool inTable(const std::string& key) {
  return std::any_of(
      kSupportedUsbDevices.begin(), kSupportedUsbDevices.end(), [&key](std::string_view entry) {
        return entry.size() == key.size() &&
               std::equal(entry.begin(), entry.end(), key.begin(), [](char a, char b) {
                 return std::tolower(static_cast<unsigned char>(a)) == b;
               });
      });
}

}  // namespace

std::string normalizeHexId(const char* text) {
  std::string digits;
  if (text == nullptr) return digits;
  for (const char* c = text; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (std::isxdigit(byte)) digits.push_back(static_cast<char>(std::tolower(byte)));
  }
  if (!digits.empty() && digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

bool isSupportedUsbDevice(const char* pidText, const char* vidText) {
  const std::string p = normalizeHexId(pidText);
  const std::string v = normalizeHexId(vidText);
  if (p.empty() || v.empty()) return false;
  return inTable(p + v) || inTable(v + p);
}

}  // namespace tavisk
