/*
 * Drives the barcode overlay, the settings panel and the file type icons without a camera. Overlay
 * tests emit the view model's signal themselves and read pixels from an off-screen picture. Panel
 * tests change combo boxes by their stored values and compare them with the view model in both
 * directions; the timed scan is advanced by calling the timer's slot, so no test waits for real
 * seconds.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

#include "viewmodels/modules/BarcodeViewModel.h"
#include "views/ThemeManager.h"
#include "views/modules/barcode/BarcodeOverlay.h"
#include "views/modules/barcode/BarcodeSettingsPanel.h"
#include "views/shared/FileTypeIcon.h"

namespace {

// Draws the widget without its window background, so a pixel it leaves unpainted keeps alpha 0 and
// the tests can tell painted from empty.
QImage render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// A null bounds rectangle stands for a code that was read but has no position.
BarcodeResult code(const QString& text, const QRect& bounds) {
  BarcodeResult result;
  result.text = text;
  result.format = "QRCode";
  result.bounds = bounds;
  return result;
}

TEST(BarcodeOverlay, FramesOnlyCodesWithAPosition) {
  BarcodeViewModel model;
  BarcodeOverlay overlay;
  overlay.resize(400, 300);
  overlay.setViewModel(&model);
  EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  emit model.barcodeRecognized({code("NOWHERE", QRect())});
  EXPECT_EQ(overlay.results().size(), 1);
  const QImage empty = render(overlay);
  EXPECT_EQ(empty.pixelColor(200, 150).alpha(), 0);

  // Without a preview the bounds are overlay pixels; the label sits above the frame.
  emit model.barcodeRecognized({code("HERE", QRect(100, 100, 150, 100))});
  // The frame spans x 100 to 250 and y 100 to 200. The three points below are on its left edge, at
  // its centre, and 10 px above its top.
  const QImage framed = render(overlay);
  const QColor success = ThemeManager::successColor();
  EXPECT_EQ(framed.pixelColor(100, 150).rgb(), success.rgb());  // left edge of the frame
  EXPECT_EQ(framed.pixelColor(175, 150).alpha(), 0);            // no fill
  EXPECT_EQ(framed.pixelColor(101, 90).rgb(), success.rgb());   // the label's box
  overlay.clearResults();
  EXPECT_TRUE(overlay.results().isEmpty());
}

TEST(BarcodeOverlay, CountdownDarkensUntilZero) {
  BarcodeOverlay overlay;
  overlay.resize(400, 300);
  overlay.showCountdown(3);
  const QImage counting = render(overlay);
  EXPECT_EQ(counting.pixelColor(5, 5).alpha(), 100);
  overlay.showCountdown(0);
  EXPECT_EQ(render(overlay).pixelColor(5, 5).alpha(), 0);
}

TEST(BarcodeOverlay, ASecondViewModelReplacesTheFirst) {
  BarcodeViewModel first;
  BarcodeViewModel second;
  BarcodeOverlay overlay;
  overlay.setViewModel(&first);
  overlay.setViewModel(&second);
  emit first.barcodeRecognized({code("OLD", QRect())});
  // The overlay must drop its connection to the first model; otherwise the old code would appear
  // here.
  EXPECT_TRUE(overlay.results().isEmpty());
  emit second.barcodeRecognized({code("NEW", QRect())});
  ASSERT_EQ(overlay.results().size(), 1);
  EXPECT_EQ(overlay.results()[0].text, "NEW");
}

class BarcodeSettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.setViewModel(&model);
    // The boxes share one object name and are told apart by their order in the panel. Adding,
    // removing or moving one shifts the indexes below; the count check catches the first two but
    // not a move.
    const QList<QComboBox*> boxes = panel.findChildren<QComboBox*>("settingsCombo");
    ASSERT_EQ(boxes.size(), 7);
    photo = boxes[0];
    interval = boxes[1];
    scanMode = boxes[2];
    crop = boxes[3];
    effect = boxes[4];
    format = boxes[5];
    naming = boxes[6];
    button = panel.findChild<QPushButton*>("photoButton");
    ASSERT_NE(button, nullptr);
  }
  // Selects by stored value, not by row. For an absent value findData() gives -1, which leaves the
  // box with no selection.
  void choose(QComboBox* box, int value) { box->setCurrentIndex(box->findData(value)); }
  // Calls the slot by name, so renaming it in the panel still compiles and fails only at run time.
  void tick() { QMetaObject::invokeMethod(&panel, "onTimerTimeout"); }

  BarcodeViewModel model;
  BarcodeSettingsPanel panel;
  QComboBox* photo = nullptr;
  QComboBox* interval = nullptr;
  QComboBox* scanMode = nullptr;
  QComboBox* crop = nullptr;
  QComboBox* effect = nullptr;
  QComboBox* format = nullptr;
  QComboBox* naming = nullptr;
  QPushButton* button = nullptr;
};

TEST_F(BarcodeSettingsPanelTest, ChoicesReachTheViewModelAndBack) {
  EXPECT_EQ(format->currentData().toInt(), BarcodeViewModel::Jpg);
  EXPECT_EQ(format->count(), 9);
  EXPECT_EQ(naming->itemText(3), QStringLiteral("条码内容"));
  choose(format, BarcodeViewModel::ExcelJpg);
  choose(effect, 3);
  choose(naming, 1);
  panel.findChild<QLineEdit*>("settingsEdit")->setText("CODE");
  EXPECT_EQ(model.outputFormat(), BarcodeViewModel::ExcelJpg);
  EXPECT_EQ(model.outputEffect(), 3);
  EXPECT_EQ(model.namingMethod(), 1);
  EXPECT_EQ(model.namePrefix(), "CODE");

  model.setTimedInterval(10);
  model.setPhotoMode(BarcodeViewModel::TimedPhoto);
  EXPECT_EQ(interval->currentData().toInt(), 10);
  EXPECT_FALSE(interval->isHidden());
  model.setTimedInterval(4);  // no such item: the box keeps its choice
  EXPECT_EQ(interval->currentData().toInt(), 10);
}

TEST_F(BarcodeSettingsPanelTest, AddressModeFixesTheAutomaticCrop) {
  // A choice made in the box sets the crop to automatic and locks it, in the panel and the model
  // alike.
  choose(scanMode, BarcodeViewModel::AddressMode);
  EXPECT_EQ(crop->currentData().toInt(), BarcodeViewModel::AutoCrop);
  EXPECT_EQ(model.cropSelection(), BarcodeViewModel::AutoCrop);
  EXPECT_FALSE(crop->isEnabled());
  choose(scanMode, BarcodeViewModel::MultipleCodes);
  EXPECT_TRUE(crop->isEnabled());

  // Settings loaded with address mode select the stored crop and leave the box enabled.
  model.setCropSelection(BarcodeViewModel::CustomPolygon);
  // This change comes from the model, not the box, and the two paths differ: no crop is forced
  // here.
  model.setBarcodeScanMode(BarcodeViewModel::AddressMode);
  EXPECT_EQ(crop->currentData().toInt(), BarcodeViewModel::CustomPolygon);
  EXPECT_TRUE(crop->isEnabled());
}

TEST_F(BarcodeSettingsPanelTest, TheTimedScanCountsDownScansAndRepeats) {
  choose(photo, BarcodeViewModel::TimedPhoto);
  choose(interval, 3);
  EXPECT_EQ(button->text(), QStringLiteral("开始"));
  EXPECT_EQ(button->property("action-variant").toString(), "success");
  QSignalSpy ticks(&model, &BarcodeViewModel::countdownTick);
  QSignalSpy toasts(&model, &BarcodeViewModel::toastRequested);
  button->click();
  EXPECT_TRUE(panel.isTimedScanRunning());
  EXPECT_FALSE(photo->isEnabled());
  EXPECT_EQ(button->text(), QStringLiteral("停止"));
  EXPECT_EQ(button->property("action-variant").toString(), "warning");
  tick();
  tick();
  tick();  // the scan: no camera here, so the view model drops it
  QList<int> seconds;
  for (const auto& t : ticks) seconds << t.at(0).toInt();
  // The click gives 3, the ticks give 2, 1 and 0, and the restart after the scan gives 3 again:
  // five signals from three ticks.
  EXPECT_EQ(seconds, (QList<int>{3, 2, 1, 0, 3}));
  EXPECT_TRUE(panel.isTimedScanRunning());  // still checked: it starts again

  button->click();
  EXPECT_FALSE(panel.isTimedScanRunning());
  EXPECT_TRUE(photo->isEnabled());
  // Stopping sends 0, the value at which the overlay draws no countdown.
  EXPECT_EQ(ticks.last().at(0).toInt(), 0);
  EXPECT_EQ(button->text(), QStringLiteral("开始"));
}

TEST_F(BarcodeSettingsPanelTest, AutomaticModeTakesTheIntervalAndManualScansOnce) {
  choose(photo, BarcodeViewModel::AutomaticPhoto);
  choose(interval, 7);
  button->click();  // no camera: automatic scanning cannot start; the choices are locked
  // The model has the chosen interval by the time scanning is asked for, and the boxes stay locked
  // until the second click even though no scan started.
  EXPECT_EQ(model.timedInterval(), 7);
  EXPECT_FALSE(photo->isEnabled());
  EXPECT_FALSE(interval->isEnabled());
  button->click();
  EXPECT_TRUE(interval->isEnabled());

  choose(photo, BarcodeViewModel::ManualPhoto);
  EXPECT_TRUE(interval->isHidden());
  EXPECT_EQ(button->text(), QStringLiteral("扫描"));
  button->click();
  // A manual scan is one shot, so the button pops back and needs no second click to stop.
  EXPECT_FALSE(button->isChecked());
  EXPECT_EQ(button->property("action-variant").toString(), "primary");
}

TEST_F(BarcodeSettingsPanelTest, ALanguageChangeKeepsEveryChoice) {
  choose(crop, BarcodeViewModel::CustomRectangle);
  choose(format, BarcodeViewModel::Text);
  choose(naming, BarcodeViewModel::CodeContent);
  // Sent straight to the panel, in place of installing a translator. The texts may change, but the
  // choices must survive and no items may be appended twice, which the count of 5 would show.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&panel, &change);
  EXPECT_EQ(crop->currentData().toInt(), BarcodeViewModel::CustomRectangle);
  EXPECT_EQ(format->currentData().toInt(), BarcodeViewModel::Text);
  EXPECT_EQ(naming->currentData().toInt(), BarcodeViewModel::CodeContent);
  EXPECT_EQ(crop->count(), 5);
  EXPECT_EQ(button->text(), QStringLiteral("扫描"));
}

TEST(FileTypeIcon, ResourcesBySuffixAndBadgesForTheRest) {
  // The suffix is matched regardless of case, as "report.XLSX" shows. An empty path means there is
  // no resource, and paintFileTypeIcon() then draws a badge.
  struct Case {
    const char* file;
    const char* icon;
  } cases[] = {{"report.XLSX", ":/images/excel.svg"},
               {"a.csv", ":/images/excel.svg"},
               {"a.pdf", ":/images/pdf.svg"},
               {"a.docx", ":/images/word.svg"},
               {"Barcodes.txt", ":/images/text.svg"},
               {"clip.flv", ":/images/video.svg"},
               {"slides.pptx", ""},
               {"noext", ""}};
  for (const Case& c : cases) EXPECT_EQ(fileTypeIconPath(c.file), QString(c.icon)) << c.file;

  const auto badge = [](const QString& file) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintFileTypeIcon(painter, file, QRectF(0, 0, 100, 100));
    return image;
  };
  // Point (2, 2) lies inside a badge, near its corner. A presentation has a badge colour of its
  // own, while a name without a suffix gets the neutral one.
  EXPECT_EQ(badge("slides.pptx").pixelColor(2, 2), QColor(208, 90, 42));
  EXPECT_EQ(badge("noext").pixelColor(2, 2), QColor(120, 130, 145));
  const QImage text = badge("Barcodes.txt");  // the SVG, not a badge
  EXPECT_NE(text.pixelColor(2, 2), QColor(120, 130, 145));
  EXPECT_GT(text.pixelColor(50, 50).alpha(), 0);
}

}  // namespace
