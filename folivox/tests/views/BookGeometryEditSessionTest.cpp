/*
 * Checks the editing model behind the review without any widget: a session is created from a
 * detected geometry and a photo size, changed through numbered handles, and read back with
 * result(). Handles of a spread are numbered corners first (0 to 3), then nine spine points (4 to
 * 12), then six edge squares (13 to 18), and the tests build their indices from that order. Other
 * tests cover the conversion to the editor's record and back, the translation of issue ids into
 * user texts, and copying between sessions.
 */
#include <gtest/gtest.h>

#include <string>

#include "BookGeometryFixtures.h"
#include "views/modules/book/BookGeometryEditSession.h"

namespace {

using folivox::testing::detectedPage;
using folivox::testing::detectedSpread;
using folivox::testing::pictureBox;
using PageSplitResult = BookScanService::PageSplitResult;

// Equals the sourceSize of the upright spread and single-page fixtures; a session for another size
// would not start from their detection.
const QSize kSessionPhoto(400, 300);

// Each spoiler damages one thing in a fresh spread. A rejected detection still yields a two-page
// session with the full 19 handles, so the user has a frame to drag; only startedFromDetection()
// tells the cases apart. One pixel of difference in height, 301 against 300, is enough to reject.
TEST(BookGeometryEditSessionTest, EditorStartsFromTheDetectionOnlyWhenItFitsThePhoto) {
  const struct {
    const char* name;
    void (*spoil)(PageSplitResult&);
    bool fromDetection;
  } cases[] = {
      {"usable spread", [](PageSplitResult&) {}, true},
      {"another photo size", [](PageSplitResult& g) { g.sourceSize = QSize(400, 301); }, false},
      {"not valid", [](PageSplitResult& g) { g.valid = false; }, false},
      {"three-point quad", [](PageSplitResult& g) { g.quads[0].removeLast(); }, false},
  };
  for (const auto& c : cases) {
    PageSplitResult geometry = detectedSpread();
    c.spoil(geometry);
    const auto session = BookGeometryEditSession::create(geometry, kSessionPhoto);
    EXPECT_EQ(session->startedFromDetection(), c.fromDetection) << c.name;
    EXPECT_TRUE(session->isTwoPage()) << c.name;
    // Four corners, nine spine points after a start, six edge squares.
    EXPECT_EQ(session->handles().size(), 4 + 9 + 6) << c.name;
    EXPECT_EQ(session->spineControlPoints().size(), 9) << c.name;
  }
}

// The method records how the result came about: confirming without an edit keeps a trace of the
// detection, and one moved corner turns it into plain "manual".
TEST(BookGeometryEditSessionTest, UntouchedDetectionIsConfirmedAndAMoveMakesItManual) {
  const auto session = BookGeometryEditSession::create(detectedSpread(), kSessionPhoto);
  PageSplitResult result = session->result();
  EXPECT_TRUE(result.valid);
  EXPECT_EQ(result.message, QStringLiteral("边界由用户确认，请核对页边和正文是否完整。"));
  EXPECT_EQ(result.method, QStringLiteral("manual_confirmed_detection"));
  EXPECT_FALSE(result.needsReview);
  // Bounds cover both pages together: x from 20 to 380 and y from 20 to 280 give 360 x 260.
  EXPECT_EQ(result.pagesBounds, QRectF(20, 20, 360, 260));

  session->moveHandle(0, QPointF(30, 25), true);
  result = session->result();
  EXPECT_TRUE(result.valid);
  EXPECT_EQ(result.method, QStringLiteral("manual"));
  EXPECT_EQ(session->handles()[0], QPointF(30, 25));
}

TEST(BookGeometryEditSessionTest, FoldedSpineIsReportedInTheUsersWords) {
  const auto session = BookGeometryEditSession::create(detectedSpread(), kSessionPhoto);
  // Read before the move, since the target is computed from the original points. Handle 8 is spine
  // point 4, after the four corners.
  const QPolygonF spine = session->spineControlPoints();
  // The middle spine point above the third one: the spine runs back up.
  session->moveHandle(4 + 4, QPointF(spine[4].x(), spine[2].y() - 10), false);
  const PageSplitResult result = session->result();
  EXPECT_FALSE(result.valid);
  EXPECT_EQ(result.message, QStringLiteral("书脊应在左右页之间连续延伸，不能折返或交叉。"));
}

// Known ids are matched exactly, by case and by full length; what doesn't match is passed through
// unchanged.
TEST(BookGeometryEditSessionTest, IssueIdsBecomeUserTextsAndOthersStayAsTheyAre) {
  const struct {
    // A std::string, because one id contains a NUL. Its 22 bytes are the 20 of the known id, the
    // NUL and an x; a comparison that stopped at the NUL would wrongly find the known id.
    std::string id;
    QString text;
  } cases[] = {
      {"editor-invalid-corners", QStringLiteral("四角需要位于照片内，不能交叉或重叠。")},
      {"editor-invalid-physical-edges",
       QStringLiteral("物理页边无效或不连续，请调整四角、弧线和书脊。")},
      {"editor-spine-outside", QStringLiteral("请将书脊控制点放在照片内。")},
      {"editor-invalid-curves", QStringLiteral("曲线越出照片或发生交叉，请调整页边弧线和书脊。")},
      {"editor-something-new", QStringLiteral("editor-something-new")},
      {"", QString()},
      {std::string("editor-spine-outside\0x", 22),
       QString::fromUtf8("editor-spine-outside\0x", 22)},
      {"EDITOR-SPINE-OUTSIDE", QStringLiteral("EDITOR-SPINE-OUTSIDE")},
  };
  for (const auto& c : cases) EXPECT_EQ(bookGeometryIssueText(c.id), c.text) << c.id;
}

// Sends a geometry through the editor's record and back. Two things differ on return: the message
// id comes back as user text, and the picture regions are not carried.
TEST(BookGeometryEditSessionTest, EditorRecordCarriesEveryFieldBothWays) {
  PageSplitResult geometry = detectedSpread();
  geometry.needsReview = false;
  geometry.partial = true;
  geometry.boundaryRisk = true;
  geometry.experimentalPartition = true;
  geometry.partitionCandidate = true;
  // These coordinates are exact in binary, so number conversion alone cannot alter them.
  geometry.secondLine = QLineF(1.5, 2.25, 300.125, 299);
  geometry.partitionReason = QStringLiteral("gutter-evidence");
  geometry.message = QStringLiteral("editor-spine-outside");
  geometry.pictureRegions = {pictureBox(50, 50, 40, 40)};
  geometry.pictureRegionsKnown = true;

  const PageSplitResult back =
      pageSplitResultFromEditor(editedGeometryFromPageSplitResult(geometry));
  EXPECT_EQ(back.pageCount, 2);
  EXPECT_TRUE(back.valid);
  EXPECT_FALSE(back.needsReview);
  EXPECT_TRUE(back.partial && back.boundaryRisk && back.experimentalPartition &&
              back.partitionCandidate);
  EXPECT_EQ(back.sourceSize, geometry.sourceSize);
  EXPECT_EQ(back.spineLine, geometry.spineLine);
  EXPECT_EQ(back.secondLine, geometry.secondLine);
  EXPECT_EQ(back.spine, geometry.spine);
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(back.quads[page], geometry.quads[page]);
    EXPECT_EQ(back.outlines[page], geometry.outlines[page]);
    EXPECT_EQ(back.boundaries[page], geometry.boundaries[page]);
    EXPECT_EQ(back.innerBoundaries[page], geometry.innerBoundaries[page]);
    EXPECT_EQ(back.innerEdges[page], geometry.innerEdges[page]);
    EXPECT_EQ(back.outputSizes[page], geometry.outputSizes[page]);
  }
  EXPECT_EQ(back.method, geometry.method);
  EXPECT_EQ(back.partitionReason, geometry.partitionReason);
  EXPECT_EQ(back.message, QStringLiteral("请将书脊控制点放在照片内。"));
  // The fixture sets no bounds, so these have to be worked out from the pages during the
  // conversion.
  EXPECT_EQ(back.pagesBounds, QRectF(20, 20, 360, 260));
  // Regions were set on the input above, so empty here means that the record drops them. A session
  // hands them on itself, as the clone test shows.
  EXPECT_TRUE(back.pictureRegions.isEmpty());
  EXPECT_FALSE(back.pictureRegionsKnown);
}

