#include "core/ImageMetadata.h"

namespace {

bool recordsDpi(const Dpi& dpi) { return dpi.horizontal() > 1 && dpi.vertical() > 1; }

}  // namespace

bool ImageMetadata::hasUsableDpi() const { return recordsDpi(m_dpi); }

bool ImageMetadata::operator==(const ImageMetadata& other) const {
  if (m_size != other.m_size) return false;
  const bool recorded = recordsDpi(m_dpi);
  if (recorded != recordsDpi(other.m_dpi)) return false;
  return !recorded || m_dpi == other.m_dpi;
}
