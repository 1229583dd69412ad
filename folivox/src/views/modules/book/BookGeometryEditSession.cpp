/*
 * Translates between the application's page geometry and the editor's record, and runs the editing
 * commands. create() sets the picture lists aside, converts the geometry and sends the start
 * command; moveHandle() and straightenEdge() then send one command each. All of them go through
 * send(), which passes the same context_ along and receives the answer in output_. The read
 * methods convert parts of these two into Qt types, and result() joins the picture lists to the
 * converted geometry again. The two conversion functions at the end must stay mirror images, since
 * a field missing in one is lost on the round trip.
 */
#include "views/modules/book/BookGeometryEditSession.h"

#include <QCoreApplication>
#include <array>
#include <cstring>

namespace {

qd_bookscan_polyline polylineFromPolygon(const QPolygonF& polygon) {
  qd_bookscan_polyline points;
  points.reserve(static_cast<std::size_t>(polygon.size()));
  for (const QPointF& p : polygon) points.push_back({p.x(), p.y()});
  return points;
}

QPolygonF polygonFromPolyline(const qd_bookscan_polyline& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const qd_bookscan_point& p : points) polygon.append(QPointF(p.x, p.y));
  return polygon;
}

// The second line has no field of its own in the editor's record: it rides in the bytes the
// editor hands back untouched, as x1, y1, x2, y2.
using SecondLineBytes = std::array<double, 4>;
// Stops the build if the byte field ever differs in size from four doubles; the copies below would
// otherwise run past its end or leave part of it unset.
static_assert(sizeof(SecondLineBytes) == sizeof(qd_bookscan_edited_geometry::caller_data));

// Copies bytes instead of casting the field to doubles, so neither its type nor its alignment
// matters. loadSecondLine reads the values in the same order.
void storeSecondLine(const QLineF& line, qd_bookscan_edited_geometry& geometry) {
  const SecondLineBytes values{line.x1(), line.y1(), line.x2(), line.y2()};
  std::memcpy(geometry.caller_data, values.data(), sizeof(values));
}

QLineF loadSecondLine(const qd_bookscan_edited_geometry& geometry) {
  SecondLineBytes values;
  std::memcpy(values.data(), geometry.caller_data, sizeof(values));
  return QLineF(values[0], values[1], values[2], values[3]);
}

// Prefers the outline, which can follow curved edges beyond the straight sides of the quad; the
// quad stands in when there is no outline.
QRectF editedPageBounds(const BookScanService::PageSplitResult& result, int page) {
  const QPolygonF& outline = result.outlines[page];
  return (outline.isEmpty() ? result.quads[page] : outline).boundingRect();
}

}  // namespace

std::unique_ptr<BookGeometryEditSession> BookGeometryEditSession::create(
    const PageSplitResult& geometry, const QSize& imageSize) {
  // Uses new directly because the constructor is private, which std::make_unique could not reach.
  std::unique_ptr<BookGeometryEditSession> session(new BookGeometryEditSession);
  // The picture data is taken over here because the editor's record has no place for it; result()
  // puts it back.
  session->automaticPictureRegions_ = geometry.automaticPictureRegions;
  session->pictureRegions_ = geometry.pictureRegions;
  session->pictureRegionsKnown_ = geometry.pictureRegionsKnown;
  session->pictureRegionsManual_ = geometry.pictureRegionsManual;
  const qd_bookscan_edited_geometry source = editedGeometryFromPageSplitResult(geometry);
  qd_bookscan_geometry_edit start;
  start.kind = 0;
  // The command holds a pointer, not a copy, so source has to stay alive until send() has
  // returned.
  start.source = &source;
  start.image_width = imageSize.width();
  start.image_height = imageSize.height();
  start.handle = -1;
  session->send(start);
  return session;
}

std::unique_ptr<BookGeometryEditSession> BookGeometryEditSession::createEmpty() {
  return std::unique_ptr<BookGeometryEditSession>(new BookGeometryEditSession);
}

// Takes everything along: the editor's state, its last answer and the picture data. Leaving one
// out would give a copy whose outlines and spine disagree.
std::unique_ptr<BookGeometryEditSession> BookGeometryEditSession::clone() const {
  return std::unique_ptr<BookGeometryEditSession>(new BookGeometryEditSession(*this));
}

// Replaces the content but keeps the object, so pointers to this session stay usable.
void BookGeometryEditSession::assign(const BookGeometryEditSession& other) {
  if (&other != this) *this = other;
}

