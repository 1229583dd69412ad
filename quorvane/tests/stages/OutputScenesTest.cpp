#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "OutputRendering.h"
#include "StageFixture.h"
#include "TextScene.h"

namespace {

// Whitespace runs count as one space.
QString scenesNormalizedText(const QString& text) { return text.simplified(); }

double characterErrorRate(const QString& read, const QString& truth) {
  const QString a = scenesNormalizedText(read);
  const QString b = scenesNormalizedText(truth);
  std::vector<int> row(size_t(b.size()) + 1);
  for (int j = 0; j <= b.size(); ++j) row[size_t(j)] = j;
  for (int i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = i;
    for (int j = 1; j <= b.size(); ++j) {
      const int above = row[size_t(j)];
      row[size_t(j)] = std::min({above + 1, row[size_t(j) - 1] + 1,
                                 diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return double(row[size_t(b.size())]) / std::max(1, int(b.size()));
}

// Debian's tesseract on the text block of the page (the photo below would read as noise).
QString readText(const QImage& page, const QRect& textRect, const QString& folder) {
  const QString file = folder + "/block.png";
  if (!page.copy(textRect.adjusted(-40, -40, 40, 40)).save(file)) return QString();
  QProcess tesseract;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("OMP_THREAD_LIMIT", "1");
  tesseract.setProcessEnvironment(environment);
  tesseract.start("tesseract", {file, "stdout", "-l", "eng", "--dpi", "300", "--psm", "6"});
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

TEST_F(OutputScenesTest, BlackAndWhiteTextUnderUnevenLightReadsAsWellAsThePhoto) {
  const page_scenes::TextScene scene = page_scenes::makeTextScene(0);
  const QString truth = scene.lines.join('\n');
  output::Params params;
  params.dpi = Dpi(300, 300);
  OutputRenderingPage page(pageData(scene.image), params);
  const QImage rendered = page.renderImage();
  ASSERT_EQ(rendered.size(), scene.image.size());
  const double raw = characterErrorRate(readText(scene.image, scene.textRect, dir.path()), truth);
  const double output = characterErrorRate(readText(rendered, scene.textRect, dir.path()), truth);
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
  const int picture = automask.size().width() * automask.size().height() -
                      automask.countBlackPixels();
  const int photo = scene.photoRect.width() * scene.photoRect.height();
  const int both = photo - automask.countBlackPixels(scene.photoRect);
  const double iou = double(both) / double(picture + photo - both);
  RecordProperty("picture_iou", QString::number(iou).toStdString());
  EXPECT_GE(iou, 0.9);
  // The photo keeps its colour in the output.
  const QRgb inside = rendered.pixel(scene.photoRect.center());
  EXPECT_NE(qRed(inside), qBlue(inside));
}

}  // namespace
