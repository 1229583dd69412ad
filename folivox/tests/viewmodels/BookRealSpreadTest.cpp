// The book module on a rendered camera photo of an open book with known corners and flat
// pages, through the real SDK pipeline without model files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "FakeBookScan.h"
#include "services/BookScanService.h"
#include "viewmodels/modules/BookSideCarRecords.h"
#include "viewmodels/modules/BookViewModel.h"

namespace {

// QStringLiteral takes nothing but a string literal, so the build has to define the macro as a
// quoted path.
const QString kSpreadDir = QStringLiteral(FOLIVOX_REALISTIC_SPREAD_DIR);
constexpr int kSpread = 1;  // upright: its left page is the photo's left page

// The number is padded to two digits, so spread 1 is read from spread_01.json. A missing file or
// broken JSON both end in an empty object, which SetUp reports.
QJsonObject spreadRecord() {
  QFile file(
      QDir(kSpreadDir).filePath(QStringLiteral("spread_%1.json").arg(kSpread, 2, 10, QChar('0'))));
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                        : QJsonObject();
}

QPolygonF polygonOf(const QJsonArray& points) {
  QPolygonF polygon;
  for (const QJsonValue& point : points)
    polygon << QPointF(point.toArray()[0].toDouble(), point.toArray()[1].toDouble());
  return polygon;
}

// The share of strongly red pixels.
double redShare(const QImage& page) {
  // Converting first lets one loop serve pages of any format. The stamp's fill (210, 30, 40) and
  // its rim (200, 20, 30) both pass the test, while white paper fails on its high green and blue.
  const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
  qint64 red = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      red += qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
    }
  return double(red) / (double(rgb.width()) * rgb.height());
}

}  // namespace

// Nothing is queued on the fake, and the model folder stays empty, unlike the one in BookFlowRig.
class BookRealSpreadTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp and googletest then skips the test body, so the tests can rely
  // on the record and the photo being there.
  void SetUp() override {
    folivox::testing::FakeBookScan::instance().reset();
    record_ = spreadRecord();
    ASSERT_FALSE(record_.isEmpty()) << "rendered spreads missing in " << kSpreadDir.toStdString();
    photo_ = QImage(QDir(kSpreadDir).filePath(record_.value("image").toString()))
                 .convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(photo_.isNull());
    const QJsonArray pages = record_.value("pages").toArray();
    for (int page = 0; page < 2; ++page) {
      const QJsonObject truth = pages[page].toObject();
      quads_[page] = polygonOf(truth.value("quad").toArray());
      outlines_[page] = polygonOf(truth.value("outline").toArray());
      flatSizes_[page] =
          QImage(QDir(kSpreadDir).filePath(truth.value("flat_image").toString())).size();
    }
    // A red stamp in the middle of the left page.
    QPainter painter(&photo_);
    painter.setRenderHint(QPainter::Antialiasing);
    // The mean of the four true corners puts the stamp well inside the left page. It is drawn
    // before any detection or processing, so it has to pass through the whole pipeline to show up
    // in the output.
    const QPointF centre = (quads_[0][0] + quads_[0][1] + quads_[0][2] + quads_[0][3]) / 4;
    painter.setPen(QPen(QColor(200, 20, 30), 14));
    painter.setBrush(QColor(210, 30, 40));
    painter.drawEllipse(centre, 90, 90);
    painter.end();
    qputenv("QUENDAL_BOOKSCAN_MODEL_DIR", models_.path().toUtf8());
    service_ = std::make_unique<BookScanService>();
    qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
    model_.setBookScanService(service_.get());
  }

  // Describes the spread as a user would have confirmed it, from the rendered truth instead of a
  // detection. The service's prepareGeometry comes last because it works on the filled-in
  // geometry; its result can carry a boundary risk, which the caller checks.
  BookScanService::PageSplitResult truthGeometry() const {
    BookScanService::PageSplitResult geometry;
    geometry.pageCount = 2;
    geometry.valid = true;
    geometry.needsReview = false;
    geometry.sourceSize = photo_.size();
    geometry.method = "manual";
    for (int page = 0; page < 2; ++page) {
      geometry.quads[page] = quads_[page];
      geometry.outlines[page] = outlines_[page];
      // Clockwise from the top-left corner, four edges of equal point counts, each ending where
      // the next begins: the edges' mean arc lengths.
      const QPolygonF& outline = outlines_[page];
      const int perEdge = outline.size() / 4;
      // With an outline of 40 points an edge has 10, and edge 1 sums the segments from point 10 to
      // point 20, the first point of edge 2. The modulo closes the last edge, from point 39 back
      // to point 0.
      auto arc = [&](int edge) {
        double length = 0;
        for (int i = edge * perEdge; i < (edge + 1) * perEdge; ++i)
          length += QLineF(outline[i], outline[(i + 1) % outline.size()]).length();
        return length;
      };
      // The width is the mean of the top and bottom arcs, the height that of the right and left
      // ones. Measuring along the curve counts the paper's real length, which the straight
      // distance between corners would understate.
      geometry.outputSizes[page] =
          QSize(int(std::lround((arc(0) + arc(2)) / 2)), int(std::lround((arc(1) + arc(3)) / 2)));
    }
    geometry.spine = polygonOf(record_.value("spine").toArray());
    return service_->prepareGeometry(photo_, geometry, false);
  }

  QTemporaryDir models_;
  QJsonObject record_;
  QImage photo_;
  std::array<QPolygonF, 2> quads_;
  std::array<QPolygonF, 2> outlines_;
  std::array<QSize, 2> flatSizes_;
  std::unique_ptr<BookScanService> service_;
  BookViewModel model_;
};

