/*
 * Checks how processed pages become output images, first through two free functions that paste
 * picture tone and clean the outer edge, then through the view model's whole capture call. The
 * fixture tests queue a scripted SDK answer on the shared FakeBookScan and then call
 * processBookCapture, which takes that answer and returns the finished pages. The queueing has to
 * come first, and SetUp resets the fake so that no answer is left over from an earlier test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeBookScan.h"
#include "services/BookScanService.h"
#include "utils/PageImageKinds.h"
#include "viewmodels/modules/BookPageComposition.h"
#include "viewmodels/modules/BookViewModel.h"

using BookPageComposition::cleanOuterEdge;
using BookPageComposition::composePictureTone;
using folivox::testing::FakeBookScan;
using folivox::testing::FakeSpreadPage;
using folivox::testing::FakeSpreadRun;

namespace {

// The colour is filled in as a raw pixel value, so an 8-bit grey image takes its low byte alone:
// qRgb(90, 90, 90) gives 90, but a colour with unequal channels would give its blue.
QImage filled(QSize size, QImage::Format format, QRgb colour) {
  QImage image(size, format);
  image.fill(colour);
  return image;
}

// Cells inside `set` become 255 and the rest stay 0. QRect's bottom() and right() are inclusive,
// hence the <=; for an empty QRect they are -1, so the loops never run and the mask stays blank.
// The offset travels in the image itself and tells where the mask lies on the page.
QImage maskWith(QSize size, QRect set, QPoint offset = {}) {
  QImage mask = filled(size, QImage::Format_Grayscale8, qRgb(0, 0, 0));
  for (int y = set.top(); y <= set.bottom(); ++y)
    for (int x = set.left(); x <= set.right(); ++x) mask.scanLine(y)[x] = 255;
  mask.setOffset(offset);
  return mask;
}

// The corners run clockwise from the top left, between rows 10 and 230, and the outline repeats
// the same four points.
quendal::bookscan::PageGeometry pageAt(float left, float right) {
  quendal::bookscan::PageGeometry page;
  page.quad = {cv::Point2f(left, 10), cv::Point2f(right, 10), cv::Point2f(right, 230),
               cv::Point2f(left, 230)};
  page.outline = {page.quad.begin(), page.quad.end()};
  return page;
}

}  // namespace

// The 8 × 8 base is twice the 4 × 4 tone image, so one mask cell stands for a 2 × 2 block of the
// base.
TEST(BookPictureTone, PicturesArePastedAtTheBaseResolution) {
  QImage base = filled(QSize(8, 8), QImage::Format_Grayscale8, qRgb(255, 255, 255));
  base.setText("quendal.bookscan.native_bilevel8", "1");
  base.setDotsPerMeterX(94488);
  const QImage tone = filled(QSize(4, 4), QImage::Format_RGB888, qRgb(90, 90, 90));
  const QImage empty = maskWith(QSize(4, 4), QRect());
  // A null mask and a mask without a set cell both give the base back unchanged and without the
  // picture-tone tag, so the tag can be read as proof that something was pasted.
  EXPECT_EQ(composePictureTone(base, tone, QImage(), true), base);
  const QImage untouched = composePictureTone(base, tone, empty, true);
  EXPECT_EQ(untouched, base);
  EXPECT_FALSE(untouched.textKeys().contains("quendal.bookscan.picture_tone"));
  // 8 is no whole multiple of 3, so the tone cannot be laid on the base's grid and a null image
  // comes back.
  EXPECT_TRUE(composePictureTone(base, filled(QSize(3, 4), QImage::Format_RGB888, 0),
                                 maskWith(QSize(3, 4), QRect(0, 0, 1, 1)), true)
                  .isNull());
  EXPECT_TRUE(composePictureTone(filled(QSize(8, 12), QImage::Format_Grayscale8, 0), tone,
                                 maskWith(QSize(4, 4), QRect(0, 0, 1, 1)), true)
                  .isNull());  // different multiples

  // The mask sets cells 1 and 2 of row 1, which cover base columns 2 to 5 in rows 2 and 3. Pixels
  // (2, 2) and (5, 3) are the block's opposite corners; (6, 2) and (2, 4) lie just outside it and
  // keep the white.
  const QImage pasted =
      composePictureTone(base, tone, maskWith(QSize(4, 4), QRect(1, 1, 2, 1)), true);
  ASSERT_EQ(pasted.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(qGray(pasted.pixel(2, 2)), 90);
  EXPECT_EQ(qGray(pasted.pixel(5, 3)), 90);
  EXPECT_EQ(qGray(pasted.pixel(6, 2)), 255);
  EXPECT_EQ(qGray(pasted.pixel(2, 4)), 255);
  // Pasting adds its own tag but must carry over the base's text keys and resolution.
  EXPECT_EQ(pasted.text("quendal.bookscan.picture_tone"), "1");
  EXPECT_EQ(pasted.text("quendal.bookscan.native_bilevel8"), "1");
  EXPECT_EQ(pasted.dotsPerMeterX(), 94488);

  // With the last argument false the picture keeps its colour instead of turning grey. Both images
  // are 4 × 4 here, so the multiple is 1.
  const QImage colour =
      composePictureTone(filled(QSize(4, 4), QImage::Format_RGB888, qRgb(255, 255, 255)),
                         filled(QSize(4, 4), QImage::Format_RGB888, qRgb(200, 10, 10)),
                         maskWith(QSize(4, 4), QRect(0, 0, 1, 1)), false);
  EXPECT_EQ(colour.pixel(0, 0), qRgb(200, 10, 10));
  EXPECT_EQ(colour.pixel(3, 3), qRgb(255, 255, 255));
}

// The page is changed in place and the return value counts the painted pixels: three dark ones in
// row 0 take the paper colour found further in.
TEST(BookOuterEdge, CellsArePaintedWithThePaperBesideThem) {
  QImage page = filled(QSize(40, 2), QImage::Format_RGB32, qRgb(250, 250, 240));
  for (int x = 0; x < 3; ++x) page.setPixel(x, 0, qRgb(20, 20, 20));
  EXPECT_EQ(cleanOuterEdge(page, maskWith(QSize(20, 2), QRect(0, 0, 3, 1))), 3u);
  EXPECT_EQ(page.pixel(1, 0), qRgb(250, 250, 240));

  for (int x = 37; x < 40; ++x) page.setPixel(x, 1, qRgb(20, 20, 20));
  // The offset moves mask cells 17 to 19 onto page columns 37 to 39.
  const QImage right = maskWith(QSize(20, 2), QRect(17, 1, 3, 1), QPoint(20, 0));
  EXPECT_EQ(cleanOuterEdge(page, right), 3u);  // looks left
  EXPECT_EQ(page.pixel(38, 1), qRgb(250, 250, 240));
  // Placed at column 30, the 20-column mask would reach column 49 of a 40-column page; the
  // expected count is 0.
  EXPECT_EQ(cleanOuterEdge(page, maskWith(QSize(20, 2), QRect(0, 0, 1, 1), QPoint(30, 0))), 0u);
}

// The view model is declared last and so destroyed first, before the service it was handed as a
// raw pointer.
class BookPageOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeBookScan::instance().reset();
    // Opening for writing creates an empty file, which the temporary QFile closes at the end of
    // the statement.
    QFile(QDir(models_.path()).filePath("bookscan_ctc.onnx")).open(QIODevice::WriteOnly);
    qputenv("QUENDAL_BOOKSCAN_MODEL_DIR", models_.path().toUtf8());
    service_ = std::make_unique<BookScanService>();
    qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
    model_.setBookScanService(service_.get());
  }
  // A confirmed spread processed by the pipeline into pages of these widths.
  QList<QImage> spreadOf(const BookScanParams& params, int leftWidth, int rightWidth) {
    // The pages differ in width and in height (60 and 50 rows), so a test can tell them apart
    // after reordering or merging.
    quendal::bookscan::ProcessResult processed;
    processed.success = true;
    processed.detection.valid = true;
    processed.detection.sourceWidth = 320;
    processed.detection.sourceHeight = 240;
    processed.detection.pages = {pageAt(10, 160), pageAt(160, 310)};
    processed.pages.resize(2);
    processed.pages[0].image = cv::Mat(60, leftWidth, CV_8UC3, cv::Scalar(230, 230, 230));
    processed.pages[1].image = cv::Mat(50, rightWidth, CV_8UC3, cv::Scalar(230, 230, 230));
    processed.pages[1].image(cv::Rect(10, 20, 30, 10)) = cv::Scalar(0, 0, 0);  // a text bar
    FakeBookScan::instance().queueProcess(std::move(processed));
    BookScanService::PageSplitResult geometry;
    geometry.pageCount = 2;
    return model_.processBookCapture(QImage(320, 240, QImage::Format_RGB888), params, &geometry,
                                     nullptr);
  }

  QTemporaryDir models_;
  std::unique_ptr<BookScanService> service_;
  BookViewModel model_;
};

// The detection lists the 40-wide left page first; the reading order turns the returned list
// round, so the 50-wide right page leads.
TEST_F(BookPageOutputTest, RightTurningPagesComeRightPageFirst) {
  BookScanParams params;
  params.pageMode = BookPageMode::TwoPagesRightToLeft;
  const QList<QImage> pages = spreadOf(params, 40, 50);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].width(), 50);
  EXPECT_EQ(pages[1].width(), 40);
  for (const QImage& page : pages) EXPECT_EQ(page.text("quendal.bookscan.final_sampling"), "1");
}

TEST_F(BookPageOutputTest, MergedPagesStandCentredOnWhite) {
  BookScanParams params;
  params.pageMode = BookPageMode::MergedSpread;
  const QList<QImage> pages = spreadOf(params, 40, 50);
  ASSERT_EQ(pages.size(), 1);
  const QImage& merged = pages[0];
  // The widths add up to 40 + 50 = 90 and the height is the larger one, 60. The 50-row right page
  // starts at column 40 and row (60 - 50) / 2 = 5, which moves its bar to columns 50 to 79 and
  // rows 25 to 34.
  EXPECT_EQ(merged.size(), QSize(90, 60));
  EXPECT_EQ(merged.format(), QImage::Format_RGB32);
  EXPECT_EQ(merged.pixel(60, 2), qRgb(255, 255, 255));  // above the shorter right page
  EXPECT_LT(qGray(merged.pixel(65, 30)), 128);          // the right page's bar, 5 rows down
  EXPECT_EQ(merged.text("quendal.bookscan.final_sampling"), "1");
}

TEST_F(BookPageOutputTest, NativePagesKeepTheirResolutionAndPictureTone) {
  FakeSpreadRun run;
  FakeSpreadPage page;
  page.colour = filled(QSize(10, 10), QImage::Format_RGB888, qRgb(200, 30, 30));
  page.gray = filled(QSize(10, 10), QImage::Format_Grayscale8, qRgb(240, 240, 240));
  page.coverage = filled(QSize(10, 10), QImage::Format_Grayscale8, qRgb(255, 255, 255));
  // The colour table makes index 1 white, so fill(1) gives a blank sheet. At 80 pixels against the
  // colour image's 10 it is eight times finer.
  page.binary = filled(QSize(80, 80), QImage::Format_Mono, 0);
  page.binary.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  page.binary.fill(1);
  page.pictureSupport = cv::Mat(10, 10, CV_8UC1, cv::Scalar(0));
  page.pictureSupport(cv::Rect(0, 0, 2, 2)) = 255;
  run.pages = {page, page};
  // 94488 is 8 × 11811, the same factor as between the two page sizes. Format_Invalid means that
  // the format is not checked for that case.
  struct Case {
    int effect;
    bool preserve;
    int dots;
    QImage::Format format;
  } cases[] = {{1, false, 11811, QImage::Format_Grayscale8},
               {2, true, 94488, QImage::Format_Invalid}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.effect);
    FakeBookScan::instance().queueSpread(run);
    BookScanParams params;
    params.pageMode = BookPageMode::TwoPagesLeftToRight;
    params.outputEffect = static_cast<BookOutputEffect>(test.effect);
    params.preservePictureTone = test.preserve;
    BookScanService::BookProcessResult result;
    const QList<QImage> pages = model_.processBookCapture(QImage(320, 240, QImage::Format_RGB888),
                                                          params, nullptr, &result);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].dotsPerMeterX(), test.dots);
    if (test.format != QImage::Format_Invalid) {
      EXPECT_EQ(pages[0].format(), test.format);
    }
    EXPECT_EQ(pages[0].text("quendal.bookscan.picture_tone"), "1");
    // The grey page is 240 and the binary one white, so a value under 200 can come from the
    // picture alone: qRgb(200, 30, 30) is about 88 in grey.
    EXPECT_LT(qGray(pages[0].pixel(0, 0)), 200);  // the picture, pasted back in grey
    ASSERT_EQ(result.pageEnhancements.size(), 2);
    EXPECT_TRUE(result.pageEnhancements[0].value("picture_tone_preserved").toBool());
    EXPECT_TRUE(result.pageEnhancements[0].value("native").toBool());
  }
}

// Side 0 asks for the left page. The SDK reports success, yet the capture must fail rather than
// hand over the right page in its place.
TEST_F(BookPageOutputTest, AChosenSideOffThePhotoFailsTheCapture) {
  quendal::bookscan::ProcessResult processed;
  processed.success = true;
  processed.detection.valid = true;
  processed.detection.sourceWidth = 320;
  processed.detection.sourceHeight = 240;
  processed.detection.pages = {pageAt(200, 310)};  // only the right page is on the photo
  processed.pages.resize(1);
  processed.pages[0].image = cv::Mat(60, 40, CV_8UC3, cv::Scalar(230, 230, 230));
  FakeBookScan::instance().queueProcess(std::move(processed));
  BookScanParams params;
  params.singlePageSide = 0;
  BookScanService::PageSplitResult geometry;
  BookScanService::BookProcessResult result;
  EXPECT_TRUE(
      model_.processBookCapture(QImage(320, 240, QImage::Format_RGB888), params, &geometry, &result)
          .isEmpty());
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.message,
            QString::fromUtf8(
                "未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。"));
}
