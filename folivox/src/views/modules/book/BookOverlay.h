// Drawn over the book module's preview: the camera picture outside the detected page or pages
// dimmed (in single-page mode outside the chosen page), and the big countdown digits of
// automatic and timed capture. It offers the pages' outline as the shape of the preview's scan
// sweep. Clicks go through to the preview.
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QSize>

#include "services/BookScanService.h"
#include "views/shared/BaseOverlayWidget.h"
#include "views/shared/PictureRegionOverlay.h"

class BookViewModel;

class BookOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit BookOverlay(QWidget* parent = nullptr);

  // Rebinds to a view model (may be null), dropping the previous one's connections and the
  // shown geometry.
  void setViewModel(BookViewModel* model);
  // Shows no pages and no countdown.
  void clearGeometry();
  // The shown pages in image coordinates, when they belong to the preview's current frame;
  // else empty.
  QPainterPath pictureRegionClipPath() const;

  // The page polygons one geometry gives: its four boundary curves, else its outline, else its
  // corner quad; an empty polygon for a page it does not have.
  static QPolygonF pageShape(const BookScanService::PageSplitResult& geometry, int page);
  const PictureRegionOverlay& pageRegions() const { return pageRegions_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refreshPageRegions();
  // The modal review of `image`; its answer goes back to the view model.
  void openGeometryReview(const QImage& image, const BookScanService::PageSplitResult& geometry);
  bool drawsOnCurrentFrame() const;

  QPointer<BookViewModel> model_;
  BookScanService::PageSplitResult geometry_;
  PictureRegionOverlay pageRegions_;
  QSize imageSize_;
};
