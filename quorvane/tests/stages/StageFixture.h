#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "TestApplication.h"
#include "TextPage.h"
#include "core/Dpi.h"
#include "core/FilterData.h"
#include "core/ImageTransformation.h"
#include "core/PageInfo.h"
#include "core/ProjectPages.h"
#include "core/SimplePageSelectionProvider.h"
#include "core/StageSequence.h"
#include "core/ThumbnailPixmapCache.h"

// A page as the fix-orientation step hands it on: with its Otsu threshold.
inline FilterData pageData(const QImage& image) {
  const FilterData loaded(image);
  return FilterData(
      loaded, ImageSettings::PageParams(
                  imageproc::BinaryThreshold::otsuThreshold(loaded.grayImage().toQImage()), true));
}

// The whole image untransformed, at the resolution it records.
inline ImageTransformation wholeImageXform(const QImage& image) {
  return ImageTransformation(QRectF(image.rect()), Dpi(DotsPerMeter(image)));
}

// Made before the stages, whose filters make their panels.
struct WithTestApplication {
  WithTestApplication() { testApplication(); }
};

// The six stages of one project, a work folder and its thumbnails.
class StageFixture : private WithTestApplication {
 public:
  StageFixture()
      : pages(std::make_shared<ProjectPages>()),
        stages(pages, PageSelectionAccessor(
                          std::make_shared<SimplePageSelectionProvider>(PageSequence()))) {
    thumbnails =
        std::make_shared<ThumbnailPixmapCache>(dir.path() + "/thumbnails", QSize(200, 200), 10, 5);
  }

  QString path(const QString& name) const { return dir.path() + "/" + name; }

  QTemporaryDir dir;
  std::shared_ptr<ProjectPages> pages;
  StageSequence stages;
  std::shared_ptr<ThumbnailPixmapCache> thumbnails;
};