// Both members go in by address: context_ carries the editor's state from one command to the next,
// and output_ holds the latest answer. Commands therefore build on each other, and their order
// matters.
void BookGeometryEditSession::send(const qd_bookscan_geometry_edit& edit) {
  qd_bookscan_edit_geometry(&context_, &edit, &output_);
}

// The free and the constrained move differ in the command kind alone. The handle is an index into
// the list that handles() returns.
void BookGeometryEditSession::moveHandle(int handle, const QPointF& target, bool constrained) {
  qd_bookscan_geometry_edit edit;
  edit.kind = constrained ? 3 : 2;
  edit.handle = handle;
  edit.x = target.x();
  edit.y = target.y();
  send(edit);
}

// Names a handle but sets no target point, as the edge's new course does not come from the
// pointer.
void BookGeometryEditSession::straightenEdge(int handle) {
  qd_bookscan_geometry_edit edit;
  edit.kind = 4;
  edit.handle = handle;
  send(edit);
}

BookGeometryEditSession::PageSplitResult BookGeometryEditSession::result() const {
  PageSplitResult result = pageSplitResultFromEditor(output_.geometry);
  // Without these four assignments an edit of the page edges would hand back a result with no
  // pictures in it.
  result.automaticPictureRegions = automaticPictureRegions_;
  result.pictureRegions = pictureRegions_;
  result.pictureRegionsKnown = pictureRegionsKnown_;
  result.pictureRegionsManual = pictureRegionsManual_;
  return result;
}

QPolygonF BookGeometryEditSession::handles() const { return polygonFromPolyline(output_.handles); }

QPolygonF BookGeometryEditSession::pageOutline(int page) const {
  // Guards the two-element array: any page but 0 and 1 gives an empty polygon instead of a read
  // out of bounds.
  if (page != 0 && page != 1) return {};
  return polygonFromPolyline(output_.page_polygons[page]);
}

QPolygonF BookGeometryEditSession::spinePolyline() const {
  // The spine comes from the editor's state, whereas handles and outlines come from its last
  // answer.
  return polygonFromPolyline(context_.merged_spine);
}

QPolygonF BookGeometryEditSession::spineControlPoints() const {
  return polygonFromPolyline(context_.spine_handles);
}

bool BookGeometryEditSession::isTwoPage() const { return context_.two_pages != 0; }

bool BookGeometryEditSession::startedFromDetection() const { return context_.baseline_usable != 0; }

qd_bookscan_edited_geometry editedGeometryFromPageSplitResult(
    const BookScanService::PageSplitResult& geometry) {
  // The picture lists and pagesBounds are not carried over: the session keeps the former, and the
  // latter is worked out anew on the way back.
  qd_bookscan_edited_geometry edited;
  edited.page_count = geometry.pageCount;
  edited.valid = geometry.valid;
  edited.needs_review = geometry.needsReview;
  edited.partial = geometry.partial;
  edited.boundary_risk = geometry.boundaryRisk;
  edited.experimental_partition = geometry.experimentalPartition;
  edited.partition_candidate = geometry.partitionCandidate;
  edited.source_width = geometry.sourceSize.width();
  edited.source_height = geometry.sourceSize.height();
  for (int page = 0; page < 2; ++page) {
    edited.quad[page] = polylineFromPolygon(geometry.quads[page]);
    edited.outline[page] = polylineFromPolygon(geometry.outlines[page]);
    // The number and order of the curves are kept as given, without filling up to four, so whoever
    // indexes them has to check the count first.
    for (const QPolygonF& boundary : geometry.boundaries[page]) {
      edited.boundaries[page].push_back(polylineFromPolygon(boundary));
    }
    edited.analysis_inner_boundary[page] = polylineFromPolygon(geometry.innerBoundaries[page]);
    edited.analysis_inner_edge[page] = geometry.innerEdges[page];
  }
  edited.spine = polylineFromPolygon(geometry.spine);
  edited.output_width_0 = geometry.outputSizes[0].width();
  edited.output_height_0 = geometry.outputSizes[0].height();
  edited.output_width_1 = geometry.outputSizes[1].width();
  edited.output_height_1 = geometry.outputSizes[1].height();
  // The line's first point becomes the top and its second the bottom. The way back uses the same
  // order, so the direction of the line survives.
  edited.spine_top = {geometry.spineLine.x1(), geometry.spineLine.y1()};
  edited.spine_bottom = {geometry.spineLine.x2(), geometry.spineLine.y2()};
  // Has to accompany the spine line, or the second line would be missing after the first edit.
  storeSecondLine(geometry.secondLine, edited);
  edited.method = geometry.method.toStdString();
  edited.message = geometry.message.toStdString();
  edited.partition_reason = geometry.partitionReason.toStdString();
  return edited;
}

