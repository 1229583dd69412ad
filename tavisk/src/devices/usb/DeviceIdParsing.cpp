#include "devices/usb/DeviceIdParsing.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Utf8Text.h"

namespace tavisk {

Utf8CopyResult copyUtf8Truncated(char* destination, size_t destinationSize, const char* source,
                                 size_t sourceLength) {
  if (destination == nullptr || destinationSize == 0 || source == nullptr) return {};
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  Utf8CopyResult result;
  size_t at = 0;
  while (at < sourceLength) {
    const size_t length = utf8SequenceLength(s + at, sourceLength - at);
    const char* bytes = length > 0 ? source + at : kReplacement;
    const size_t count = length > 0 ? length : 3;
    if (result.written + count >= destinationSize) {
      result.truncated = true;
      break;
    }
    std::memcpy(destination + result.written, bytes, count);
    result.written += count;
    at += length > 0 ? length : 1;
  }
  destination[result.written] = '\0';
  return result;
}

bool parseHex4(std::string_view text, size_t position, uint16_t* out) {
  if (position > text.size() || text.size() - position < 4) return false;
  unsigned value = 0;
  for (size_t i = position; i < position + 4; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isxdigit(c)) return false;
    value =
        value * 16 + static_cast<unsigned>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  if (out != nullptr) *out = static_cast<uint16_t>(value);
  return true;
}

void parseDeviceIds(std::string_view link, tavisk_device_internal& record) {
  if (link.empty()) return;
  record.vidText[0] = '\0';
  record.pidText[0] = '\0';
  std::string lower(link);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool onUsb = lower.find("usb#") != std::string::npos;
  if (onUsb) {
    record.bus = 1;
    record.flags |= kDeviceOnUsb;
  }
  uint16_t vid = 0;
  uint16_t pid = 0;
  const size_t vidAt = lower.find("vid_");
  const size_t pidAt = lower.find("pid_");
  const bool vidRead = vidAt != std::string::npos && parseHex4(lower, vidAt + 4, &vid);
  const bool pidRead = pidAt != std::string::npos && parseHex4(lower, pidAt + 4, &pid);
  if (!vidRead || !pidRead) return;
  record.vid = vid;
  record.pid = pid;
  std::snprintf(record.vidText, sizeof record.vidText, "%04X", vid);
  std::snprintf(record.pidText, sizeof record.pidText, "%04X", pid);
  record.flags &= ~kDeviceIdsRead;
  if (onUsb) record.flags |= kDeviceIdsRead;
}

}  // namespace tavisk
