#include "core/ImageId.h"

bool ImageId::operator==(const ImageId& other) const {
  return m_page == other.m_page && m_filePath == other.m_filePath;
}

bool ImageId::operator<(const ImageId& other) const {
  const int comparison = m_filePath.compare(other.m_filePath, Qt::CaseSensitive);
  if (comparison != 0) return comparison < 0;
  return m_page < other.m_page;
}

uint64_t hashIdentityText(const QString& text) {
  uint64_t hash = 5381;
  for (const QChar unit : text) hash = (hash * 33) ^ unit.unicode();
  return hash;
}

uint64_t hashIdentityInt(int32_t value) {
  constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
  constexpr uint64_t kPrime = 1099511628211ull;
  const auto bits = uint32_t(value);
  uint64_t hash = kOffsetBasis;
  for (int byte = 0; byte < 4; ++byte) {
    hash ^= (bits >> (8 * byte)) & 0xFF;
    hash *= kPrime;
  }
  return hash;
}

uint64_t hashImageId(const ImageId& id) {
  return hashIdentityText(id.filePath()) ^ (2 * hashIdentityInt(id.page()));
}
