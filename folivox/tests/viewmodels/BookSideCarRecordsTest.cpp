/*
 * Checks the JSON records kept beside a photo, and the artefact files a processing record points
 * to. Detection JSON is built in memory and inspected directly, while the two save functions write
 * to disk and the tests read the result back through one helper. Order matters in the save tests:
 * the first review save also creates the processing record, and a confirmed processing save takes
 * values over from the record already on disk. Files live in temporary folders, so no test sees
 * another's records.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "viewmodels/modules/BookSideCarRecords.h"

using Geometry = BookScanService::PageSplitResult;

namespace {

// Corners run top left, top right, bottom right, bottom left, so index 2 is the bottom right: (30,
// 10) for square(20).
QPolygonF square(double left) {
  return QPolygonF(QVector<QPointF>{{left, 0}, {left + 10, 0}, {left + 10, 10}, {left, 10}});
}

// Two 10 by 10 pages, at x 0 to 10 and 20 to 30, inside a 40 by 20 source. It returns a fresh
// value, so a test can damage its copy freely.
Geometry spread() {
  Geometry geometry;
  geometry.pageCount = 2;
  geometry.valid = true;
  geometry.sourceSize = QSize(40, 20);
  geometry.quads = {square(0), square(20)};
  geometry.method = "onnx-page-spine";
  return geometry;
}

// A file that can't be opened or parsed gives an empty object, so a failed read shows up as
// missing keys rather than as an error.
QJsonObject readJson(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                        : QJsonObject();
}

}  // namespace

class BookSideCarRecordsTest : public ::testing::Test {
 protected:
  // The file closes when this function returns, so the photo's bytes are on disk before a test
  // body asks for their hash.
  void SetUp() override {
    photo_ = QDir(folder_.path()).filePath("photo.png");
    QFile file(photo_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("photo bytes");
  }
  QString record() const { return photo_ + ".bookscan.json"; }
  QString review() const { return photo_ + ".bookscan-review.json"; }

  QTemporaryDir folder_;
  QString photo_;
};

TEST(BookDetectionJson, FlagsAreNumbersAndSpreadPagesKeepTheirPositions) {
  Geometry geometry = spread();
  // Three corners remain. In a spread the broken page still takes its place in the array, so the
  // right page stays at index 1.
  geometry.quads[0].removeLast();  // a malformed left page
  geometry.innerBoundaries[1] = square(20);
  const QJsonObject object = detectionJson(geometry);
  // A QJsonValue holding 1 differs from one holding true, so this fails if the flag is written as
  // a boolean.
  EXPECT_EQ(object.value("valid"), QJsonValue(1));
  EXPECT_EQ(object.value("partial"), QJsonValue(0));
  const QJsonArray pages = object.value("pages").toArray();
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].toObject().value("quad").toArray().size(), 3);
  EXPECT_FALSE(pages[0].toObject().contains("analysis_inner_edge"));
  EXPECT_EQ(pages[1].toObject().value("analysis_inner_edge").toInt(), -1);
  EXPECT_EQ(pages[1].toObject().value("analysis_inner_boundary").toArray().size(), 4);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(pages[1].toObject().value("quad").toArray()[2], (QJsonArray{30.0, 10.0}));
  EXPECT_FALSE(object.contains("automatic_crop_approved"));

  Geometry single;
  single.quads[0] = square(0);
  single.quads[0].removeLast();
  // Without a page count of two, the three-cornered page is dropped instead of kept. This flag is
  // what brings in the approval key, which the spread above lacks.
  single.experimentalPartition = true;
  EXPECT_TRUE(detectionJson(single).value("pages").toArray().isEmpty());
  EXPECT_EQ(detectionJson(single).value("automatic_crop_approved"), QJsonValue(false));
}

TEST_F(BookSideCarRecordsTest, TheFirstReviewRecordStaysAndSeedsTheProcessingRecord) {
  BookScanParams params;
  params.outputEffect = static_cast<BookOutputEffect>(5);
  ASSERT_TRUE(saveBookReviewRecord(photo_, params, spread(), QString(), "fresh-detection"));
  const QJsonObject first = readJson(review());
  EXPECT_EQ(first.value("record_type").toString(), "book-range-review");
  EXPECT_EQ(first.value("effect").toInt(), 5);
  EXPECT_FALSE(first.value("preserve_stamp_colors").toBool());
  EXPECT_TRUE(first.contains("automatic_detection"));
  EXPECT_TRUE(first.value("created_utc").toString().endsWith("Z"));
  // A SHA-256 digest is 32 bytes, hence 64 hex digits.
  EXPECT_EQ(first.value("source_sha256").toString().size(), 64);
  QStringList runtime = first.value("runtime_at_review").toObject().keys();
  // This key may or may not be present; removing it lets the comparison hold either way. The
  // expected names are in alphabetical order because QJsonObject returns its keys sorted.
  runtime.removeOne("test_runtime_manifest");
  EXPECT_EQ(runtime, (QStringList{"app_version", "model_directory_at_review"}));
  EXPECT_EQ(readJson(record()), first);

  params.outputEffect = BookOutputEffect::BlackWhiteKeepStamps;
  ASSERT_TRUE(saveBookReviewRecord(photo_, params, spread(), "/models", "saved-geometry"));
  // The second save reports success although effect, model folder and origin all differ, yet the
  // review file keeps its first content.
  EXPECT_EQ(readJson(review()), first);
}

TEST_F(BookSideCarRecordsTest, AReviewRecordOfAnotherPhotoOrKindIsNeverOverwritten) {
  // The first record has the wrong type; the second has the right type, but its hash "00" can't
  // match a 64-digit one.
  for (const QJsonObject& other :
       {QJsonObject{{"record_type", "something-else"}},
        QJsonObject{{"record_type", "book-range-review"}, {"source_sha256", "00"}}}) {
    QFile file(review());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(other).toJson());
    file.close();
    EXPECT_FALSE(saveBookReviewRecord(photo_, BookScanParams(), spread(), {}, "fresh-detection"));
    EXPECT_EQ(readJson(review()), other);
    // A refused review must not leave a processing record behind either.
    EXPECT_FALSE(QFile::exists(record()));
  }
  EXPECT_FALSE(saveBookReviewRecord(photo_ + ".missing", BookScanParams(), spread(), {},
                                    "fresh-detection"));
}

TEST(BookProcessingRecord, AcceptedPagesNameTheirFinishing) {
  // The finishing depends on both fields: Standard gives standard-binary-v1 with effect 3 but
  // faithful-dots8 with effect 1. The stamp suffix goes with effect 3 at either quality.
  struct Case {
    BookBinaryQuality quality;
    int effect;
    const char* version;
  } cases[] = {
      {BookBinaryQuality::Standard, 3, "native-gcs-v5-v3/accepted-tone/standard-binary-v1/stamp-color-v1"},
      {BookBinaryQuality::Fine, 2, "native-gcs-v5-v3/accepted-tone/faithful-dots8"},
      {BookBinaryQuality::Standard, 1, "native-gcs-v5-v3/accepted-tone/faithful-dots8"},
      {BookBinaryQuality::Fine, 3, "native-gcs-v5-v3/accepted-tone/faithful-dots8/stamp-color-v1"},
  };
  QTemporaryDir folder;
  // The photo itself is never created, so the processing record must be written without reading
  // it. Each case replaces the record of the one before.
  const QString photo = QDir(folder.path()).filePath("photo.png");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.version);
    BookScanParams params;
    params.binaryQuality = test.quality;
    params.outputEffect = static_cast<BookOutputEffect>(test.effect);
    BookScanService::BookProcessResult result;
    result.acceptedNative = true;
    saveBookProcessingRecord(photo, params, result, false);
    EXPECT_EQ(readJson(photo + ".bookscan.json").value("pipeline_version").toString(),
              test.version);
  }
}

TEST_F(BookSideCarRecordsTest, AConfirmedRunKeepsTheAutomaticDetection) {
  BookScanParams params;
  params.removeFingers = true;
  BookScanService::BookProcessResult automatic;
  automatic.geometry = spread();
  automatic.geometry.method = "automatic";
  automatic.fingerRemoval = QJsonObject{{"status", "applied"}};
  automatic.selectedPageIndex = 1;
  saveBookProcessingRecord(photo_, params, automatic, false);
  EXPECT_EQ(readJson(record()).value("finger_removal").toObject().value("status"), "applied");
  EXPECT_EQ(readJson(record()).value("selected_page_index").toInt(), 1);

  // Finger removal is now off and the new result carries none, so the earlier run's "applied"
  // entry must disappear.
  params.removeFingers = false;
  params.pageMode = BookPageMode::TwoPagesLeftToRight;
  BookScanService::BookProcessResult confirmed;
  confirmed.geometry = spread();
  confirmed.geometry.method = "manual";
  confirmed.success = true;
  // The last argument marks a confirmed run: "detection" becomes the manual one, while
  // "automatic_detection" still holds the first run's.
  saveBookProcessingRecord(photo_, params, confirmed, true);
  const QJsonObject updated = readJson(record());
  EXPECT_EQ(updated.value("automatic_detection").toObject().value("method"), "automatic");
  EXPECT_EQ(updated.value("detection").toObject().value("method"), "manual");
  EXPECT_TRUE(updated.value("manual_confirmation").toBool());
  EXPECT_FALSE(updated.contains("finger_removal"));
  EXPECT_EQ(updated.value("selected_page_index").toInt(), 1);  // from the earlier run

  // Saved as unconfirmed, the same result takes nothing over, so the page index 1 from the first
  // run is gone.
  saveBookProcessingRecord(photo_, params, confirmed, false);
  EXPECT_FALSE(readJson(record()).contains("selected_page_index"));
}

TEST_F(BookSideCarRecordsTest, PageArtefactsAreWrittenForWhatEachPageHas) {
  BookScanService::BookProcessResult result;
  // The lists differ in length on purpose: two grids and two pages, but one coverage image and one
  // quality. Page 2 must get no coverage key and an empty quality message, not a read past the
  // end.
  result.gridYaml = {"grid: 1\n", "grid: 2\n"};
  QImage coverage(4, 4, QImage::Format_Grayscale8);
  coverage.fill(255);
  result.coverageImages = {coverage};
  QImage page(4, 4, QImage::Format_RGB888);
  page.fill(Qt::red);
  result.pages = {page, page};
  result.pageQuality = {BookScanService::PageQuality{true, false, 0.1, 0.2, 0.3, 0.4, "notes"}};
  saveBookProcessingRecord(photo_, BookScanParams(), result, false);
  const QJsonArray entries = readJson(record()).value("page_artifacts").toArray();
  ASSERT_EQ(entries.size(), 2);
  const QJsonObject first = entries[0].toObject();
  const QJsonObject second = entries[1].toObject();
  EXPECT_TRUE(first.contains("coverage"));
  EXPECT_FALSE(second.contains("coverage"));
  EXPECT_EQ(first.value("quality").toObject().value("message"), "notes");
  EXPECT_EQ(second.value("quality").toObject().value("message"), "");
  const QString grid = second.value("grid").toString();
  // File names count pages from 1, so entry 1 is page-2.
  EXPECT_EQ(grid, photo_ + ".bookscan-artifacts/page-2-grid.yml");
  QFile gridFile(grid);
  ASSERT_TRUE(gridFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(gridFile.readAll(), "grid: 2\n");
  // The page was RGB, so loading an 8-bit gray image shows that it was converted before saving.
  const QImage gray(first.value("sampled_gray").toString());
  EXPECT_EQ(gray.format(), QImage::Format_Grayscale8);
}
