/*
 * Carries a page's identity together with its own copy of the image's metadata and split state, so
 * a reader needs no way back to the image list. There are no setters: a record changes only by
 * assigning a whole new one.
 */
#pragma once

#include "core/ImageMetadata.h"
#include "core/PageId.h"

// A page with the metadata and split state of the image it comes from.
class PageInfo {
 public:
  // Leaves zero logical pages, a count that no image in ProjectPages::restoreRemovedHalf's
  // successful result has.
  PageInfo() = default;
  PageInfo(const PageId& id, const ImageMetadata& metadata, int imageLogicalPages,
           bool leftHalfDropped, bool rightHalfDropped)
      : m_id(id),
        m_metadata(metadata),
        m_imageLogicalPages(imageLogicalPages),
        m_leftHalfDropped(leftHalfDropped),
        m_rightHalfDropped(rightHalfDropped) {}

  const PageId& id() const { return m_id; }
  const ImageMetadata& metadata() const { return m_metadata; }
  int imageLogicalPages() const { return m_imageLogicalPages; }
  bool leftHalfDropped() const { return m_leftHalfDropped; }
  bool rightHalfDropped() const { return m_rightHalfDropped; }

 private:
  PageId m_id;
  ImageMetadata m_metadata;
  int m_imageLogicalPages = 0;
  bool m_leftHalfDropped = false;
  bool m_rightHalfDropped = false;
};
