/*
 * Draws the page darkening and the countdown over the camera preview, and runs the geometry review
 * when the view model asks for it. Signals from the model fill geometry_; refreshPageRegions()
 * turns that into one shape per page and repaints. The shapes are used, for painting and for the
 * clip path alike, just while the preview shows a frame of the size they were computed for.
 * Replacing the model or stopping the preview clears them.
 */
#include "views/modules/book/BookOverlay.h"

#include <QFontMetrics>
#include <QPainter>

#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/modules/book/BookGeometryDialog.h"
#include "views/shared/SharedPreviewWidget.h"

BookOverlay::BookOverlay(QWidget* parent) : BaseOverlayWidget(parent) {
  // Lets clicks pass through to the widgets beneath the overlay.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  SharedCameraViewModel* camera = SharedCameraViewModel::instance();
  connect(camera, &SharedCameraViewModel::previewStateChanged, this, [this, camera] {
    if (camera->isPreviewRunning()) {
      update();
    } else {
      clearGeometry();
    }
  });
}

void BookOverlay::setViewModel(BookViewModel* model) {
  // The old model may live on, and its signals would otherwise keep changing an overlay that shows
  // another one. A null model is allowed and leaves the overlay empty.
  if (model_ != nullptr) disconnect(model_, nullptr, this, nullptr);
  clearGeometry();
  model_ = model;
  if (model == nullptr) return;
  connect(model, &BookViewModel::pageModeChanged, this, &BookOverlay::refreshPageRegions);
  connect(model, &BookViewModel::singlePageSelectionChanged, this,
          &BookOverlay::refreshPageRegions);
  connect(model, &BookViewModel::countdownTick, this, &BookOverlay::showCountdown);
  connect(model, &BookViewModel::pageGeometryChanged, this,
          [this](const BookScanService::PageSplitResult& geometry) {
            // Kept so that a change of page mode or selection can rebuild the shapes without a new
            // detection.
            geometry_ = geometry;
            refreshPageRegions();
          });
  connect(model, &BookViewModel::geometryReviewRequested, this, &BookOverlay::openGeometryReview);
}

void BookOverlay::openGeometryReview(const QImage& image,
                                     const BookScanService::PageSplitResult& geometry) {
  // exec() runs a nested event loop in which the model can be deleted or model_ replaced. The
  // local guarded pointer turns null in the first case and, in the second, still sends the answer
  // to the model that asked.
  const QPointer<BookViewModel> model = model_;
  if (model == nullptr) return;
  BookGeometryDialog dialog(image, geometry, window());
  const bool accepted = dialog.exec() == 1;
  // The view model may be gone by the time the modal review closes.
  if (model == nullptr) return;
  if (accepted) {
    model->scanCorrectedImage(image, dialog.geometry());
  } else {
    model->cancelGeometryReview();
  }
}

void BookOverlay::clearGeometry() {
  geometry_ = BookScanService::PageSplitResult();
  pageRegions_.setRegions({}, QSize(), false);
  imageSize_ = QSize();
  showCountdown(0);  // repaints
}

// Takes the most detailed shape available: the four curves joined, else an outline of at least
// three points, else the plain quad.
QPolygonF BookOverlay::pageShape(const BookScanService::PageSplitResult& geometry, int page) {
  if (page < 0 || page > 1) return {};
  const QList<QPolygonF>& curves = geometry.boundaries[page];
  bool curved = curves.size() == 4;
  // One curve with fewer than two points rules out the whole set, since the joined shape would
  // lack a side.
  for (const QPolygonF& curve : curves) curved = curved && curve.size() >= 2;
  if (curved) {
    QPolygonF shape;
    for (const QPolygonF& curve : curves) shape << curve;  // top, right, bottom, left
    return shape;
  }
  if (geometry.outlines[page].size() >= 3) return geometry.outlines[page];
  return geometry.quads[page];
}

void BookOverlay::refreshPageRegions() {
  imageSize_ = geometry_.sourceSize;
  // Both slots stay in place, possibly empty, so that a shape's index remains its page number.
  QVector<QPolygonF> shapes(2);
  if (geometry_.valid) {
    for (int page = 0; page < 2; ++page) shapes[page] = pageShape(geometry_, page);
  }
  if (model_ != nullptr && model_->pageMode() == BookPageMode::SinglePage) {
    const int chosen = model_->singlePageChoice().pageIndex;
    for (int page = 0; page < 2; ++page) {
      // Blanks the page that was not chosen; an index other than 0 or 1 blanks both.
      if (page != chosen) shapes[page] = QPolygonF();
    }
  }
  pageRegions_.setRegions(shapes, imageSize_, false);
  update();
}

bool BookOverlay::drawsOnCurrentFrame() const {
  const SharedPreviewWidget* preview = previewWidget();
  // Page coordinates belong to a photo of one size, so on a frame of another size they would mark
  // the wrong places. A cleared overlay fails here too, because a default QSize is invalid.
  return preview != nullptr && imageSize_.isValid() &&
         preview->displayedFrame().size() == imageSize_;
}

QPainterPath BookOverlay::pictureRegionClipPath() const {
  return drawsOnCurrentFrame() ? pageRegions_.regionsPath() : QPainterPath();
}

void BookOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (SharedCameraViewModel::instance()->isPreviewRunning() && drawsOnCurrentFrame()) {
    // Only the darkening: the pages stay as the camera shows them.
    pageRegions_.paint(painter, previewWidget()->viewTransform(), QRectF(rect()), QColor());
  }
  // Does not depend on the preview or the regions, so the countdown shows even without a detected
  // page.
  if (countdown() <= 0) return;
  QFont font = painter.font();
  font.setPixelSize(80);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  const QString digits = QString::number(countdown());
  const QRect bounds = QFontMetrics(font).boundingRect(digits);
  const int x = width() / 2 - bounds.width() / 2;
  // drawText takes the baseline, so the digits are lowered by a quarter of their height to look
  // centred. In an 800 by 600 widget, bounds of 48 by 96 give x = 376 and y = 324.
  const int y = height() / 2 + bounds.height() / 4;
  // The shadow goes first, two pixels off, so that the yellow digits lie on top and stand out
  // against a bright picture.
  painter.setPen(QColor(0, 0, 0, 100));
  painter.drawText(x + 2, y + 2, digits);
  painter.setPen(QColor(255, 200, 0));
  painter.drawText(x, y, digits);
}
