/*
 * Compares, orders and hashes pages by their image and sub-page, which lets them serve as keys in
 * sorted and hashed containers.
 */
#include "core/PageId.h"

bool PageId::operator==(const PageId& other) const {
  return m_subPage == other.m_subPage && m_imageId == other.m_imageId;
}

bool PageId::operator<(const PageId& other) const {
  // The sub-page only breaks ties, so pages of one image stay next to each other in a sorted set.
  if (m_imageId != other.m_imageId) return m_imageId < other.m_imageId;
  return m_subPage < other.m_subPage;
}

uint64_t hashPageId(const PageId& id) {
  const ImageId& image = id.imageId();
  return hashIdentityText(image.filePath()) ^
         (2 * (hashIdentityInt(id.subPage()) ^ hashIdentityInt(image.page())));
}
