// The application's side of the SDK's page-geometry editor: holds the editor's state and its
// last answer between calls, sends it one command at a time, and carries the picture regions
// (which the editor never sees) alongside. Copies are deep, so a copy is a whole undo step.
#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <memory>

#include "services/BookScanService.h"
#include "tavisk/tavisk_bookscan_geometry_editor.hpp"

class BookGeometryEditSession {
 public:
  using PageSplitResult = BookScanService::PageSplitResult;

  // Starts the editor from the geometry; the editor falls back to its default frame when the
  // geometry is not valid, was found on a photo of another size or has no four-point page 0.
  static std::unique_ptr<BookGeometryEditSession> create(const PageSplitResult& geometry,
                                                         const QSize& imageSize);
  // No editor state yet: a slot filled later by assign.
  static std::unique_ptr<BookGeometryEditSession> createEmpty();

  std::unique_ptr<BookGeometryEditSession> clone() const;
  void assign(const BookGeometryEditSession& other);

  void moveHandle(int handle, const QPointF& target, bool constrained);
  void straightenEdge(int handle);

  // The editor's geometry with the carried picture lists and flags.
  PageSplitResult result() const;
  // Every draggable handle in the editor's numbering: the four outer corners, on a spread the
  // spine control points, then the edge midpoints.
  QPolygonF handles() const;
  // Page 0 or 1; empty for any other page and for page 1 of a single page.
  QPolygonF pageOutline(int page) const;
  QPolygonF spinePolyline() const;
  QPolygonF spineControlPoints() const;
  bool isTwoPage() const;
  bool startedFromDetection() const;

 private:
  BookGeometryEditSession() = default;
  void send(const qd_bookscan_geometry_edit& edit);

  QList<QPolygonF> automaticPictureRegions_;
  QList<QPolygonF> pictureRegions_;
  bool pictureRegionsKnown_ = false;
  bool pictureRegionsManual_ = false;
  qd_bookscan_edit_context context_;
  qd_bookscan_edit_output output_;
};

qd_bookscan_edited_geometry editedGeometryFromPageSplitResult(
    const BookScanService::PageSplitResult& geometry);
// The picture lists stay empty; `pagesBounds` is recomputed from the outlines (or quads).
BookScanService::PageSplitResult pageSplitResultFromEditor(
    const qd_bookscan_edited_geometry& geometry);
// The user text of an editor issue id; an unknown id comes back as it is.
QString bookGeometryIssueText(const std::string& issue);
