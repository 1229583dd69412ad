/*
 * Follows a photo from the review request to the processed pages or to a cancelled review, with
 * the SDK's answers scripted. A new photo is detected on the pool, and geometryReviewRequested
 * then hands image and geometry to the test, which plays the dialog and replies with
 * scanCorrectedImage or cancelGeometryReview. A photo with a usable ".bookscan.json" record beside
 * it skips the detection. Answers must be queued on the shared FakeBookScan before the step that
 * uses them, and finishPoolTasks must run before the outcome of pool work is checked. The view
 * model stays busy from the request until the review is cancelled, fails or is processed.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <functional>

#include "BookFlowRig.h"
#include "viewmodels/modules/BookSavedGeometry.h"
#include "viewmodels/modules/BookSideCarRecords.h"

using folivox::testing::bookDetection;
using folivox::testing::BookFlowRig;
using folivox::testing::bookPhoto;
using folivox::testing::FakeBookScan;
using folivox::testing::finishPoolTasks;
using PageSplitResult = BookScanService::PageSplitResult;

namespace {

// Every review the view asks for, with its geometry.
struct ReviewRequests {
  // The lambda holds `this` and the connection has no receiver object, so Qt does not drop it when
  // this struct goes. Keep the struct at one address, and let the pool tasks finish before it
  // leaves scope.
  explicit ReviewRequests(BookViewModel& model) {
    QObject::connect(&model, &BookViewModel::geometryReviewRequested,
                     [this](const QImage& image, const PageSplitResult& geometry) {
                       images << image;
                       geometries << geometry;
                     });
  }
  QList<QImage> images;
  QList<PageSplitResult> geometries;
};

// Reads the first argument of each emission as text, so it suits signals that begin with a string.
QStringList statuses(const QSignalSpy& spy) {
  QStringList texts;
  for (const QList<QVariant>& arguments : spy) texts << arguments.at(0).toString();
  return texts;
}

QJsonArray pointsJson(std::initializer_list<std::pair<double, double>> points) {
  QJsonArray array;
  for (const auto& [x, y] : points) array.append(QJsonArray{x, y});
  return array;
}

// The boundaries are the top, right, bottom and left edges, each starting where the one before
// ends. The output size agrees with the quad: 150 columns for both 10 to 160 and 160 to 310, and
// 230 - 10 = 220 rows.
QJsonObject savedPage(double left, double right) {
  return {
      {"quad", pointsJson({{left, 10}, {right, 10}, {right, 230}, {left, 230}})},
      {"outline", pointsJson({{left, 10}, {right, 10}, {right, 230}, {left, 230}})},
      {"boundaries",
       QJsonArray{pointsJson({{left, 10}, {right, 10}}), pointsJson({{right, 10}, {right, 230}}),
                  pointsJson({{right, 230}, {left, 230}}), pointsJson({{left, 230}, {left, 10}})}},
      {"output_width", 150},
      {"output_height", 220}};
}

// A processing record of a two-page spread on the 320 × 240 photo at `photo`.
QJsonObject savedRecord(const QString& photo) {
  // The two pages meet at column 160, where the spine runs.
  const QJsonObject detection{{"source_width", 320},
                              {"source_height", 240},
                              {"pages", QJsonArray{savedPage(10, 160), savedPage(160, 310)}},
                              {"spine", pointsJson({{160, 10}, {160, 230}})}};
  // The digest is taken from the file on disk, so the photo must be saved before its record is
  // built, and saving it again with other content would make the record stale.
  return {{"detection", detection},
          {"source_sha256", fileSha256Hex(photo)},
          {"page_mode", 1},
          {"effect", 5},
          {"manual_confirmation", true}};
}

// Changes page `index` of a saved record's detection in place.
void editSavedPage(QJsonObject& record, int index,
                   const std::function<void(QJsonObject&)>& change) {
  // toObject() and toArray() return copies, so the edited page has to be put back level by level;
  // without the last assignment the record would stay as it was.
  QJsonObject detection = record["detection"].toObject();
  QJsonArray pages = detection["pages"].toArray();
  QJsonObject page = pages[index].toObject();
  change(page);
  pages[index] = page;
  detection["pages"] = pages;
  record["detection"] = detection;
}

// An ASSERT in a helper ends the helper alone. The test is marked as failed but runs on without a
// record.
void writeRecord(const QString& photo, const QJsonObject& record) {
  QFile file(photo + ".bookscan.json");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(record).toJson());
}

}  // namespace

// The cancel comes while the detection is still outstanding, so its result arrives for a review
// that no longer exists and must not open the dialog.
TEST(BookReviewFlow, ACancelledReviewKeepsItsOriginalAndDropsTheLateDetection) {
  BookFlowRig rig;
  rig.model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  FakeBookScan::instance().queueDetection(bookDetection({{10, 160}, {160, 310}}));
  ReviewRequests requests(rig.model);
  QSignalSpy status(&rig.model, &BookViewModel::processingStatusChanged);
  rig.model.reviewImage(bookPhoto());
  EXPECT_TRUE(rig.model.isBusy());
  rig.model.reviewImage(bookPhoto());  // ignored while one is prepared
  rig.model.cancelGeometryReview();
  finishPoolTasks();
  EXPECT_TRUE(requests.images.isEmpty());
  EXPECT_FALSE(rig.model.isBusy());
  // Two texts in all: the ignored second request must not add a status of its own.
  EXPECT_EQ(statuses(status), (QStringList{QString::fromUtf8("正在识别书页范围…"),
                                           QString::fromUtf8("已取消，原图未修改")}));
  // The original is kept from the moment the review is asked for, so a cancel loses no photo.
  // originals() lists PNG files, which leaves the review record beside it out of the count.
  ASSERT_EQ(rig.originals().size(), 1);
  const QString original = rig.folder.filePath("Originals/" + rig.originals().first());
  EXPECT_TRUE(QFileInfo::exists(original + ".bookscan-review.json"));
  // savedFiles() does not look into subfolders, so the kept original does not count as an output.
  EXPECT_TRUE(rig.list.count() == 0 && rig.savedFiles().isEmpty());
}

// Side 0 is the left page, and the one detected page spans columns 200 to 310, right of the
// photo's middle at 160. The review ends with a message instead of offering the wrong page, and
// the busy flag is freed for the next attempt.
TEST(BookReviewFlow, ASinglePageReviewWithoutThatPageIsCancelled) {
  BookFlowRig rig;
  rig.model.setSinglePageSide(0);
  FakeBookScan::instance().queueDetection(bookDetection({{200, 310}}));  // a right page only
  ReviewRequests requests(rig.model);
  rig.model.reviewImage(bookPhoto());
  finishPoolTasks();
  EXPECT_TRUE(requests.images.isEmpty());
  EXPECT_EQ(rig.model.errorMessage(),
            QString::fromUtf8("未检测到所选书页，请调整位置或重新选择自动取主页。"));
  EXPECT_FALSE(rig.model.isBusy());
}

TEST(BookReviewFlow, AConfirmedReviewProcessesTheKeptOriginal) {
  BookFlowRig rig;
  rig.model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  FakeBookScan::instance().queueDetection(bookDetection({{10, 160}, {160, 310}}));
  ReviewRequests requests(rig.model);
  rig.model.reviewImage(bookPhoto());
  finishPoolTasks();
  ASSERT_EQ(requests.geometries.size(), 1);
  EXPECT_EQ(requests.geometries[0].pageCount, 2);
  EXPECT_TRUE(rig.model.isBusy());  // while the dialog is open

  // The scripted answer repeats the reviewed detection and brings one image per page, which is
  // what makes two entries in the list.
  quendal::bookscan::ProcessResult processed;
  processed.success = true;
  processed.detection = bookDetection({{10, 160}, {160, 310}});
  processed.pages.resize(2);
  for (auto& page : processed.pages)
    page.image = cv::Mat(60, 40, CV_8UC3, cv::Scalar(230, 230, 230));
  FakeBookScan::instance().queueProcess(std::move(processed));
  QSignalSpy completed(&rig.model, &BookViewModel::scanCompleted);
  // The image and geometry go back just as the view received them, like a dialog confirmed without
  // changes.
  rig.model.scanCorrectedImage(requests.images[0], requests.geometries[0]);
  finishPoolTasks();
  ASSERT_EQ(completed.count(), 1);
  EXPECT_EQ(rig.list.count(), 2);
  EXPECT_EQ(rig.originals().size(), 1);  // the review's original, not a second one
  // The recorded call holds the geometry passed to the SDK. A value there shows that the confirmed
  // pages were used rather than looked for again.
  ASSERT_EQ(FakeBookScan::instance().processCalls().size(), 1u);
  EXPECT_TRUE(FakeBookScan::instance().processCalls()[0].has_value());
  EXPECT_FALSE(rig.model.isBusy());
}

// No finishPoolTasks is needed: the request is emitted inside reviewImageFile itself. The page
// mode is not set either, so the two pages come from the record.
TEST(BookPhotoImport, ASoundSavedGeometryOpensTheReviewAtOnce) {
  BookFlowRig rig;
  const QString photo = rig.folder.filePath("spread.png");
  ASSERT_TRUE(bookPhoto().save(photo));
  writeRecord(photo, savedRecord(photo));
  ReviewRequests requests(rig.model);
  QSignalSpy status(&rig.model, &BookViewModel::processingStatusChanged);
  rig.model.reviewImageFile(photo);
  ASSERT_EQ(requests.geometries.size(), 1);
  EXPECT_EQ(requests.geometries[0].pageCount, 2);
  EXPECT_EQ(statuses(status).last(),
            QString::fromUtf8("已载入保存的页边和处理参数，可调整后重新生成。"));
  // With a sound record the detector must not be asked at all.
  EXPECT_TRUE(FakeBookScan::instance().detectLayouts().empty());
  EXPECT_TRUE(QFileInfo::exists(photo + ".bookscan-review.json"));
  EXPECT_TRUE(rig.model.isBusy());
  rig.model.cancelGeometryReview();
  EXPECT_TRUE(QFileInfo::exists(photo));
  EXPECT_TRUE(rig.originals().isEmpty());  // the file is its own original
}

// Each case spoils one thing in a record that is otherwise sound, so a case that still opens at
// once points to the one rule that was not applied.
TEST(BookPhotoImport, AnUnsoundRecordSendsThePhotoToAFreshReview) {
  struct Case {
    const char* name;
    std::function<void(QJsonObject&)> change;
  } cases[] = {
      {"three pages",
       [](QJsonObject& record) {
         // The added page is sound in itself; it is the count of three that must be refused.
         QJsonObject detection = record["detection"].toObject();
         QJsonArray pages = detection["pages"].toArray();
         pages.append(savedPage(10, 160));
         detection["pages"] = pages;
         record["detection"] = detection;
       }},
      {"another digest", [](QJsonObject& record) { record["source_sha256"] = QString(64, 'a'); }},
      {"inner edge 1.5",
       [](QJsonObject& record) {
         editSavedPage(record, 0, [](QJsonObject& page) {
           // The curve that goes with the index is sound, which leaves the fractional 1.5 as the
           // reason.
           page["analysis_inner_edge"] = 1.5;
           page["analysis_inner_boundary"] = pointsJson({{160, 10}, {160, 230}});
         });
       }},
      // The page pipeline's limits: a side above 32766, a page above 12000000 pixels.
      {"side above the limit",
       [](QJsonObject& record) {
         editSavedPage(record, 1, [](QJsonObject& page) {
           // 32767 × 2 is just 65534 pixels, so the side limit is tested without touching the one
           // on the area.
           page["output_width"] = 32767;
           page["output_height"] = 2;
         });
       }},
      {"page above the limit",
       [](QJsonObject& record) {
         editSavedPage(record, 0, [](QJsonObject& page) {
           // 4000 × 3001 is 12004000 pixels, just above the area limit, while both sides stay far
           // below theirs.
           page["output_width"] = 4000;
           page["output_height"] = 3001;
         });
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new rig per case brings an empty save folder and a reset fake, so the counts below belong
    // to this case alone.
    BookFlowRig rig;
    rig.model.setPageMode(BookPageMode::TwoPagesLeftToRight);
    const QString photo = rig.folder.filePath("spread.png");
    ASSERT_TRUE(bookPhoto().save(photo));
    QJsonObject record = savedRecord(photo);
    test.change(record);
    writeRecord(photo, record);
    // The detected columns differ slightly from the saved ones, as a new detection's would.
    FakeBookScan::instance().queueDetection(bookDetection({{12, 158}, {162, 308}}));
    ReviewRequests requests(rig.model);
    rig.model.reviewImageFile(photo);
    EXPECT_TRUE(requests.images.isEmpty());  // the detection runs first
    finishPoolTasks();
    EXPECT_EQ(FakeBookScan::instance().detectLayouts().size(), 1u);
    ASSERT_EQ(requests.geometries.size(), 1);
    // The method names where the geometry came from, and a refused record must leave no trace of
    // itself here.
    EXPECT_NE(requests.geometries[0].method, "saved_geometry");
    EXPECT_EQ(rig.originals().size(), 1);  // a fresh review keeps the photo as an original
    rig.model.cancelGeometryReview();
  }
}

// 4000 × 3000 is exactly 12000000 pixels, so the limit itself is still allowed. Together with the
// 3001 case above it pins down the boundary.
TEST(BookPhotoImport, ASavedPageOnTheLimitIsReused) {
  BookFlowRig rig;
  const QString photo = rig.folder.filePath("spread.png");
  ASSERT_TRUE(bookPhoto().save(photo));
  QJsonObject record = savedRecord(photo);
  editSavedPage(record, 0, [](QJsonObject& page) {
    page["output_width"] = 4000;
    page["output_height"] = 3000;
  });
  EXPECT_TRUE(savedBookGeometry(record, QSize(320, 240)).has_value());
  // The saved coordinates hold for one photo size, so a single row of difference is enough to
  // refuse them.
  EXPECT_FALSE(savedBookGeometry(record, QSize(320, 241)).has_value());
}

// Options out of range are corrected rather than refused: side 7 becomes 1, 1.4 becomes 1.0 and
// -0.2 becomes 0.0. The word "high" is read as 0.65.
TEST(BookPhotoImport, SavedOptionsAndCurvesAreReadWithinTheirRules) {
  QJsonObject record{{"page_mode", 0},
                     {"selected_page_side", 7},
                     {"effect", 5},
                     {"binary_quality", 3},
                     {"enhancement", QJsonObject{{"faint_ink_retention", 1.4},
                                                 {"speckle_removal", -0.2},
                                                 {"bleedthrough_suppression", "high"}}}};
  BookScanParams params;
  // These start values are the opposite of what is expected, so an option that is not applied
  // shows up.
  params.pageMode = BookPageMode::TwoPagesLeftToRight;
  params.preservePictureTone = false;
  EXPECT_TRUE(applySavedBookOptions(record, params));
  EXPECT_EQ(params.pageMode, BookPageMode::SinglePage);
  EXPECT_EQ(params.singlePageSide, 1);
  EXPECT_EQ(params.outputEffect, BookOutputEffect::Grayscale);
  EXPECT_EQ(params.binaryQuality, BookBinaryQuality::Fine);
  EXPECT_TRUE(params.preservePictureTone);
  EXPECT_DOUBLE_EQ(params.enhancement.faintInkRetention, 1.0);
  EXPECT_DOUBLE_EQ(params.enhancement.speckleRemoval, 0.0);
  EXPECT_DOUBLE_EQ(params.enhancement.bleedthroughSuppression, 0.65);

  // One bad point, a number written as text or a third coordinate, empties the whole polyline;
  // dropping just that point would quietly change the curve's shape.
  EXPECT_TRUE(polylineFromJson(QJsonArray{QJsonArray{1, 2}, QJsonArray{"3", 4}}).isEmpty());
  EXPECT_TRUE(polylineFromJson(QJsonArray{QJsonArray{1, 2, 3}}).isEmpty());
  EXPECT_EQ(polylineFromJson(QJsonArray{QJsonArray{1, 2}, QJsonArray{3.5, 4}}),
            QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(3.5, 4)}));

  // A curve with a point written as text loads empty in its place; the page is reused.
  QJsonObject page = savedPage(10, 160);
  QJsonArray boundaries = page["boundaries"].toArray();
  // Entry 1 is the right edge. It must load empty but keep its place, or the bottom edge would
  // move from index 2 to 1 and be taken for the right one.
  boundaries[1] = QJsonArray{QJsonArray{"160", 10}, QJsonArray{160, 230}};
  page["boundaries"] = boundaries;
  // Source size and pages are enough for the geometry to load: there is no digest, spine or page
  // mode here.
  const QJsonObject saved{
      {"detection",
       QJsonObject{{"source_width", 320}, {"source_height", 240}, {"pages", QJsonArray{page}}}}};
  const auto geometry = savedBookGeometry(saved, QSize(320, 240));
  ASSERT_TRUE(geometry.has_value());
  ASSERT_EQ(geometry->boundaries[0].size(), 4);
  EXPECT_TRUE(geometry->boundaries[0][1].isEmpty());
  EXPECT_EQ(geometry->boundaries[0][2].size(), 2);
  EXPECT_EQ(geometry->pageCount, 1);
  EXPECT_EQ(geometry->method, "saved_geometry");
}

// Neither detection finds a page, yet a spread review must open with two, so that the user has
// something to adjust.
TEST(BookReviewFlow, AnInvalidSpreadDetectionStillShowsTwoPages) {
  BookFlowRig rig;
  rig.model.setPageMode(BookPageMode::TwoPagesRightToLeft);
  quendal::bookscan::DetectionResult detection = bookDetection({});
  detection.valid = false;
  // Two answers are queued because a poor first detection is followed by a second one through the
  // preview pipeline.
  FakeBookScan::instance().queueDetection(detection);
  FakeBookScan::instance().queueDetection(detection);  // the preview pipeline's, as bad
  ReviewRequests requests(rig.model);
  rig.model.reviewImage(bookPhoto());
  finishPoolTasks();
  ASSERT_EQ(requests.geometries.size(), 1);
  EXPECT_EQ(requests.geometries[0].pageCount, 2);
  ASSERT_EQ(rig.originals().size(), 1);
  // The record beside the original must hold the two pages that were shown, not the empty
  // detection, and name a fresh detection as their origin.
  QFile record(rig.folder.filePath("Originals/" + rig.originals().first()) +
               ".bookscan-review.json");
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  const QJsonObject saved = QJsonDocument::fromJson(record.readAll()).object();
  EXPECT_EQ(saved["detection"].toObject()["pages"].toArray().size(), 2);
  EXPECT_EQ(saved["geometry_origin"].toString(), "fresh-detection");
  rig.model.cancelGeometryReview();
}

// The full pipeline fell back to a box of the photo where the preview pipeline saw the pages:
// the review starts from the pages, marked for review; a good full detection is used alone.
TEST(BookReviewFlow, TheReviewStartsFromTheBestDetectionOfThePhoto) {
  BookFlowRig rig;
  rig.model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  // One box over the full width, columns 0 to 320, marked invalid: the kind of answer that should
  // lose against real pages.
  quendal::bookscan::DetectionResult fallback = bookDetection({{0, 320}});
  fallback.valid = false;
  fallback.method = "classical-opencv-model-unavailable";
  quendal::bookscan::DetectionResult seen = bookDetection({{12, 158}, {162, 308}});
  seen.method = "classical-opencv";
  // The order of the two calls matters. The full pipeline runs first and takes the fallback, the
  // preview pipeline then takes the pages; the analysis sizes checked below confirm that order.
  FakeBookScan::instance().queueDetection(fallback);
  FakeBookScan::instance().queueDetection(seen);
  ReviewRequests requests(rig.model);
  rig.model.reviewImage(bookPhoto());
  finishPoolTasks();
  ASSERT_EQ(requests.geometries.size(), 1);
  const PageSplitResult& shown = requests.geometries[0];
  EXPECT_TRUE(shown.valid);
  EXPECT_TRUE(shown.needsReview);
  EXPECT_EQ(shown.method, "classical-opencv");
  // The second page's top-left corner comes from `seen`; the fallback has just one page.
  EXPECT_EQ(shown.quads[1][0], QPointF(162, 10));
  const auto built = FakeBookScan::instance().pipelinesBuilt();
  ASSERT_EQ(built.size(), 2u);
  EXPECT_GT(built[0].analysisSize, built[1].analysisSize);  // full, then preview
  rig.model.cancelGeometryReview();

  // The reset empties the fake's call history, so the single detection counted below is this
  // review's. `requests` is not reset and goes on from index 1.
  FakeBookScan::instance().reset();
  FakeBookScan::instance().queueDetection(seen);
  rig.model.reviewImage(bookPhoto());
  finishPoolTasks();
  ASSERT_EQ(requests.geometries.size(), 2);
  EXPECT_EQ(requests.geometries[1].method, "classical-opencv");
  EXPECT_EQ(FakeBookScan::instance().detectLayouts().size(), 1u);  // no second detection
  rig.model.cancelGeometryReview();
}

// Leaving must act like a cancel although the detection is still to come. mid(1) skips the text
// about looking for pages; after the cancel message comes an empty text that clears the status
// line.
TEST(BookReviewFlow, LeavingTheModuleCancelsAReviewBeingPrepared) {
  BookFlowRig rig;
  FakeBookScan::instance().queueDetection(bookDetection({{10, 160}, {160, 310}}));
  ReviewRequests requests(rig.model);
  QSignalSpy status(&rig.model, &BookViewModel::processingStatusChanged);
  rig.model.reviewImage(bookPhoto());
  rig.model.setActive(false);
  finishPoolTasks();
  EXPECT_TRUE(requests.images.isEmpty());
  EXPECT_FALSE(rig.model.isBusy());
  EXPECT_EQ(statuses(status).mid(1), (QStringList{QString::fromUtf8("已取消，原图未修改"), ""}));
  EXPECT_EQ(rig.originals().size(), 1);
}

// The page put back where the single-page review took it from, or the edited pages as they are.
TEST(BookReviewFlow, AnEditedGeometryReachesProcessingInThePagesItHas) {
  // The detection always has two pages. Editing the chosen page alone keeps the other, so two are
  // processed; a spread cut down to one page passes on just that page. The recorded mode is 0 in
  // the three cases, even where the review began as a spread.
  struct Case {
    const char* name;
    BookPageMode mode;
    bool editTwoPages;
    size_t processedPages;
    int recordedPageMode;
  } cases[] = {
      {"single page edited", BookPageMode::SinglePage, false, 2, 0},
      {"single page made a spread", BookPageMode::SinglePage, true, 2, 0},
      {"spread edited to one page", BookPageMode::TwoPagesLeftToRight, false, 1, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    BookFlowRig rig;
    rig.model.setPageMode(test.mode);
    FakeBookScan::instance().queueDetection(bookDetection({{10, 160}, {160, 310}}));
    ReviewRequests requests(rig.model);
    rig.model.reviewImage(bookPhoto());
    finishPoolTasks();
    ASSERT_EQ(requests.geometries.size(), 1);
    PageSplitResult edited = requests.geometries[0];
    if (test.mode == BookPageMode::SinglePage) {
      EXPECT_EQ(edited.pageCount, 1);  // the dialog shows the chosen page alone
      EXPECT_TRUE(edited.spine.isEmpty());
    }
    // No detected corner lies at (20, 20), so this point marks the edited page and can be found
    // again in the SDK call.
    edited.quads[0][0] = QPointF(20, 20);
    if (test.editTwoPages) {
      edited.pageCount = 2;
      edited.quads[1] = QPolygonF(QVector<QPointF>{{170, 10}, {300, 10}, {300, 230}, {170, 230}});
    } else {
      edited.pageCount = 1;
      edited.quads[1].clear();
    }
    // A scripted failure ends the capture right after the geometry is handed over, so no page
    // images have to be prepared. The record must still be written and the busy flag freed.
    FakeBookScan::instance().queueProcessFailure("stop here");
    rig.model.scanCorrectedImage(requests.images[0], edited);
    finishPoolTasks();
    const auto calls = FakeBookScan::instance().processCalls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].has_value());
    ASSERT_EQ(calls[0]->pages.size(), test.processedPages);
    if (test.mode == BookPageMode::SinglePage && !test.editTwoPages) {
      EXPECT_TRUE(calls[0]->needsReview);
      // Either page may have been the one chosen for the review, so the marked corner tells which
      // index it went back to. The other page must not have the edit.
      const int index = calls[0]->pages[0].quad[0].x == 20 ? 0 : 1;
      EXPECT_EQ(calls[0]->pages[index].quad[0], cv::Point2f(20, 20));
      EXPECT_NE(calls[0]->pages[1 - index].quad[0], cv::Point2f(20, 20));
    }
    ASSERT_EQ(rig.originals().size(), 1);
    QFile record(rig.folder.filePath("Originals/" + rig.originals().first()) + ".bookscan.json");
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(record.readAll()).object();
    // The default of -1 keeps a missing key from passing as mode 0.
    EXPECT_EQ(saved["page_mode"].toInt(-1), test.recordedPageMode);
    EXPECT_TRUE(saved["manual_confirmation"].toBool());
    EXPECT_FALSE(rig.model.isBusy());
  }
}

TEST(BookPhotoImport, ARecordWithoutDigestIsReusedAndAForeignReviewRecordStopsTheImport) {
  BookFlowRig rig;
  const QString photo = rig.folder.filePath("spread.png");
  ASSERT_TRUE(bookPhoto().save(photo));
  QJsonObject record = savedRecord(photo);
  // A digest that differs refuses the record, as tested above, but one that is absent does not.
  record.remove("source_sha256");
  writeRecord(photo, record);
  ReviewRequests requests(rig.model);
  for (int round = 0; round < 2; ++round) {  // a second import keeps the first review record
    rig.model.reviewImageFile(photo);
    ASSERT_EQ(requests.geometries.size(), round + 1);
    rig.model.cancelGeometryReview();
  }
  QFile review(photo + ".bookscan-review.json");
  ASSERT_TRUE(review.open(QIODevice::ReadWrite));
  QJsonObject first = QJsonDocument::fromJson(review.readAll()).object();
  EXPECT_EQ(first["geometry_origin"].toString(), "saved-geometry");
  // With another record type the file no longer counts as a review record of this module, so the
  // import must stop rather than overwrite it.
  first["record_type"] = "something-else";
  // After readAll the position is at the old end; shrinking the file to 0 moves it back to the
  // start, so the write leaves no gap. The close below flushes the text before the import reads
  // it.
  review.resize(0);
  review.write(QJsonDocument(first).toJson());
  review.close();

  rig.model.reviewImageFile(photo);
  // Still two requests: the third import opens no dialog. It names the record in its message,
  // frees the busy flag and leaves the photo in place.
  EXPECT_EQ(requests.geometries.size(), 2);
  EXPECT_EQ(rig.model.errorMessage(),
            QString::fromUtf8("保存失败: %1").arg(photo + ".bookscan-review.json"));
  EXPECT_FALSE(rig.model.isBusy());
  EXPECT_TRUE(QFileInfo::exists(photo));
}

// The imported photo lies in the user's own folder, so neither its own capture nor the clean-up of
// a later one may remove it.
TEST(BookPhotoImport, AConfirmedImportProcessesTheFileItselfAndNeverDeletesIt) {
  BookFlowRig rig;
  rig.model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  const QString photo = rig.folder.filePath("spread.png");
  ASSERT_TRUE(bookPhoto().save(photo));
  writeRecord(photo, savedRecord(photo));
  ReviewRequests requests(rig.model);
  rig.model.reviewImageFile(photo);
  ASSERT_EQ(requests.geometries.size(), 1);

  for (int capture = 0; capture < 2; ++capture) {
    quendal::bookscan::ProcessResult processed;
    processed.success = true;
    processed.detection = bookDetection({{10, 160}, {160, 310}});
    processed.pages.resize(2);
    for (auto& page : processed.pages)
      page.image = cv::Mat(60, 40, CV_8UC3, cv::Scalar(230, 230, 230));
    // Each capture uses up one processed answer, so the loop builds a new one per round.
    FakeBookScan::instance().queueProcess(std::move(processed));
    if (capture == 0) {
      rig.model.scanCorrectedImage(requests.images[0], requests.geometries[0]);
    } else {  // the next capture's clean-up
      rig.model.performScan(bookPhoto(), &requests.geometries[0], nullptr, nullptr, QString(), -1,
                            nullptr);
    }
    finishPoolTasks();
  }
  // Two captures of two pages each. The first worked on the photo itself and added nothing to
  // Originals.
  EXPECT_EQ(rig.list.count(), 4);
  EXPECT_TRUE(QFileInfo::exists(photo));
  EXPECT_EQ(rig.originals().size(), 1);  // the second capture's own
  QFile record(photo + ".bookscan.json");
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  const QJsonObject saved = QJsonDocument::fromJson(record.readAll()).object();
  EXPECT_TRUE(saved["manual_confirmation"].toBool());
  // The record written at the start has no "success" key, so finding it shows that the capture
  // replaced that record.
  EXPECT_TRUE(saved["success"].toBool());
  // The saved options became the review's: effect 5 is read as grey.
  EXPECT_EQ(saved["effect"].toInt(), 1);
}
