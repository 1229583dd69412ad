// The modal review of a book photo's page range: the geometry canvas with a tool row (page
// edges or picture regions), hints, and a confirm button that works only while the geometry
// can be confirmed. A spread photographed sideways is renumbered on the way in so that the
// editor always finds the spine on edge 1 of page 0 and edge 3 of page 1, and back on the way
// out.
#pragma once

#include "services/BookScanService.h"
#include "views/shared/ModalPanel.h"

class BookGeometryCanvas;
class QImage;
class QPushButton;

class BookGeometryDialog : public ModalPanel {
  Q_OBJECT

 public:
  BookGeometryDialog(const QImage& photo, const BookScanService::PageSplitResult& geometry,
                     QWidget* parent = nullptr);

  // The edited geometry in the caller's corner numbering once it is valid.
  BookScanService::PageSplitResult geometry() const;
  // 0, 90, 180 or 270: the renumbering applied to the given geometry.
  int cornerShift() const { return cornerShift_; }
  BookGeometryCanvas* canvas() const { return canvas_; }

 public slots:
  // Closes the dialog only for a valid geometry; otherwise refreshes the hints.
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refreshConfirmState();

  BookGeometryCanvas* canvas_ = nullptr;
  QPushButton* acceptButton_ = nullptr;
  int cornerShift_ = 0;
};