TEST(BookGeometryEditSessionTest, SinglePageBoundsComeFromTheQuadWhenTheOutlineIsEmpty) {
  PageSplitResult geometry = detectedPage();
  // Without an outline the corners have to serve: (100, 60) to (300, 240) gives 200 x 180.
  geometry.outlines[0].clear();
  EXPECT_EQ(pageSplitResultFromEditor(editedGeometryFromPageSplitResult(geometry)).pagesBounds,
            QRectF(100, 60, 200, 180));
}

TEST(BookGeometryEditSessionTest, OutlinesExistOnlyForTheSessionsPages) {
  const auto single = BookGeometryEditSession::create(detectedPage(), kSessionPhoto);
  EXPECT_FALSE(single->isTwoPage());
  EXPECT_EQ(single->handles().size(), 8);
  EXPECT_GE(single->pageOutline(0).size(), 4);
  // Indices past the last page and negative ones give an empty outline, so a caller may ask for
  // page 1 without checking the page count first.
  for (int page : {1, 2, -1}) EXPECT_TRUE(single->pageOutline(page).isEmpty()) << page;
  const auto spread = BookGeometryEditSession::create(detectedSpread(), kSessionPhoto);
  EXPECT_GE(spread->pageOutline(1).size(), 4);
  EXPECT_TRUE(spread->pageOutline(2).isEmpty());
}

