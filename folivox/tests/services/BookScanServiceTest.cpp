/*
 * Drives BookScanService against FakeBookScan, a scripted replacement for the book SDK: a test
 * queues the outcomes, calls the service, then reads back what reached the fake. Two routes are
 * covered, the page pipeline behind detectPages and processBook, and the spread engine behind
 * processAccepted and processBookAutomatic. The fake is one shared instance, so the fixture resets
 * it around each test. Model files and environment variables steer the service and must be in
 * place before the call that reads them. Expected messages are the Chinese texts shown to the
 * user.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "FakeBookScan.h"
#include "LogCapture.h"
#include "services/BookScanService.h"

using folivox::testing::FakeBookScan;
using folivox::testing::FakeSpreadPage;
using folivox::testing::FakeSpreadRun;
using folivox::testing::LogCapture;
using BookDetection = quendal::bookscan::DetectionResult;
using quendal::bookscan::Layout;
using quendal::bookscan::PageGeometry;
using quendal::bookscan::ProcessResult;
using Geometry = BookScanService::PageSplitResult;

namespace {

// The default size equals the source size in spreadDetection() and confirmedSpread(). Change the
// three together, because geometry is fitted to the photo it belongs to.
QImage photo(int width = 320, int height = 240) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(qRgb(200, 190, 180));
  return image;
}

QImage grey(QSize size, int value = 200) {
  QImage image(size, QImage::Format_Grayscale8);
  image.fill(value);
  return image;
}

// Index 1 is white in this palette, so filling with 1 gives a blank white page.
QImage mono(QSize size) {
  QImage image(size, QImage::Format_Mono);
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  image.fill(1);
  return image;
}

// Corners run top left, top right, bottom right, bottom left, between y 10 and y 200, hence the
// height of 190. The inner edge is given as the right side, from corner 1 to corner 2, which is
// why its index is 1.
PageGeometry pageAt(float left, float right) {
  PageGeometry page;
  page.quad = {cv::Point2f(left, 10), cv::Point2f(right, 10), cv::Point2f(right, 200),
               cv::Point2f(left, 200)};
  page.outline = {page.quad.begin(), page.quad.end()};
  page.outputWidth = int(right - left);
  page.outputHeight = 190;
  page.analysisInnerEdge = {cv::Point2f(right, 10), cv::Point2f(right, 200)};
  page.analysisInnerEdgeIndex = 1;
  return page;
}

// Two pages that meet at x 160 and together span x 10 to 310. Tests below rely on these numbers
// for the spine line and the page bounds.
BookDetection spreadDetection(bool valid = true) {
  BookDetection detection;
  detection.valid = valid;
  detection.needsReview = false;
  detection.sourceWidth = 320;
  detection.sourceHeight = 240;
  detection.pages = {pageAt(10, 160), pageAt(160, 310)};
  detection.spine = {cv::Point2f(160, 10), cv::Point2f(160, 200)};
  detection.method = "onnx-page-spine";
  return detection;
}

// The same two pages as in spreadDetection(), in the form the service hands to its callers. Fields
// not set here keep their defaults; in particular the picture regions count as unknown.
Geometry confirmedSpread() {
  BookScanService::PageSplitResult geometry;
  geometry.pageCount = 2;
  geometry.valid = true;
  geometry.sourceSize = QSize(320, 240);
  geometry.quads = {QPolygonF({{10, 10}, {160, 10}, {160, 200}, {10, 200}}),
                    QPolygonF({{160, 10}, {310, 10}, {310, 200}, {160, 200}})};
  geometry.outlines = geometry.quads;
  return geometry;
}

// A page that the service accepts unchanged: grey and coverage planes have the size of the colour
// page, and the bilevel plane is eight times as large, 400x560 for 50x70. Tests for rejection
// spoil one of these planes.
FakeSpreadPage spreadPage(QSize size = QSize(50, 70)) {
  FakeSpreadPage page;
  page.colour = photo(size.width(), size.height());
  page.gray = grey(size);
  page.coverage = grey(size, 255);
  page.binary = mono(size * 8);
  page.quad = QPolygonF({{10, 10}, {160, 10}, {160, 200}, {10, 200}});
  page.outputSize = size;
  page.textRows = 12;
  page.status = "gcs-v5";
  return page;
}

// The status stays at its default, which the service takes as a successful run.
FakeSpreadRun twoPageRun() {
  FakeSpreadRun run;
  run.pages = {spreadPage(), spreadPage()};
  return run;
}

// An empty file is enough, because the fake engine receives model paths and the tests look at
// those. The parent folder is created first for names such as finger-removal/finger-research.onnx.
// The assertion leaves this helper alone, not the calling test, so the helper must return void.
void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

class BookScanServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Outcomes left in the queue by one test would otherwise be served to the next.
    FakeBookScan::instance().reset();
    ASSERT_TRUE(models_.isValid());
    // Set before the test body creates its service, which picks up its model folder from here.
    qputenv("QUENDAL_BOOKSCAN_MODEL_DIR", models_.path().toUtf8());
    qunsetenv("QUENDAL_BOOKSCAN_SEAL_MODEL");
    qunsetenv("QUENDAL_BOOKSCAN_EXPERIMENTAL_PARTITION");
  }
  void TearDown() override {
    qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
    qunsetenv("QUENDAL_BOOKSCAN_SEAL_MODEL");
    qunsetenv("QUENDAL_BOOKSCAN_EXPERIMENTAL_PARTITION");
    FakeBookScan::instance().reset();
  }
  QString model(const QString& name) const { return QDir(models_.path()).filePath(name); }
  // The recogniser and stamp models the spread engine needs.
  void installSpreadModels() {
    touch(model("bookscan_ctc.onnx"));
    touch(model("seal_detector.onnx"));
  }
  // Whether the service built its standard pipeline with the experimental partition.
  bool standardPipelineIsExperimental() {
    // A new service for each question, so that bundle and environment are read afresh. The
    // pipeline is built on demand, so a detection has to run before there is anything to inspect;
    // its result is ignored. Exactly one build is expected, as a second one would make back()
    // describe another pipeline.
    BookScanService service;
    FakeBookScan::instance().queueDetection(BookDetection());
    FakeBookScan::instance().queuePictureRefinement(0, {});
    service.detectPages(photo(), BookScanService::PageLayout::Spread, false);
    const auto built = FakeBookScan::instance().pipelinesBuilt();
    EXPECT_EQ(built.size(), 1u);
    return !built.empty() && built.back().experimentalPartition;
  }

  QTemporaryDir models_;
};

TEST_F(BookScanServiceTest, AnEmptyModelFolderNamedByTheEnvironmentIsUsed) {
  BookScanService service;
  EXPECT_EQ(service.modelDirectory(), models_.path());
  {
    // The scope installs the run control for its lifetime: depth 1 inside the block, 0 after it.
    // The limit is in milliseconds and stays in the fake's list after the scope has ended.
    BookScanService::ProcessingScope scope(&service, 120000);
    EXPECT_EQ(FakeBookScan::instance().controlDepth(), 1);
  }
  EXPECT_EQ(FakeBookScan::instance().controlDepth(), 0);
  EXPECT_EQ(FakeBookScan::instance().controlLimits(), std::vector<int>{120000});
}

TEST_F(BookScanServiceTest, WithoutAModelFolderNoRunControlIsInstalled) {
  // Undoes the fixture's setting and must come before the service is created.
  qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
  BookScanService service;  // no "bookscan-models" beside the test program
  EXPECT_TRUE(service.modelDirectory().isEmpty());
  BookScanService::ProcessingScope scope(&service, 120000);
  EXPECT_EQ(FakeBookScan::instance().controlDepth(), 0);
  EXPECT_TRUE(FakeBookScan::instance().controlLimits().empty());
}

TEST_F(BookScanServiceTest, ThePartitionNeedsTheBundleToAskForReviewOrTheEnvironmentToSayOne) {
  const QByteArray both =
      R"({"runtime_policy":{"experimental_spine_partition":true,"require_manual_confirmation":true}})";
  // Padding with blanks keeps the JSON valid and its flags as they were, so the size is the one
  // reason left to ignore this bundle. 65537 is one byte more than 64 KiB.
  QByteArray oversized = both;
  oversized.append(QByteArray(65537 - both.size(), ' '));
  struct Case {
    const char* name;
    QByteArray bundle;  // empty: no file
    QByteArray environment;
    bool experimental;
  } cases[] = {
      {"no bundle", {}, {}, false},
      {"partition without review",
       R"({"runtime_policy":{"experimental_spine_partition":true,"require_manual_confirmation":false}})",
       {},
       false},
      {"partition with review", both, {}, true},
      {"65537 bytes", oversized, {}, false},
      {"not JSON", "{runtime_policy", {}, false},
      {"environment true", {}, "true", false},
      {"environment 01", {}, "01", false},
      {"environment 1", {}, "1", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FakeBookScan::instance().reset();
    // Cases share one model folder; without this the bundle of the case before would decide the
    // next one.
    QFile::remove(model("bundle.json"));
    if (!test.bundle.isEmpty()) {
      // The file is closed, and with that flushed, at the end of this block, before the service
      // reads it.
      QFile file(model("bundle.json"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(test.bundle);
    }
    // An empty value in the table means that the variable is unset. Of the values tried, just the
    // exact text "1" turns the partition on; "true" and "01" do not.
    if (test.environment.isEmpty())
      qunsetenv("QUENDAL_BOOKSCAN_EXPERIMENTAL_PARTITION");
    else
      qputenv("QUENDAL_BOOKSCAN_EXPERIMENTAL_PARTITION", test.environment);
    EXPECT_EQ(standardPipelineIsExperimental(), test.experimental);
  }
}

TEST_F(BookScanServiceTest, StagesReportTheirProgressTexts) {
  BookScanService service;
  QStringList texts;
  // The direct connection fills the list inside reportStage(), so it can be compared right after
  // the call without running an event loop.
  QObject::connect(
      &service, &BookScanService::processingProgress, &service,
      [&](const QString& text) { texts << text; }, Qt::DirectConnection);
  // Two stages share the flattening text. The last row shows that names are compared with case:
  // "Glyph-grid" misses its own text and gets the general one that page-detection shows.
  const std::pair<const char*, const char*> stages[] = {
      {"glyph-grid", "正在精修文字行，请稍候…"},
      {"gutter-retarget", "正在校正书脊与页边…"},
      {"final-sampling", "正在生成展平图片…"},
      {"book-binarization", "正在生成黑白二值化图片…"},
      {"uvdoc-inference", "正在进行书页曲面展平…"},
      {"gcs-surface", "正在进行书页曲面展平…"},
      {"text-geometry", "正在校正文字行…"},
      {"finger-local-review", "正在检查并修复压页手指…"},
      {"page-detection", "正在分析书页范围…"},
      {"Glyph-grid", "正在分析书页范围…"},
  };
  // Stages reach the service through the run control, so the scope has to stay open during the
  // loop.
  BookScanService::ProcessingScope scope(&service, 120000);
  for (const auto& [stage, text] : stages) {
    SCOPED_TRACE(stage);
    // Without this the texts of earlier stages would still be in the list, which must hold exactly
    // one entry.
    texts.clear();
    ASSERT_TRUE(FakeBookScan::instance().reportStage(stage));
    EXPECT_EQ(texts, QStringList{QString::fromUtf8(text)});
  }
}

TEST_F(BookScanServiceTest, ALongerInnerLimitStopsAtTheOuterDeadline) {
  installSpreadModels();
  BookScanService service;
  // The SDK's own stop test, as the engine meets it inside the call.
  FakeSpreadRun run = twoPageRun();
  // Runs while the service is inside the engine call. It asks a pipeline to process a blank
  // picture and returns status 4, a stopped run, if that pipeline reports the time limit as
  // exceeded; otherwise it returns 0 and the test fails on its message.
  run.during = []() -> std::optional<int> {
    quendal::bookscan::BookPipeline pipeline{quendal::bookscan::PipelineConfig()};
    const ProcessResult stopped =
        pipeline.process(cv::Mat(64, 64, CV_8UC3, cv::Scalar(255, 255, 255)), Layout::Automatic);
    if (stopped.message.find("Book processing time limit exceeded") != std::string::npos) return 4;
    return 0;
  };
  FakeBookScan::instance().queueSpread(run);
  BookScanService::ProcessingScope outer(&service, 1);  // the scan's 120000 ms, shortened
  QElapsedTimer clock;
  // Waiting until 20 ms have passed puts the 1 ms deadline of the outer scope safely in the past
  // before the inner scope opens.
  clock.start();
  while (!clock.hasExpired(20)) QThread::msleep(2);
  const auto result = service.processAccepted(photo(), confirmedSpread(), false, false, false);
  // processAccepted() opens its own scope of 180000 ms inside the outer one. Both limits are
  // recorded, but the longer one must not extend the deadline that is already running.
  EXPECT_EQ(FakeBookScan::instance().controlLimits(), (std::vector<int>{1, 180000}));
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.message, QString::fromUtf8("书页处理超时，原图已保留。"));
}

TEST_F(BookScanServiceTest, StampModelIsAnExistingFileOrEmpty) {
  EXPECT_TRUE(BookScanService::sealModelPath().isEmpty());
  touch(model("seal_detector.onnx"));
  EXPECT_EQ(BookScanService::sealModelPath(), model("seal_detector.onnx"));
  // The variable wins over the file found in the model folder. Its path is returned as given,
  // although nothing here creates such a file.
  qputenv("QUENDAL_BOOKSCAN_SEAL_MODEL", "/nowhere/seal.onnx");
  EXPECT_EQ(BookScanService::sealModelPath(), "/nowhere/seal.onnx");
}

TEST_F(BookScanServiceTest, DetectionRetriesAFailedPartitionOnTheDominantPage) {
  qputenv("QUENDAL_BOOKSCAN_EXPERIMENTAL_PARTITION", "1");
  BookScanService service;
  auto& fake = FakeBookScan::instance();
  BookDetection failed;
  // This method name together with an invalid result is what leads to a second detection. The
  // default detection used by standardPipelineIsExperimental() has no such name and gets none.
  failed.method = "onnx-paper-spine-partition-experimental";
  for (bool retryValid : {true, false}) {
    SCOPED_TRACE(retryValid);
    // The queue is served in order: the failed partition goes to the first detection and the retry
    // to the second one.
    fake.queueDetection(failed);
    BookDetection retry = spreadDetection(retryValid);
    retry.method = "dominant";
    fake.queueDetection(retry);
    fake.queuePictureRefinement(0, {});
    fake.queueGutterPreflight(true, {});
    const Geometry geometry =
        service.detectPages(photo(), BookScanService::PageLayout::Auto, false);
    EXPECT_EQ(geometry.valid, retryValid);
    // A valid retry replaces the first result. An invalid one is dropped, and the geometry keeps
    // the method of the first attempt.
    EXPECT_EQ(geometry.method, retryValid ? "dominant" : "onnx-paper-spine-partition-experimental");
  }
  // Two rounds of an automatic detection followed by one for the dominant page. Four detections
  // need no more than two pipelines, because the service keeps them between calls.
  EXPECT_EQ(fake.detectLayouts(), (std::vector<Layout>{Layout::Automatic, Layout::DominantPage,
                                                       Layout::Automatic, Layout::DominantPage}));
  const auto built = fake.pipelinesBuilt();
  ASSERT_EQ(built.size(), 2u);  // the standard one and the stable one, each built once
  EXPECT_TRUE(built[0].experimentalPartition);
  EXPECT_FALSE(built[1].experimentalPartition);
  EXPECT_EQ(built[0].analysisSize, 960);
  EXPECT_TRUE(built[0].textRefinement);
  EXPECT_FALSE(built[0].automaticProcessing);
}

TEST_F(BookScanServiceTest, AFailedGutterPreflightFlagsTheSpreadButAPreviewNeverRunsIt) {
  BookScanService service;
  auto& fake = FakeBookScan::instance();
  fake.queueDetection(spreadDetection());
  fake.queuePictureRefinement(0, {});
  // The detection itself is valid; the failed preflight alone turns the geometry into an invalid
  // one that needs review.
  fake.queueGutterPreflight(false, "gutter-untrusted");
  const Geometry captured =
      service.detectPages(photo(), BookScanService::PageLayout::Spread, false);
  EXPECT_FALSE(captured.valid);
  EXPECT_TRUE(captured.needsReview);
  EXPECT_TRUE(captured.boundaryRisk);
  // The reason is appended to the detection's own message after a blank. That message is empty
  // here, which explains the leading blank.
  EXPECT_EQ(captured.message, " gutter-untrusted");
  EXPECT_EQ(captured.pageCount, 2);
  EXPECT_EQ(captured.spineLine, QLineF(160, 10, 160, 200));
  // Pages are still described although the geometry is invalid, so that the user has something to
  // adjust. The bounds join both quads: x 10 to 310 and y 10 to 200 give 300x190.
  EXPECT_EQ(captured.pagesBounds, QRectF(10, 10, 300, 190));

  fake.queueDetection(spreadDetection());
  fake.queuePictureRefinement(
      1, {{cv::Point2f(20, 20), cv::Point2f(60, 20), cv::Point2f(60, 60), cv::Point2f(20, 60)}});
  const Geometry preview = service.detectPages(photo(), BookScanService::PageLayout::Spread, true);
  // Still the one preflight of the first call; the preview added none and therefore stays valid
  // with the same detection.
  EXPECT_EQ(fake.gutterPreflights(), 1);
  EXPECT_TRUE(preview.valid);
  EXPECT_TRUE(preview.pictureRegionsKnown);
  ASSERT_EQ(preview.pictureRegions.size(), 1);
  EXPECT_EQ(preview.automaticPictureRegions, preview.pictureRegions);
  // Previews analyse at 640, while a full detection uses 960, so the two need separate pipelines.
  EXPECT_EQ(fake.pipelinesBuilt().back().analysisSize, 640);
}

TEST_F(BookScanServiceTest, ADetectionFailureGivesTheDefaultRecordWithItsText) {
  BookScanService service;
  // Nothing is queued for this call: a null photo returns before any detection.
  EXPECT_EQ(service.detectPages(QImage(), BookScanService::PageLayout::Auto, false).sourceSize,
            QSize());
  FakeBookScan::instance().queueDetectionFailure("Book processing cancelled");
  const Geometry geometry = service.detectPages(photo(), BookScanService::PageLayout::Auto, false);
  EXPECT_FALSE(geometry.valid);
  EXPECT_TRUE(geometry.needsReview);
  EXPECT_EQ(geometry.innerEdges, (std::array<int, 2>{-1, -1}));
  // The photo size is filled in even though detection failed; the other values checked here are
  // those of a fresh record.
  EXPECT_EQ(geometry.sourceSize, QSize(320, 240));
  EXPECT_EQ(geometry.message, "Book processing cancelled");
}

TEST_F(BookScanServiceTest, AConfirmedGeometryReachesThePipelineAsItsDetection) {
  BookScanService service;
  auto& fake = FakeBookScan::instance();
  // Both damaged geometries have a quad that lacks a corner. With three corners on the second page
  // the first page survives alone; with a broken first and an empty second quad no page is left.
  // Either way the detection is passed on as invalid instead of being refused by the service.
  Geometry threeCorners = confirmedSpread();
  threeCorners.quads[1].removeLast();
  Geometry noSecond = confirmedSpread();
  noSecond.quads[0].removeLast();
  noSecond.quads[1].clear();
  for (const Geometry& geometry : {confirmedSpread(), threeCorners, noSecond}) {
    fake.queueProcess(ProcessResult());
    service.processBook(photo(), BookScanService::PageLayout::Spread, &geometry);
  }
  const auto given = fake.processCalls();
  ASSERT_EQ(given.size(), 3u);
  ASSERT_TRUE(given[0] && given[1] && given[2]);
  EXPECT_TRUE(given[0]->valid);
  ASSERT_EQ(given[0]->pages.size(), 2u);
  // Corner 2 is the bottom right one, so the corner order survives the conversion to the SDK's
  // type.
  EXPECT_EQ(given[0]->pages[1].quad[2], cv::Point2f(310, 200));
  EXPECT_FALSE(given[1]->valid);
  EXPECT_EQ(given[1]->pages.size(), 1u);
  EXPECT_FALSE(given[2]->valid);
  EXPECT_TRUE(given[2]->pages.empty());
  const auto built = fake.pipelinesBuilt();
  ASSERT_EQ(built.size(), 1u);  // the manual-confirmed slot, reused
  EXPECT_FALSE(built[0].experimentalPartition);
  // One entry per call: processBook() opens a new scope of 120000 ms each time.
  EXPECT_EQ(fake.controlLimits(), (std::vector<int>{120000, 120000, 120000}));
}

TEST_F(BookScanServiceTest, PipelineOutcomesBecomeUserMessages) {
  BookScanService service;
  const Geometry geometry = confirmedSpread();
  // Builds a result with one page and an unproblematic detection, so that a case differs from it
  // just by the flag or text it sets.
  auto outcome = [](bool success, const std::string& message) {
    ProcessResult result;
    result.success = success;
    result.message = message;
    result.detection = spreadDetection();
    result.pages.resize(1);
    result.pages[0].image = cv::Mat(70, 50, CV_8UC3, cv::Scalar(255, 255, 255));
    return result;
  };
  ProcessResult fallback = outcome(true, "ok");
  fallback.usedFallback = true;
  ProcessResult partial = outcome(true, "ok");
  partial.detection.partial = true;
  ProcessResult review = outcome(true, "ok");
  review.detection.needsReview = true;
  ProcessResult risky = outcome(false, "Book processing failed: x; original image preserved.");
  // This result is both at risk of cutting text and partial. It expects the text about cut
  // content, so that check has to come before the one for a book at the photo's edge.
  risky.pages[0].contentRisk = true;
  risky.detection.partial = true;
  ProcessResult edge = outcome(false, "Book processing failed: x; original image preserved.");
  edge.detection.partial = true;
  // Cancelling and the time limit are recognised by a phrase inside the SDK's longer sentence, not
  // by the whole text. The table is not const because its results are moved into the queue below.
  std::pair<ProcessResult, const char*> cases[] = {
      {outcome(true, "ok"), "书页展平完成"},
      {std::move(fallback), "已完成几何校正，曲面展平未完成，请检查结果。"},
      {std::move(partial), "已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。"},
      {std::move(review), "展平完成，请检查页边与书脊附近的内容。"},
      {outcome(false,
               "Book processing failed: Book processing cancelled; original image preserved."),
       "书页处理已取消，原图已保留。"},
      {outcome(false,
               "Book processing failed: Book processing time limit exceeded; original image "
               "preserved."),
       "书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。"},
      {std::move(risky), "当前页边可能裁到文字，已保留原图。请向外调整页边后重试。"},
      {std::move(edge),
       "书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范"
       "围后重试。"},
      {outcome(false, "Book processing failed: x; original image preserved."),
       "书页处理未完成，已保留原图。可检查并手动调整范围后重试。"},
  };
  for (auto& [processed, text] : cases) {
    SCOPED_TRACE(text);
    FakeBookScan::instance().queueProcess(std::move(processed));
    const auto result =
        service.processBook(photo(), BookScanService::PageLayout::Spread, &geometry);
    EXPECT_EQ(result.message, QString::fromUtf8(text));
    // One page comes back in each case, whether the run succeeded or failed.
    EXPECT_EQ(result.pages.size(), 1);
  }
}

TEST_F(BookScanServiceTest, PipelinePagesCarryCoverageCreaseMaskAndGrid) {
  qputenv("QUENDAL_BOOKSCAN_EXPERIMENTAL_PARTITION", "1");
  BookScanService service;
  ProcessResult processed;
  processed.success = true;
  processed.detection = spreadDetection();
  processed.pages.resize(2);
  auto& creased = processed.pages[0];
  creased.usedModel = true;
  creased.image = cv::Mat(4, 4, CV_8UC3, cv::Scalar(255, 255, 255));
  // Three pixels separate the conditions for the fill mask: (0, 0) is uncovered but white, (0, 1)
  // is uncovered and grey, (2, 2) is grey but covered. Just the second one belongs in the mask.
  // Indices here are row, column.
  creased.image.at<cv::Vec3b>(0, 1) = cv::Vec3b(200, 200, 200);
  creased.image.at<cv::Vec3b>(2, 2) = cv::Vec3b(200, 200, 200);
  creased.coverage = cv::Mat(4, 4, CV_32F, cv::Scalar(1));
  creased.coverage.at<float>(0, 0) = 0;  // white: not filled
  creased.coverage.at<float>(0, 1) = 0;  // filled at the crease
  creased.grid = cv::Mat(2, 2, CV_32FC2, cv::Scalar(0.5, 0.5));
  // This note marks the page as filled at its crease. The second page has the same coverage and no
  // white pixel, yet gets no mask, so coverage and colour alone do not produce one.
  creased.message = "verified crease sampled from adjacent ink-free paper";
  creased.textCorrection.applied = true;
  creased.textCorrection.alignedRows = true;
  creased.textCorrection.textRows = 7;
  auto& plain = processed.pages[1];
  plain.image = cv::Mat(4, 4, CV_8UC3, cv::Scalar(0, 0, 255));
  plain.coverage = creased.coverage.clone();
  const Geometry geometry = confirmedSpread();
  FakeBookScan::instance().queueProcess(std::move(processed));
  const auto result = service.processBook(photo(), BookScanService::PageLayout::Spread, &geometry);

  ASSERT_EQ(result.pages.size(), 2);
  EXPECT_EQ(result.pages[1].pixel(0, 0), qRgb(255, 0, 0));  // BGR red arrives as red
  ASSERT_EQ(result.coverageImages.size(), 2);
  EXPECT_EQ(qGray(result.coverageImages[0].pixel(0, 0)), 0);
  EXPECT_EQ(qGray(result.coverageImages[0].pixel(3, 3)), 255);
  ASSERT_EQ(result.creaseFillMasks.size(), 2);
  const QImage& mask = result.creaseFillMasks[0];
  ASSERT_FALSE(mask.isNull());
  // QImage takes x before y, so this is the pixel written as (0, 1) above.
  EXPECT_EQ(qGray(mask.pixel(1, 0)), 255);
  EXPECT_EQ(qGray(mask.pixel(0, 0)), 0);
  EXPECT_EQ(qGray(mask.pixel(2, 2)), 0);
  // Pages without a mask or grid keep a null or empty entry, so that the lists can be indexed by
  // page.
  EXPECT_TRUE(result.creaseFillMasks[1].isNull());
  ASSERT_EQ(result.gridYaml.size(), 2);
  EXPECT_TRUE(result.gridYaml[0].contains("normalized_page_analysis_align_corners_true"));
  EXPECT_TRUE(result.gridYaml[0].contains("source_width: 320"));
  EXPECT_TRUE(result.gridYaml[1].isEmpty());
  EXPECT_FALSE(result.usedNeuralDewarp);  // the second page did without the grid model
  // One corrected page is enough for this flag, whereas the flag above needs the model on both
  // pages.
  EXPECT_TRUE(result.usedTextRefinement);
  EXPECT_TRUE(result.pageCorrections[0].alignedRows);
  EXPECT_EQ(result.pageCorrections[0].textRows, 7);
  EXPECT_EQ(result.pageCorrections[1].localValidationMode, "not-attempted");
  // Experimental flag and a confirmed geometry: flagged for review.
  EXPECT_TRUE(result.geometry.experimentalPartition);
  EXPECT_EQ(result.message, QString::fromUtf8("展平完成，请检查页边与书脊附近的内容。"));
}

TEST_F(BookScanServiceTest, APipelineExceptionKeepsThePhotoAsTheOnlyPage) {
  BookScanService service;
  LogCapture log;
  const Geometry geometry = confirmedSpread();
  // The fake throws from the processing call. The service must catch it, log the text and hand
  // back the photo itself.
  FakeBookScan::instance().queueProcessFailure("bad_alloc");
  const QImage source = photo();
  const auto result = service.processBook(source, BookScanService::PageLayout::Spread, &geometry);
  EXPECT_FALSE(result.success);
  EXPECT_TRUE(result.usedFallback);
  ASSERT_EQ(result.pages.size(), 1);
  EXPECT_EQ(result.pages[0], source);
  EXPECT_EQ(result.message, QString::fromUtf8("书页处理失败，已保留原图。"));
  EXPECT_EQ(log.count("Book processing error: bad_alloc"), 1);

  const auto empty = service.processBook(QImage(), BookScanService::PageLayout::Spread, &geometry);
  EXPECT_EQ(empty.message, QString::fromUtf8("图像为空"));
}

TEST_F(BookScanServiceTest, AGeometryOfThreePagesNeverReachesTheEngine) {
  installSpreadModels();
  BookScanService service;
  Geometry geometry = confirmedSpread();
  geometry.pageCount = 3;
  const auto result = service.processAccepted(photo(), geometry, false, false, false);
  EXPECT_EQ(result.message, QString::fromUtf8("图文页面请使用双页范围调整，原图已保留。"));
  EXPECT_TRUE(FakeBookScan::instance().spreadCalls().empty());
  // The limit list is empty too, so the page count is checked before a run control is installed.
  // The models are in place and cannot be what stops the call.
  EXPECT_TRUE(FakeBookScan::instance().controlLimits().empty());
}

TEST_F(BookScanServiceTest, MissingModelsFailBeforeTheEngine) {
  BookScanService service;
  const QString unavailable = QString::fromUtf8("书扫模型不可用，原图已保留。");
  // The three flags ask for bilevel pages, stamps and finger removal, in this order. With none of
  // them set the recogniser is still required.
  EXPECT_EQ(service.processAccepted(photo(), confirmedSpread(), false, false, false).message,
            unavailable);
  // The service already exists when this file appears, and the answers change as files are added,
  // so models are looked up per call and not once at construction.
  touch(model("bookscan_ctc.onnx"));
  EXPECT_EQ(service.processAccepted(photo(), confirmedSpread(), false, true, false).message,
            unavailable);  // stamps without the stamp model
  touch(model("seal_detector.onnx"));
  touch(model("finger-removal/finger-research.onnx"));
  // The decoder is left out on purpose: finger removal needs it beside these two files, and an
  // incomplete set counts as unavailable.
  touch(model("finger-removal/mobile_sam.encoder.onnx"));
  const auto fingers = service.processAccepted(photo(), confirmedSpread(), false, false, true);
  EXPECT_EQ(fingers.message, unavailable);
  // Set even on this early failure, so it tells which route was asked for and not that the route
  // succeeded.
  EXPECT_TRUE(fingers.acceptedNative);
  EXPECT_TRUE(FakeBookScan::instance().spreadCalls().empty());
}

TEST_F(BookScanServiceTest, AStoppedEngineSaysWhetherItWasCancelled) {
  installSpreadModels();
  BookScanService service;
  for (bool cancelled : {true, false}) {
    SCOPED_TRACE(cancelled);
    // The request is made before the call and must still be in force when the engine stops;
    // starting a run does not clear it. The second round therefore has to clear it explicitly.
    if (cancelled)
      service.requestCancel();
    else
      service.clearCancel();
    FakeSpreadRun run;
    // Status 4 says only that the engine stopped. The service's own cancel flag decides between
    // the cancelled and the timeout message.
    run.status = 4;
    FakeBookScan::instance().queueSpread(run);
    const auto result = service.processAccepted(photo(), confirmedSpread(), false, false, false);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, QString::fromUtf8(cancelled ? "书页处理已取消，原图已保留。"
                                                          : "书页处理超时，原图已保留。"));
  }
}

TEST_F(BookScanServiceTest, TheEngineGetsTheConfirmedGeometryAndTheModels) {
  installSpreadModels();
  touch(model("finger-removal/finger-research.onnx"));
  touch(model("finger-removal/mobile_sam.encoder.onnx"));
  touch(model("finger-removal/mobile_sam.decoder.onnx"));
  BookScanService service;
  Geometry geometry = confirmedSpread();
  geometry.pictureRegionsKnown = true;
  geometry.pictureRegions = {QPolygonF({{20, 20}, {60, 20}, {60, 60}, {20, 60}})};
  FakeBookScan::instance().queueSpread(twoPageRun());
  FakeSpreadRun fingers = twoPageRun();
  fingers.regions = {
      {cv::Point2f(20, 20), cv::Point2f(60, 20), cv::Point2f(60, 60), cv::Point2f(20, 60)}};
  // The engine reports finger removal as JSON text, which the service parses into the object whose
  // status is checked at the end.
  fingers.fingerDiagnostics =
      R"({"algorithm":"page-first-lraspp-sam-paper-v1","status":"applied"})";
  FakeBookScan::instance().queueSpread(fingers);
  service.processAccepted(photo(), geometry, true, false, false);
  const auto withFingers = service.processAccepted(photo(), geometry, false, false, true);
  const auto calls = FakeBookScan::instance().spreadCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].fingers);
  // Bilevel output is asked for by its scale: 8 in the first call, 0 in the second, where it is
  // off.
  EXPECT_EQ(calls[0].binaryScale, 8);
  // Stamps were not requested, so no stamp model is passed, though the same file still goes along
  // as the detector for pictures.
  EXPECT_FALSE(calls[0].stampModel.has_value());
  EXPECT_EQ(calls[0].detectorModel, model("seal_detector.onnx").toStdString());
  EXPECT_EQ(calls[0].recogniser, model("bookscan_ctc.onnx").toStdString());
  // The geometry says that its picture regions are known, so the engine is to use them and not
  // look for its own.
  EXPECT_TRUE(calls[0].useRegions);
  ASSERT_EQ(calls[0].regions.size(), 1u);
  ASSERT_TRUE(calls[0].detection.has_value());
  EXPECT_EQ(calls[0].detection->pages.size(), 2u);
  EXPECT_TRUE(calls[1].fingers);
  EXPECT_EQ(calls[1].fingerStructSize, 24);
  // The folder is passed here, not one of the three files in it.
  EXPECT_EQ(calls[1].fingerModel, model("finger-removal").toStdString());
  EXPECT_EQ(calls[1].binaryScale, 0);
  EXPECT_EQ(withFingers.fingerRemoval.value("status").toString(), "applied");
  EXPECT_TRUE(withFingers.success);
  EXPECT_EQ(withFingers.message, QString::fromUtf8("书页展平完成，请检查图片区域与周围文字。"));
}

TEST_F(BookScanServiceTest, TheBilevelPageMustBeEightTimesTheColourPage) {
  installSpreadModels();
  BookScanService service;
  for (int width : {4000, 3999}) {
    SCOPED_TRACE(width);
    FakeSpreadRun run = twoPageRun();
    for (auto& page : run.pages) {
      // 500x700 calls for a bilevel page of 4000x5600. A width of 3999, one pixel short, must fail
      // the run and leave no bilevel pages behind.
      page = spreadPage(QSize(500, 700));
      page.binary = mono(QSize(width, 5600));
    }
    FakeBookScan::instance().queueSpread(run);
    const auto result = service.processAccepted(photo(), confirmedSpread(), true, false, false);
    EXPECT_EQ(result.success, width == 4000);
    EXPECT_EQ(result.binaryPages.size(), width == 4000 ? 2 : 0);
  }
}

TEST_F(BookScanServiceTest, SpreadPagesCarryTheirPlanesMasksAndNotes) {
  installSpreadModels();
  BookScanService service;
  FakeSpreadRun run = twoPageRun();
  // Just the first page gets outer cells. The second one must still have its place in the lists,
  // with a null image and a count of 0.
  run.pages[0].outerCells = cv::Mat(70, 50, CV_8UC1, cv::Scalar(255));
  run.pages[0].cellCount = 9;
  run.pages[1].status = "gcs-picture-boundary-v2: repaired";
  // No text rows means no text correction on this page. The result as a whole still counts as
  // refined, because the first page has 12 rows.
  run.pages[1].textRows = 0;
  run.spine = QPolygonF(QVector<QPointF>{{160, 10}, {160, 200}});
  FakeBookScan::instance().queueSpread(run);
  const auto result = service.processAccepted(photo(), confirmedSpread(), false, false, false);
  ASSERT_TRUE(result.success);
  ASSERT_EQ(result.outerPaperCellImages.size(), 2);
  EXPECT_EQ(result.outerPaperCellImages[0].offset(), QPoint(0, 0));
  EXPECT_EQ(result.outerPaperCellCounts, (QList<int>{9, 0}));
  EXPECT_TRUE(result.outerPaperCellImages[1].isNull());
  // The notes say that the bilevel page was omitted because it was not requested, although the
  // fake run does carry one.
  const QString notes =
      "native-gcs-v5-v3; accepted-tone; binary-omitted; final-source-ink-loss-unmeasured";
  EXPECT_EQ(result.pageQuality[0].message, notes);
  // A status other than the plain "gcs-v5" of the first page is appended to the common notes.
  EXPECT_EQ(result.pageQuality[1].message, notes + "; gcs-picture-boundary-v2: repaired");
  // NaN stands for "not measured", in line with the last note. It is unequal to itself, so it has
  // to be tested with isnan.
  EXPECT_TRUE(std::isnan(result.pageQuality[0].sourceContentLossFraction));
  EXPECT_TRUE(result.pageCorrections[0].applied);
  EXPECT_FALSE(result.pageCorrections[1].applied);
  EXPECT_TRUE(result.usedTextRefinement);
  EXPECT_EQ(result.geometry.method, "native-gcs-v5-v3/fake-spread");
  EXPECT_EQ(result.geometry.spine.size(), 2);
  EXPECT_EQ(result.geometry.quads[0].size(), 4);
  // The input left the regions unknown and the run found none; after a run that counts as known
  // and empty.
  EXPECT_TRUE(result.geometry.pictureRegionsKnown);
  EXPECT_EQ(result.message, QString::fromUtf8("书页展平完成"));
}

TEST_F(BookScanServiceTest, AStampMaskOfAnotherSizeFailsTheWholeResult) {
  installSpreadModels();
  BookScanService service;
  FakeSpreadRun run = twoPageRun();
  for (auto& page : run.pages) {
    quendal::bookscan::StampSupport stamps;
    stamps.mask = cv::Mat(70, 50, CV_8UC1, cv::Scalar(255));
    stamps.boxes.push_back({1, 2, 3, 4, 0.9f, 0.8f, true});
    page.stamps = stamps;
  }
  // One row short of the 70 rows of its page. The first page stays correct, to show that one bad
  // mask discards both pages and their stamp reports.
  run.pages[1].stamps->mask = cv::Mat(69, 50, CV_8UC1, cv::Scalar(255));
  FakeBookScan::instance().queueSpread(run);
  const auto result = service.processAccepted(photo(), confirmedSpread(), false, true, false);
  EXPECT_FALSE(result.success);
  EXPECT_TRUE(result.pages.isEmpty());
  EXPECT_TRUE(result.stampReports.isEmpty());
  // The geometry outlives the failure, so that the user can correct the page areas and try again.
  EXPECT_EQ(result.geometry.pageCount, 2);
  EXPECT_EQ(result.geometry.quads[1].size(), 4);
  EXPECT_EQ(result.message,
            QString::fromUtf8("书页处理未通过，原图已保留。请检查书页范围或版式。"));
}

TEST_F(BookScanServiceTest, AMissingSecondPageFailsAnAutomaticRun) {
  installSpreadModels();
  BookScanService service;
  FakeSpreadRun run;
  // The engine reports success but delivers a single page, which the service must turn into a
  // failure itself.
  run.pages = {spreadPage()};
  FakeBookScan::instance().queueSpread(run);
  const auto result =
      service.processBookAutomatic(photo(), BookScanService::PageLayout::Auto, false, false, false);
  EXPECT_FALSE(result.success);
  EXPECT_TRUE(result.automaticProcessingRequested);
  EXPECT_EQ(FakeBookScan::instance().controlLimits(), std::vector<int>{180000});
  // There is no second attempt through the page pipeline after the engine's result has been
  // refused.
  EXPECT_TRUE(FakeBookScan::instance().processCalls().empty());
}

// An empty desk or a blank sheet: the spread engine finds no two pages, and neither does the live
// preview's detection, so the user hears that no open book was found. Where the preview finds
// the book (the engine refused it for another reason), the message stays as it was.
TEST_F(BookScanServiceTest, AnAutomaticScanOfNoBookSaysNoOpenBookWasFound) {
  touch(model("bookscan_ctc.onnx"));
  BookScanService service;
  const struct {
    const char* name;
    bool previewFindsTheBook;
    const char* message;
  } cases[] = {
      {"nothing", false, "照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。"},
      {"a book", true, "书页处理未通过，原图已保留。请检查书页范围或版式。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSpreadRun failing;
    failing.status = 3;
    failing.error = "Automatic detection did not produce two pages: No reliable page boundary";
    FakeBookScan::instance().queueSpread(failing);
    // Read by the detection that follows the engine's failure. Its validity picks the message:
    // invalid means that no open book is in view, valid keeps the general failure text.
    FakeBookScan::instance().queueDetection(spreadDetection(c.previewFindsTheBook));
    const auto result = service.processBookAutomatic(photo(), BookScanService::PageLayout::Spread,
                                                     false, false, false);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, QString::fromUtf8(c.message));
  }
}

// "扫描" goes to the spread engine with the whole photo and no geometry: without the recogniser
// the user is told the models are missing; with it alone (no seal model) the engine is asked for
// pictures with no detector, which the SDK takes as no pictures.
TEST_F(BookScanServiceTest, TheAutomaticScanRunsTheSpreadEngine) {
  BookScanService service;
  const auto missing = service.processBookAutomatic(photo(), BookScanService::PageLayout::Spread,
                                                    false, false, false);
  EXPECT_FALSE(missing.success);
  EXPECT_EQ(missing.message, QString::fromUtf8("书扫模型不可用，原图已保留。"));
  EXPECT_TRUE(FakeBookScan::instance().spreadCalls().empty());

  // Same service as before: adding the file is enough, with no restart of the service.
  touch(model("bookscan_ctc.onnx"));
  FakeBookScan::instance().queueSpread(twoPageRun());
  const auto scanned = service.processBookAutomatic(photo(), BookScanService::PageLayout::Spread,
                                                    false, false, false);
  EXPECT_TRUE(scanned.success);
  EXPECT_EQ(scanned.message, QString::fromUtf8("书页展平完成"));
  EXPECT_EQ(scanned.pages.size(), 2);
  EXPECT_TRUE(scanned.geometry.method.startsWith(QStringLiteral("native-gcs-v5-v3/")));
  const auto calls = FakeBookScan::instance().spreadCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].fingers);
  EXPECT_EQ(calls[0].recogniser, model("bookscan_ctc.onnx").toStdString());
  EXPECT_FALSE(calls[0].stampModel.has_value());
  EXPECT_EQ(calls[0].detectorModel, "");
  EXPECT_FALSE(calls[0].useRegions);
  // The engine has to find the pages itself; the accepted route passes the confirmed geometry at
  // this place.
  EXPECT_FALSE(calls[0].detection.has_value());
}

TEST_F(BookScanServiceTest, PictureDetectionFillsOnlyUnknownRegions) {
  BookScanService service;
  LogCapture log;
  auto& fake = FakeBookScan::instance();
  Geometry geometry = confirmedSpread();
  // A failed detection leaves the regions unknown, which is what allows the next call to try
  // again.
  fake.queuePictureDetection(0, {}, "Book processing cancelled");
  service.detectPictureRegions(photo(), geometry);
  EXPECT_FALSE(geometry.pictureRegionsKnown);
  EXPECT_EQ(log.count("Book picture detection failed: Book processing cancelled"), 1);
  fake.queuePictureDetection(
      1, {{cv::Point2f(20, 20), cv::Point2f(60, 20), cv::Point2f(60, 60), cv::Point2f(20, 60)}});
  service.detectPictureRegions(photo(), geometry);
  ASSERT_TRUE(geometry.pictureRegionsKnown);
  ASSERT_EQ(geometry.pictureRegions.size(), 1);
  EXPECT_EQ(geometry.pictureRegions[0][2], QPointF(60, 60));
  EXPECT_EQ(geometry.automaticPictureRegions, geometry.pictureRegions);
  // Must stay in the queue. Had the service asked again, this answer without polygons would show
  // in the region count, and a third limit would appear in the list below.
  fake.queuePictureDetection(1, {});
  service.detectPictureRegions(photo(), geometry);  // already known: not asked again
  EXPECT_EQ(geometry.pictureRegions.size(), 1);
  EXPECT_EQ(fake.controlLimits(), (std::vector<int>{120000, 120000}));
}

TEST_F(BookScanServiceTest, ASavedGeometryOfAnotherPhotoSizeIsKeptAsItIs) {
  BookScanService service;
  Geometry saved = confirmedSpread();
  saved.needsReview = false;
  // The saved geometry belongs to a 320x240 photo. For a photo of another size it is returned
  // without fitting, so neither flag is raised.
  const Geometry kept = service.prepareGeometry(photo(640, 480), saved, true);
  EXPECT_FALSE(kept.needsReview);
  EXPECT_FALSE(kept.boundaryRisk);
  // Now the photo has the right size and fitting is tried, but three corners do not make a page.
  // The geometry comes back flagged, with its quad unchanged.
  saved.quads[0].removeLast();  // cannot be fitted
  const Geometry flagged = service.prepareGeometry(photo(), saved, false);
  EXPECT_TRUE(flagged.needsReview);
  EXPECT_TRUE(flagged.boundaryRisk);
  EXPECT_EQ(flagged.quads[0].size(), 3);
}
