#pragma once

#include <QMutex>
#include <QObject>
#include <vector>

#include "core/ImageInfo.h"
#include "core/OrthogonalRotation.h"
#include "core/PageSequence.h"

// The images of a project with their logical-page layout.
class ProjectPages : public QObject {
  Q_OBJECT

 public:
  enum LayoutType { OnePage = 0, TwoPages = 1 };
  enum ViewType { ImageView = 0, PageView = 1 };

  explicit ProjectPages(Qt::LayoutDirection direction = Qt::LeftToRight,
                        const std::vector<ImageInfo>& images = {});

  // 2 when the turned page is wider than tall in physical units, else 1.
  static int suggestPageCount(const ImageMetadata& metadata, const OrthogonalRotation& rotation);

  void applyLayoutType(const ImageId& imageId, LayoutType layout);
  PageSequence pageSequence(ViewType view) const;
  // Brings back the removed half of a single-page image; a default page when there is none.
  PageInfo restoreRemovedHalf(const PageId& pageId);
  void replaceImageMetadata(const ImageId& imageId, const ImageMetadata& metadata);

 signals:
  void modified();

 private:
  struct Image {
    ImageId id;
    ImageMetadata metadata;
    int numLogicalPages;
    bool leftHalfRemoved;
    bool rightHalfRemoved;
  };

  Image* find(const ImageId& id);

  mutable QMutex m_mutex;
  std::vector<Image> m_images;
  PageId::SubPage m_subPagesInOrder[2];
};
