#pragma once

#include "core/ImageId.h"
#include "core/ImageMetadata.h"

// An input image of the page list, with the number of logical pages cut from it.
class ImageInfo {
 public:
  ImageInfo(const ImageId& id, const ImageMetadata& metadata, int logicalPages,
            bool leftHalfDropped, bool rightHalfDropped)
      : m_id(id),
        m_metadata(metadata),
        m_logicalPages(logicalPages),
        m_leftHalfDropped(leftHalfDropped),
        m_rightHalfDropped(rightHalfDropped) {}

  const ImageId& id() const { return m_id; }
  const ImageMetadata& metadata() const { return m_metadata; }
  int logicalPages() const { return m_logicalPages; }
  bool leftHalfDropped() const { return m_leftHalfDropped; }
  bool rightHalfDropped() const { return m_rightHalfDropped; }

 private:
  ImageId m_id;
  ImageMetadata m_metadata;
  int m_logicalPages;
  bool m_leftHalfDropped;
  bool m_rightHalfDropped;
};
