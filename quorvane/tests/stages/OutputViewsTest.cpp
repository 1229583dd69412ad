/*
 * Runs the output stage on a generated text page and checks which tabs the resulting view offers,
 * then checks how fill zone points map between the original image and the dewarped output. The
 * view test goes through a fixture that stores params, runs a task and lets its result fill a
 * RecordingUi, which is inspected afterwards. The mapper tests need no stages: they build params
 * from synthetic curves and pass them straight to FillZoneMappers.
 */
#include <gtest/gtest.h>

#include <QTabWidget>
#include <cmath>

#include "RecordingUi.h"
#include "StageFixture.h"
#include "core/ErrorWidget.h"
#include "core/FileNameDisambiguator.h"
#include "core/OutputFileNamer.h"
#include "output/FillZoneMappers.h"
#include "output/Filter.h"
#include "output/OptionsWidget.h"
#include "output/Task.h"

namespace {

// A page shown after an interactive run, as the host receives it.
class OutputViewsTest : public ::testing::Test, public StageFixture {
 protected:
  // The color mode reaches the task only through the filter's settings, so the params are stored
  // there before the task is created and run. The result is null when the recorded view is not a
  // QTabWidget, and callers have to check for that.
  QTabWidget* show(output::ColorParams::ColorMode mode) {
    const QImage image = textPage(QSize(300, 400), 150, 0.0);
    EXPECT_TRUE(image.save(path("page.png")));
    output::Params params;
    params.dpi = Dpi(150, 150);
    params.colorParams.colorMode = mode;
    stages.outputFilter()->settings()->setParams(page, params);
    const auto task = stages.outputFilter()->createTask(page, thumbnails, namer, false, false);
    task->process(SimpleTaskStatus(), pageData(image), QRectF(image.rect()))->updateUI(&ui);
    return qobject_cast<QTabWidget*>(ui.imageView.get());
  }

  // Reduces a tab to one comparable text: the message of an ErrorWidget, or "view" for a widget of
  // another kind. A missing label gives a null string, which matches none of the expected texts,
  // so an absent tab fails the comparison.
  static QString tabText(QTabWidget* tabs, const QString& label) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i) != label) continue;
      auto* error = qobject_cast<ErrorWidget*>(tabs->widget(i));
      return error ? error->textLabel()->text() : QString("view");
    }
    return QString();
  }

  // The path and the directory come from the StageFixture base, which is constructed before these
  // members are initialised.
  PageId page{ImageId(path("page.png"), 0), PageId::Single};
  OutputFileNamer namer{std::make_shared<FileNameDisambiguator>(), dir.path() + "/out", 0};
  RecordingUi ui;
};

TEST_F(OutputViewsTest, ViewsAPageCannotHaveShowWhy) {
  const struct {
    output::ColorParams::ColorMode mode;
    const char* pictureZones;
    const char* despeckling;
  } cases[] = {
      {output::ColorParams::BlackWhite, "Picture zones are only available in Mixed mode.", "view"},
      {output::ColorParams::ColorOrGray, "Picture zones are only available in Mixed mode.",
       "Despeckling can't be done in Color / Grayscale mode."},
      {output::ColorParams::Mixed, "view", "view"},
  };
  for (const auto& c : cases) {
    QTabWidget* tabs = show(c.mode);
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), "Output");
    EXPECT_EQ(tabText(tabs, "Picture Zones"), c.pictureZones);
    EXPECT_EQ(tabText(tabs, "Fill Zones"), "view");
    EXPECT_EQ(tabText(tabs, "Dewarping"), "view");
    EXPECT_EQ(tabText(tabs, "Despeckling"), c.despeckling);
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::East);
    // The panel shown is the filter's own widget, so it is lent with KEEP_OWNERSHIP; a host that
    // took it over could delete a widget the filter still hands out.
    EXPECT_EQ(ui.options.get(), stages.outputFilter()->optionsWidget());
    EXPECT_EQ(ui.optionsOwnership, FilterUiInterface::KEEP_OWNERSHIP);
  }
}

// A page of 1000 x 1400 whose curves bow down by 30 pixels, dewarped in manual mode.
output::Params dewarpedParams(double bow) {
  output::Params params;
  params.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Manual, false);
  std::vector<QPointF> top, bottom;
  for (int i = 0; i <= 10; ++i) {
    const double x = 100 + i * 80;
    // A half sine: zero at both ends and the full bow at i = 5. With a bow of 30 the top curve
    // reaches y = 130 and the bottom one y = 1270 at x = 500.
    const double sag = bow * std::sin(M_PI * i / 10);
    top.emplace_back(x, 100 + sag);
    bottom.emplace_back(x, 1300 - sag);
  }
  params.distortionModel.setTopCurve(dewarping::Curve(top));
  params.distortionModel.setBottomCurve(dewarping::Curve(bottom));
  return params;
}

TEST(OutputFillZoneMappersTest, AZoneOfADewarpedPageReadsBackWhereItWasDrawn) {
  const ImageTransformation xform(QRectF(0, 0, 1000, 1400), Dpi(300, 300));
  const output::Params params = dewarpedParams(30);
  ASSERT_TRUE(params.distortionModel.isValid());
  const auto mappers = output::FillZoneMappers::forPage(params, xform, QRect(100, 100, 800, 1200));
  for (const QPointF drawn : {QPointF(300, 400), QPointF(700, 1100), QPointF(500, 700)}) {
    const QPointF stored = mappers.outputToOriginal(drawn);
    const QPointF back = mappers.originalToOutput(stored);
    EXPECT_LT(std::hypot(back.x() - drawn.x(), back.y() - drawn.y()), 0.5) << drawn.x();
  }
  // Not the transformation alone: the page is flattened.
  EXPECT_GT(std::abs(mappers.outputToOriginal(QPointF(500, 150)).y() - 150), 1.0);
}

TEST(OutputFillZoneMappersTest, CurvesThatCrossMapThroughTheTransformationInstead) {
  const ImageTransformation xform(QRectF(0, 0, 1000, 1400), Dpi(300, 300));
  // The curves bow past each other in the middle.
  const output::Params params = dewarpedParams(700);
  // Crossed curves still count as valid: at x = 500 the top one lies at 100 + 700 = 800 and the
  // bottom one at 1300 - 700 = 600. A validity check alone therefore does not tell that the page
  // cannot be flattened.
  ASSERT_TRUE(params.distortionModel.isValid());
  const auto mappers = output::FillZoneMappers::forPage(params, xform, QRect(100, 100, 800, 1200));
  // The points lie at the crossing, beside it and outside the content rectangle, which starts at
  // (100, 100).
  for (const QPointF p : {QPointF(500, 700), QPointF(300, 400), QPointF(50, 50)}) {
    const QPointF out = mappers.originalToOutput(p);
    const QPointF in = mappers.outputToOriginal(p);
    EXPECT_TRUE(std::isfinite(out.x()) && std::isfinite(out.y()));
    EXPECT_TRUE(std::isfinite(in.x()) && std::isfinite(in.y()));
  }
  // The same curves with dewarping off: they must have no influence, leaving just the
  // transformation.
  output::Params flat = params;
  flat.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Off, false);
  const auto plain = output::FillZoneMappers::forPage(flat, xform, QRect(100, 100, 800, 1200));
  EXPECT_EQ(plain.originalToOutput(QPointF(5, 6)), xform.transform().map(QPointF(5, 6)));
}

}  // namespace
