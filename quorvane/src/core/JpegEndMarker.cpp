#include "core/JpegEndMarker.h"

#include <cstring>

namespace {

constexpr uchar kMarkerByte = 0xFF;
constexpr uchar kStartOfImage = 0xD8;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kStartOfScan = 0xDA;

// Markers without a length: the restart markers and TEM.
bool standsAlone(uchar marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

class MarkerWalk {
 public:
  explicit MarkerWalk(const QByteArray& bytes)
      : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(size_t(bytes.size())) {}

  bool reachesEnd() {
    if (m_size < 2 || m_data[0] != kMarkerByte || m_data[1] != kStartOfImage) return false;
    m_at = 2;
    for (;;) {
      uchar marker = 0;
      if (!nextMarker(marker)) return false;
      if (marker == kEndOfImage) return true;
      if (standsAlone(marker) || marker == 0x00) continue;
      if (!skipSegment()) return false;
      if (marker == kStartOfScan && !skipEntropyData()) return false;
    }
  }

 private:
  // The marker after the next run of 0xFF bytes; bytes before it are stray, which decoders
  // step over with a warning.
  bool nextMarker(uchar& marker) {
    while (m_at < m_size && m_data[m_at] != kMarkerByte) ++m_at;
    while (m_at < m_size && m_data[m_at] == kMarkerByte) ++m_at;
    if (m_at >= m_size) return false;
    marker = m_data[m_at++];
    return true;
  }

  bool skipSegment() {
    if (m_size - m_at < 2) return false;
    const size_t length = size_t(m_data[m_at]) << 8 | m_data[m_at + 1];
    if (length < 2 || length > m_size - m_at) return false;
    m_at += length;
    return true;
  }

  // Up to the first marker that is neither a stuffed 0xFF nor a restart marker.
  bool skipEntropyData() {
    for (;;) {
      const void* found = std::memchr(m_data + m_at, kMarkerByte, m_size - m_at);
      if (!found) return false;
      const size_t marker = size_t(static_cast<const uchar*>(found) - m_data);
      size_t next = marker + 1;
      while (next < m_size && m_data[next] == kMarkerByte) ++next;
      if (next >= m_size) return false;
      if (m_data[next] == 0x00 || (m_data[next] >= 0xD0 && m_data[next] <= 0xD7)) {
        m_at = next + 1;
        continue;
      }
      m_at = marker;
      return true;
    }
  }

  const uchar* m_data;
  size_t m_size;
  size_t m_at = 0;
};

}  // namespace

bool jpegReachesEndOfImage(const QByteArray& bytes) { return MarkerWalk(bytes).reachesEnd(); }