BookScanService::PageSplitResult pageSplitResultFromEditor(
    const qd_bookscan_edited_geometry& geometry) {
  BookScanService::PageSplitResult result;
  result.pageCount = geometry.page_count;
  result.valid = geometry.valid != 0;
  result.needsReview = geometry.needs_review != 0;
  result.partial = geometry.partial != 0;
  result.boundaryRisk = geometry.boundary_risk != 0;
  result.experimentalPartition = geometry.experimental_partition != 0;
  result.partitionCandidate = geometry.partition_candidate != 0;
  result.sourceSize = QSize(geometry.source_width, geometry.source_height);
  for (int page = 0; page < 2; ++page) {
    result.quads[page] = polygonFromPolyline(geometry.quad[page]);
    result.outlines[page] = polygonFromPolyline(geometry.outline[page]);
    for (const qd_bookscan_polyline& boundary : geometry.boundaries[page]) {
      result.boundaries[page].append(polygonFromPolyline(boundary));
    }
    result.innerBoundaries[page] = polygonFromPolyline(geometry.analysis_inner_boundary[page]);
    result.innerEdges[page] = geometry.analysis_inner_edge[page];
  }
  result.spine = polygonFromPolyline(geometry.spine);
  result.outputSizes[0] = QSize(geometry.output_width_0, geometry.output_height_0);
  result.outputSizes[1] = QSize(geometry.output_width_1, geometry.output_height_1);
  result.spineLine = QLineF(geometry.spine_top.x, geometry.spine_top.y, geometry.spine_bottom.x,
                            geometry.spine_bottom.y);
  result.secondLine = loadSecondLine(geometry);
  result.method = QString::fromStdString(geometry.method);
  // Turns an issue id into user text. If such a result is fed in again, its message is already a
  // sentence, matches no id and passes through unchanged.
  result.message = bookGeometryIssueText(geometry.message);
  result.partitionReason = QString::fromStdString(geometry.partition_reason);
  // Has to follow the loop, because it reads the outlines and quads filled there.
  result.pagesBounds = editedPageBounds(result, 0);
  // Page 1 counts just on a spread, so points left in its slot cannot widen the bounds of a single
  // page. Pages spanning x 10 to 500 and 500 to 990 give bounds from 10 to 990.
  if (result.pageCount == 2)
    result.pagesBounds = result.pagesBounds.united(editedPageBounds(result, 1));
  return result;
}

QString bookGeometryIssueText(const std::string& issue) {
  // QT_TRANSLATE_NOOP marks the texts for the translation tools but leaves them as they are. The
  // translation happens at the lookup below, so it follows the language in use at that moment; the
  // context name there must equal the one here, or no translation is found.
  static const struct {
    const char* id;
    const char* text;
  } kIssues[] = {
      {"editor-confirmed",
       QT_TRANSLATE_NOOP("BookGeometryDialog", "边界由用户确认，请核对页边和正文是否完整。")},
      {"editor-invalid-corners",
       QT_TRANSLATE_NOOP("BookGeometryDialog", "四角需要位于照片内，不能交叉或重叠。")},
      {"editor-invalid-physical-edges",
       QT_TRANSLATE_NOOP("BookGeometryDialog", "物理页边无效或不连续，请调整四角、弧线和书脊。")},
      {"editor-spine-outside",
       QT_TRANSLATE_NOOP("BookGeometryDialog", "请将书脊控制点放在照片内。")},
      {"editor-spine-folded",
       QT_TRANSLATE_NOOP("BookGeometryDialog", "书脊应在左右页之间连续延伸，不能折返或交叉。")},
      {"editor-invalid-curves",
       QT_TRANSLATE_NOOP("BookGeometryDialog", "曲线越出照片或发生交叉，请调整页边弧线和书脊。")},
  };
  // Compares the whole string, so an id with anything added to it counts as unknown.
  for (const auto& entry : kIssues) {
    if (issue == entry.id) return QCoreApplication::translate("BookGeometryDialog", entry.text);
  }
  return QString::fromStdString(issue);
}