TEST(BookGeometryEditSessionTest, CloneIsIndependentAndPicturesTravelUnchanged) {
  PageSplitResult geometry = detectedSpread();
  // One automatic region against two current ones, so mixing up the two lists would show.
  geometry.automaticPictureRegions = {pictureBox(40, 40, 30, 30)};
  geometry.pictureRegions = {pictureBox(40, 40, 30, 30), pictureBox(250, 60, 50, 40)};
  geometry.pictureRegionsKnown = true;
  geometry.pictureRegionsManual = true;
  const auto session = BookGeometryEditSession::create(geometry, kSessionPhoto);
  // A copy of the points, taken before the clone is edited, to compare against afterwards.
  const QPolygonF before = session->handles();

  const auto copy = session->clone();
  copy->moveHandle(1, QPointF(370, 30), true);
  // The argument is a handle index: 13 is the first edge square, after four corners and nine spine
  // points.
  copy->straightenEdge(4 + 9);
  EXPECT_EQ(session->handles(), before);
  EXPECT_NE(copy->handles(), before);

  const PageSplitResult result = copy->result();
  EXPECT_EQ(result.automaticPictureRegions, geometry.automaticPictureRegions);
  EXPECT_EQ(result.pictureRegions, geometry.pictureRegions);
  EXPECT_TRUE(result.pictureRegionsKnown);
  EXPECT_TRUE(result.pictureRegionsManual);

  // Takes over the clone's edited state. The self-assignment after it must leave the handles as
  // they are, which an implementation that clears its own state before copying would fail.
  session->assign(*copy);
  EXPECT_EQ(session->handles(), copy->handles());
  session->assign(*session);
  EXPECT_EQ(session->handles(), copy->handles());
  EXPECT_TRUE(BookGeometryEditSession::createEmpty()->handles().isEmpty());
}

}  // namespace
