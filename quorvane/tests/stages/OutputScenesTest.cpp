/*
 * Measures how well rendered output pages read back through the tesseract program. Synthetic text
 * scenes and a curved page photo go through OutputRenderingPage, and the text tesseract reads from
 * the result is scored by edit distance against the known text. The mixed scene is judged by the
 * overlap of its picture mask with the photo instead. Both fixtures skip their tests where
 * tesseract is not on the path, and the curved-page fixture builds on the plain one, adding a
 * photo, its true text and a content box that its tests share.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "CurvedPageLines.h"
#include "OutputRendering.h"
#include "StageFixture.h"
#include "TextScene.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/TextLineFinder.h"

namespace {

// Whitespace runs count as one space.
QString scenesNormalizedText(const QString& text) { return text.simplified(); }

// Edit distance (insertions, deletions and substitutions cost 1 each) divided by the length of the
// true text. Reading "cat" for "cart" misses one letter of four and gives 1 / 4 = 0.25. The rate
// can pass 1 when far more text is read than exists, and an empty truth divides by 1 rather than
// by 0.
double characterErrorRate(const QString& read, const QString& truth) {
  const QString a = scenesNormalizedText(read);
  const QString b = scenesNormalizedText(truth);
  // A single row of the distance table is enough: before the pass for character i it holds the
  // distances for the first i - 1 characters read, and it starts as the cost of producing j
  // characters from nothing.
  std::vector<int> row(size_t(b.size()) + 1);
  for (int j = 0; j <= b.size(); ++j) row[size_t(j)] = j;
  for (int i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = i;
    for (int j = 1; j <= b.size(); ++j) {
      const int above = row[size_t(j)];
      row[size_t(j)] =
          std::min({above + 1, row[size_t(j) - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // The old value at j is the upper-left neighbour for j + 1. It has to be saved in above
      // first, because row[j] has just been overwritten.
      diagonal = above;
    }
  }
  return double(row[size_t(b.size())]) / std::max(1, int(b.size()));
}

// Debian's tesseract on a text block of the page (a photo would read as noise).
QString readText(const QImage& page, const QRect& textRect, const QString& folder) {
  const QString file = folder + "/block.png";
  if (!page.copy(textRect).save(file)) return QString();
  QProcess tesseract;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Holds tesseract's OpenMP code to one thread.
  environment.insert("OMP_THREAD_LIMIT", "1");
  tesseract.setProcessEnvironment(environment);
  tesseract.start("tesseract", {file, "stdout", "-l", "eng", "--dpi", "300", "--psm", "6"});
  // A program that fails to start or runs past two minutes yields an empty text, which scores 1.0
  // against any non-empty truth, so the failure shows up as a bad rate rather than as an error of
  // its own.
  if (!tesseract.waitForFinished(120000)) return QString();
  return QString::fromUtf8(tesseract.readAllStandardOutput());
}

class OutputScenesTest : public ::testing::Test, private WithTestApplication {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("tesseract").isEmpty()) {
      GTEST_SKIP() << "tesseract is not installed";
    }
  }
  QTemporaryDir dir;
};

// The photo itself is read as the baseline. The output has to meet the fixed limit and also be no
// worse than that baseline.
TEST_F(OutputScenesTest, BlackAndWhiteTextUnderUnevenLightReadsAsWellAsThePhoto) {
  const page_scenes::TextScene scene = page_scenes::makeTextScene(0);
  const QString truth = scene.lines.join('\n');
  output::Params params;
  params.dpi = Dpi(300, 300);
  OutputRenderingPage page(pageData(scene.image), params);
  const QImage rendered = page.renderImage();
  ASSERT_EQ(rendered.size(), scene.image.size());
  // Both images are cropped with the same rectangle, 40 pixels wider on each side than the text.
  // That works only because the sizes were asserted equal above.
  const double raw = characterErrorRate(
      readText(scene.image, scene.textRect.adjusted(-40, -40, 40, 40), dir.path()), truth);
  const double output = characterErrorRate(
      readText(rendered, scene.textRect.adjusted(-40, -40, 40, 40), dir.path()), truth);
  RecordProperty("raw_cer", QString::number(raw).toStdString());
  RecordProperty("output_cer", QString::number(output).toStdString());
  EXPECT_LE(output, 0.02) << "raw photo " << raw;
  EXPECT_LE(output, raw);
}

TEST_F(OutputScenesTest, TheMixedPagesPictureMaskCoversThePhoto) {
  const page_scenes::TextScene scene = page_scenes::makeTextScene(1);
  output::Params params;
  params.dpi = Dpi(300, 300);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  OutputRenderingPage page(pageData(scene.image), params);
  imageproc::BinaryImage automask;
  const QImage rendered = page.render(&automask)->toImage();
  ASSERT_EQ(automask.size(), scene.image.size());
  // Black mask pixels are those outside pictures, so the picture area is what remains after
  // subtracting them.
  const int picture =
      automask.size().width() * automask.size().height() - automask.countBlackPixels();
  const int photo = scene.photoRect.width() * scene.photoRect.height();
  const int both = photo - automask.countBlackPixels(scene.photoRect);
  // Intersection over union, with the shared pixels taken off once because both areas contain
  // them. For a picture and a photo of 100 pixels each sharing 95, it is 95 / 105, or about 0.905,
  // which just passes.
  const double iou = double(both) / double(picture + photo - both);
  RecordProperty("picture_iou", QString::number(iou).toStdString());
  EXPECT_GE(iou, 0.9);
  // The photo keeps its colour in the output.
  const QRgb inside = rendered.pixel(scene.photoRect.center());
  // A grey pixel has equal red and blue, so a difference shows that colour survived at the photo's
  // centre.
  EXPECT_NE(qRed(inside), qBlue(inside));
}

// tools/make_curved_page.py: a text page over a cylinder, the text it carries and the true centre
// line of every text line in photo pixels.
class CurvedPageScenesTest : public OutputScenesTest {
 protected:
  void SetUp() override {
    OutputScenesTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself.
    if (IsSkipped()) return;
    photo = QImage(folder + "/curved_page.png");
    ASSERT_FALSE(photo.isNull());
    QFile truthFile(folder + "/curved_page_text.txt");
    ASSERT_TRUE(truthFile.open(QIODevice::ReadOnly | QIODevice::Text));
    truth = QString::fromUtf8(truthFile.readAll());
    // The content: the text lines' bands, with room for ascenders and descenders.
    const QImage labels(folder + "/curved_page_lines.png");
    QRect text;
    for (int y = 0; y < labels.height(); ++y) {
      for (int x = 0; x < labels.width(); ++x) {
        // Uniting with a null QRect gives the other rectangle, so the first labelled pixel starts
        // the box and later ones stretch it.
        if (qGray(labels.pixel(x, y)) != 0) text |= QRect(x, y, 1, 1);
      }
    }
    content = text.adjusted(-50, -60, 50, 60);
  }

  // The share of the text's characters read wrong from the page rendered with these options.
  double renderedErrorRate(const output::DewarpingOptions& options,
                           const dewarping::DistortionModel& model,
                           dewarping::DistortionModel* usedModel = nullptr) {
    output::Params params;
    params.dpi = Dpi(300, 300);
    params.dewarpingOptions = options;
    params.distortionModel = model;
    OutputRenderingPage page(pageData(photo), params);
    page.content = QPolygonF(QRectF(content));
    const QImage rendered = page.renderImage();
    // Written only after rendering, so a caller may pass one object as both model and usedModel,
    // as the automatic test does.
    if (usedModel) *usedModel = page.model;
    return characterErrorRate(readText(rendered, rendered.rect(), dir.path()), truth);
  }

  const QString folder = QUORVANE_CURVED_PAGE_DIR;
  QImage photo;
  QString truth;
  QRect content;
};

TEST_F(CurvedPageScenesTest, TheAutomaticallyDewarpedPageReadsBack) {
  dewarping::DistortionModel model;
  // The model goes in empty and comes back as the one the page ended up with, so the validity
  // check below tells whether automatic dewarping found one.
  const double output = renderedErrorRate(
      output::DewarpingOptions(output::DewarpingOptions::Auto, true), model, &model);
  ASSERT_TRUE(model.isValid());
  const double raw = characterErrorRate(readText(photo, photo.rect(), dir.path()), truth);
  RecordProperty("curved_raw_cer", QString::number(raw).toStdString());
  RecordProperty("curved_output_cer", QString::number(output).toStdString());
  // 0.4 % of the characters misread, against 64 % in the photo (10 % while the line walk could
  // not climb the steep line ends).
  EXPECT_LE(output, 0.01) << "raw photo " << raw;
}

// The same chain fed the true text lines instead of the traced ones: what the model builder,
// the cylindrical mapping and the dewarper make of exact curves.
TEST_F(CurvedPageScenesTest, AModelBuiltFromTheTrueTextLinesReadsWithinTheAim) {
  // Tracing is run here only for the vertical bounds it finds. Its curves are left in this builder
  // and do not reach the model under test.
  dewarping::DistortionModelBuilder traced(QPointF(0, 1));
  dewarping::TextLineFinder::trace(photo, Dpi(300, 300), content, traced, SimpleTaskStatus(),
                                   nullptr);
  dewarping::DistortionModelBuilder builder(QPointF(0, 1));
  builder.setVerticalBounds(traced.verticalBounds().first, traced.verticalBounds().second);
  const std::vector<std::vector<QPointF>> lines = curvedPageTrueLines(folder);
  // Guards against a line file that loads poorly: too few curves would make the error rate say
  // little about the model builder.
  ASSERT_GE(lines.size(), 30u);
  for (const std::vector<QPointF>& line : lines) builder.addCurve(line);
  const dewarping::DistortionModel model = builder.buildModel();
  ASSERT_TRUE(model.isValid());
  const double output =
      renderedErrorRate(output::DewarpingOptions(output::DewarpingOptions::Manual, false), model);
  RecordProperty("curved_true_lines_cer", QString::number(output).toStdString());
  EXPECT_LE(output, 0.03);
}

}  // namespace
