#pragma once

#include <cstdint>

#include "core/ImageId.h"

// One logical page cut from an image: the whole of it, or its left or right half.
class PageId {
 public:
  enum SubPage : int32_t { Single = 0, Left = 1, Right = 2 };

  PageId() = default;
  PageId(const ImageId& imageId, SubPage subPage) : m_imageId(imageId), m_subPage(subPage) {}

  const ImageId& imageId() const { return m_imageId; }
  SubPage subPage() const { return m_subPage; }

  bool operator==(const PageId& other) const;
  bool operator!=(const PageId& other) const { return !(*this == other); }
  // By image, then whole, left, right.
  bool operator<(const PageId& other) const;

 private:
  ImageId m_imageId;
  SubPage m_subPage = Single;
};

uint64_t hashPageId(const PageId& id);

struct PageIdHash {
  size_t operator()(const PageId& id) const { return size_t(hashPageId(id)); }
};
