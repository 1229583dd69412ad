/*
 * Keeps each image's logical page count and removed halves, and builds page lists from them on
 * request. After construction the image list is reached under the mutex, which find expects its
 * caller to hold. Page sequences are built afresh as copies, so a list obtained earlier doesn't
 * follow later changes.
 */
#include "core/ProjectPages.h"

ProjectPages::ProjectPages(Qt::LayoutDirection direction, const std::vector<ImageInfo>& images) {
  // Any direction other than right to left, the automatic one included, counts as left to right.
  const bool leftToRight = direction != Qt::RightToLeft;
  m_subPagesInOrder[0] = leftToRight ? PageId::Left : PageId::Right;
  m_subPagesInOrder[1] = leftToRight ? PageId::Right : PageId::Left;
  for (const ImageInfo& info : images) {
    m_images.push_back(Image{info.id(), info.metadata(), info.logicalPages(),
                             info.leftHalfDropped(), info.rightHalfDropped()});
  }
}

int ProjectPages::suggestPageCount(const ImageMetadata& metadata,
                                   const OrthogonalRotation& rotation) {
  const QSize size = rotation.rotateSize(metadata.size());
  // The resolution is turned along with the size, so each side keeps its own dpi.
  const QSize dpi = rotation.rotateSize(metadata.dpi().toSize());
  // Compares height / vertical dpi with width / horizontal dpi by cross-multiplying, which avoids
  // division; 64 bits keep large products from overflowing. For 3000 x 2000 at 300 dpi, 600000 <
  // 900000 gives 2, while a square page gives 1.
  return int64_t(size.height()) * dpi.width() < int64_t(dpi.height()) * size.width() ? 2 : 1;
}

// The pointer leads into m_images, so it must not be used after the lock is released.
ProjectPages::Image* ProjectPages::find(const ImageId& id) {
  for (Image& image : m_images) {
    if (image.id == id) return &image;
  }
  return nullptr;
}

void ProjectPages::applyLayoutType(const ImageId& imageId, LayoutType layout) {
  bool changed = false;
  {
    QMutexLocker locker(&m_mutex);
    if (Image* image = find(imageId)) {
      // The comparison adds 1 when the flags are equal: no half removed gives 2, one removed half
      // gives 1.
      const int pages =
          layout == TwoPages ? 1 + (image->leftHalfRemoved == image->rightHalfRemoved) : 1;
      changed = pages != image->numLogicalPages;
      image->numLogicalPages = pages;
    }
  }
  // Emitted after unlocking, because a directly connected slot may call pageSequence, which would
  // block forever on this non-recursive mutex.
  if (changed) emit modified();
}

PageSequence ProjectPages::pageSequence(ViewType view) const {
  QMutexLocker locker(&m_mutex);
  PageSequence pages;
  for (const Image& image : m_images) {
    const auto page = [&](PageId::SubPage subPage) {
      pages.push_back(PageInfo(PageId(image.id, subPage), image.metadata, image.numLogicalPages,
                               image.leftHalfRemoved, image.rightHalfRemoved));
    };
    if (view == ImageView) {
      page(PageId::Single);
    } else if (image.numLogicalPages == 2) {
      page(m_subPagesInOrder[0]);
      page(m_subPagesInOrder[1]);
    } else if (image.leftHalfRemoved == image.rightHalfRemoved) {
      page(PageId::Single);
    } else {
      // Exactly one half is removed at this point, so the page is the other one.
      page(image.rightHalfRemoved ? PageId::Left : PageId::Right);
    }
  }
  return pages;
}

PageInfo ProjectPages::restoreRemovedHalf(const PageId& pageId) {
  QMutexLocker locker(&m_mutex);
  Image* image = find(pageId.imageId());
  if (!image || image->numLogicalPages != 1 || pageId.subPage() == PageId::Single) {
    return PageInfo();
  }
  // A reference to the stored flag, so clearing it below changes the image itself.
  bool& removed =
      pageId.subPage() == PageId::Left ? image->leftHalfRemoved : image->rightHalfRemoved;
  if (!removed) {
    return PageInfo();
  }
  removed = false;
  image->numLogicalPages = 2;
  return PageInfo(pageId, image->metadata, 2, image->leftHalfRemoved, image->rightHalfRemoved);
}

void ProjectPages::replaceImageMetadata(const ImageId& imageId, const ImageMetadata& metadata) {
  bool replaced = false;
  {
    QMutexLocker locker(&m_mutex);
    Image* image = find(imageId);
    // Metadata equal to the stored one is no change and sends no signal.
    if (image && image->metadata != metadata) {
      image->metadata = metadata;
      replaced = true;
    }
  }
  if (replaced) emit modified();
}