TEST_F(BookRealSpreadTest, DetectedCornersLieNearTheTrueOnes) {
  const auto geometry = service_->detectPages(photo_, BookScanService::PageLayout::Spread, false);
  ASSERT_EQ(geometry.pageCount, 2) << geometry.message.toStdString();
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    ASSERT_EQ(geometry.quads[page].size(), 4);
    // The tolerance grows with the page: a true diagonal of 1000 pixels allows a corner to be off
    // by less than 20.
    const double diagonal = QLineF(quads_[page][0], quads_[page][2]).length();
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_LT(QLineF(geometry.quads[page][corner], quads_[page][corner]).length(),
                0.02 * diagonal)
          << "corner " << corner;
  }
}

// One run (a spread takes seconds): right-to-left order shows both the order and which page is
// the left one, by its stamp.
TEST_F(BookRealSpreadTest, TheConfirmedTruthGivesBothPagesInReadingOrderAndARecord) {
  const BookScanService::PageSplitResult geometry = truthGeometry();
  // A risky geometry would make later failures hard to read, so the truth itself is checked first.
  ASSERT_FALSE(geometry.boundaryRisk) << geometry.message.toStdString();
  QTemporaryDir folder;
  const QString source = folder.filePath("spread.png");
  ASSERT_TRUE(photo_.save(source));
  BookScanParams params;
  params.pageMode = BookPageMode::TwoPagesRightToLeft;
  BookScanService::BookProcessResult result;
  const QList<QImage> pages = model_.processBookCapture(photo_, params, &geometry, &result);
  ASSERT_TRUE(result.success) << result.message.toStdString();
  ASSERT_EQ(pages.size(), 2);
  const QImage& rightPage = pages[0];
  const QImage& leftPage = pages[1];
  // At the photo's scale a disc of radius 90 covers about 25,400 pixels, which is more than 0.005
  // of any page below some 5 million pixels. The right page's limit is ten times lower, so a
  // swapped pair fails both checks.
  EXPECT_GT(redShare(leftPage), 0.005);  // the stamp kept its colour
  EXPECT_LT(redShare(rightPage), 0.0005);
  // The returned images are in reading order, right page first, while flatSizes_ counts from the
  // left, so the indices cross over. Each side may differ from the flat page by 5 %.
  for (const auto& [image, flat] :
       {std::pair{leftPage, flatSizes_[0]}, std::pair{rightPage, flatSizes_[1]}}) {
    EXPECT_NEAR(image.width(), flat.width(), 0.05 * flat.width());
    EXPECT_NEAR(image.height(), flat.height(), 0.05 * flat.height());
  }
  // The record is written next to the source, under its full name plus ".bookscan.json".
  saveBookProcessingRecord(source, params, result, true);
  QFile file(source + ".bookscan.json");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonArray stored = QJsonDocument::fromJson(file.readAll())
                                .object()
                                .value("detection")
                                .toObject()
                                .value("pages")
                                .toArray();
  ASSERT_EQ(stored.size(), 2);
  // Stored pages are matched index by index with the result's geometry, not with the order of the
  // returned images.
  for (int page = 0; page < 2; ++page)
    EXPECT_EQ(stored[page].toObject().value("quad").toArray(),
              polylineJson(result.geometry.quads[page]));
}
