/*
 * These tests drive a watermark popup through its real child widgets and check that the controls
 * and a photo settings view model stay in step. The fixture binds the view model, then finds the
 * controls by object name and position. A test either acts on a control and reads the setting, or
 * changes the setting and reads the control. The popup is not shown, so checks use hidden and
 * enabled flags instead of what is on screen.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "views/shared/WatermarkPopup.h"

namespace {

// The time marks are compared as plain text: the popup stores and shows them unexpanded.
const QString kDefaultText = "WaterMark %y-%mo-%d %h:%mi:%s";

class WatermarkPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    popup.setViewModel(&settings);
    // Controls that share a name are told apart by their order in the popup, so moving one there
    // changes what these lookups return. value() gives nullptr past the end of the list, which
    // lets the assertion below report a missing control.
    const QList<QRadioButton*> radios = popup.findChildren<QRadioButton*>();
    noWatermark = radios.value(0);
    addWatermark = radios.value(1);
    const QList<QLineEdit*> edits = popup.findChildren<QLineEdit*>("watermarkEdit");
    textEdit = edits.value(0);
    colorEdit = edits.value(1);
    colorButton = popup.findChild<QPushButton*>("watermarkColorBtn");
    imageButton = popup.findChild<QPushButton*>("watermarkImageBtn");
    closeButton = popup.findChild<QPushButton*>("watermarkImageCloseBtn");
    fontCombo = popup.findChildren<QComboBox*>("watermarkCombo").value(0);
    sizeSpin = popup.findChild<QSpinBox*>("watermarkSpin");
    ASSERT_TRUE(noWatermark && addWatermark && textEdit && colorEdit && colorButton &&
                imageButton && closeButton && fontCombo && sizeSpin);
  }

  // Declared before the popup, so it is destroyed after it and outlives the binding.
  PhotoSettingsViewModel settings;
  WatermarkPopup popup;
  QRadioButton* noWatermark = nullptr;
  QRadioButton* addWatermark = nullptr;
  QLineEdit* textEdit = nullptr;
  QLineEdit* colorEdit = nullptr;
  QPushButton* colorButton = nullptr;
  QPushButton* imageButton = nullptr;
  QPushButton* closeButton = nullptr;
  QComboBox* fontCombo = nullptr;
  QSpinBox* sizeSpin = nullptr;
};

TEST(WatermarkPopupDefaultsTest, AFreshPopupOffersTheDefaultTextAndIsOff) {
  WatermarkPopup popup;
  EXPECT_EQ(popup.objectName(), "watermarkPopup");
  EXPECT_EQ(popup.width(), 420);
  auto* text = popup.findChildren<QLineEdit*>("watermarkEdit").value(0);
  EXPECT_EQ(text->text(), kDefaultText);
  EXPECT_FALSE(text->isEnabled());
  EXPECT_EQ(popup.findChildren<QLineEdit*>("watermarkEdit").value(1)->text(), "#FFFFFF");
  EXPECT_EQ(popup.findChild<QSpinBox*>("watermarkSpin")->value(), 24);
  // The fourth combo box sharing this name holds the positions; the first holds the fonts.
  auto* position = popup.findChildren<QComboBox*>("watermarkCombo").value(3);
  EXPECT_EQ(position->count(), 10);
  // Without a view model the controls still follow the switch, and nothing is stored.
  popup.findChildren<QRadioButton*>().value(1)->click();
  EXPECT_TRUE(text->isEnabled());
}

TEST_F(WatermarkPopupTest, SwitchingOnFillsAnEmptyTextAndKeepsAGivenOne) {
  ASSERT_TRUE(settings.watermarkText().isEmpty());
  addWatermark->click();
  EXPECT_TRUE(settings.watermarkEnabled());
  EXPECT_EQ(settings.watermarkText(), kDefaultText);
  EXPECT_TRUE(textEdit->isEnabled());
  noWatermark->click();
  EXPECT_FALSE(settings.watermarkEnabled());
  EXPECT_FALSE(textEdit->isEnabled());
  // Set while the watermark is off: switching on must fill in the default only when the text is
  // empty.
  settings.setWatermarkText("Draft");
  addWatermark->click();
  EXPECT_EQ(settings.watermarkText(), "Draft");
  EXPECT_EQ(textEdit->text(), "Draft");
}

TEST_F(WatermarkPopupTest, OnlyValidColourTextsAreStored) {
  addWatermark->click();
  const QString before = colorButton->styleSheet();
  // A colour after # needs at least three hex digits, so this is a half-typed value. The stored
  // white and the button must both stay as they were.
  colorEdit->setText("#12");
  EXPECT_EQ(settings.watermarkColor(), QColor(Qt::white));
  EXPECT_EQ(colorButton->styleSheet(), before);
  colorEdit->setText("red");
  EXPECT_EQ(settings.watermarkColor(), QColor(Qt::red));
  // The button takes the word as typed; the sync within the change shows the stored name.
  EXPECT_TRUE(colorButton->styleSheet().startsWith("background-color: red;"));
  EXPECT_EQ(colorEdit->text(), "#FF0000");
  // Changing an unrelated setting makes the popup sync again, and the button style is then built
  // from the stored colour instead of the typed word.
  settings.setWatermarkSemiTransparent(true);
  EXPECT_TRUE(colorButton->styleSheet().startsWith("background-color: #FF0000;"));
}

TEST_F(WatermarkPopupTest, AnImageReplacesTheTextRowsUntilItIsCleared) {
  QTemporaryDir dir;
  const QString path = dir.filePath("logo.png");
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(path));
  addWatermark->click();
  settings.setWatermarkImagePath(path);
  // isHidden() reports the widget's own flag. isVisible() would be false for both widgets here,
  // because the popup itself is not shown.
  EXPECT_TRUE(textEdit->isHidden());
  EXPECT_FALSE(closeButton->isHidden());
  EXPECT_FALSE(fontCombo->isEnabled());
  EXPECT_FALSE(sizeSpin->isEnabled());
  EXPECT_FALSE(colorEdit->isEnabled());
  EXPECT_EQ(imageButton->toolTip(), path);
  EXPECT_TRUE(imageButton->text().isEmpty());
  closeButton->click();
  EXPECT_TRUE(settings.watermarkImagePath().isEmpty());
  EXPECT_FALSE(textEdit->isHidden());
  EXPECT_TRUE(closeButton->isHidden());
  EXPECT_TRUE(fontCombo->isEnabled());
  EXPECT_EQ(imageButton->text(), "图片");
}

TEST_F(WatermarkPopupTest, TheStoredValuesAreShownAsTheControlsKnowThem) {
  // The fraction is cut off, not rounded: 24.9 shows as 24, not 25.
  settings.setWatermarkFontSize(24.9);
  EXPECT_EQ(sizeSpin->value(), 24);
  const QString font = fontCombo->currentText();
  // A font the combo box does not list leaves its current choice alone.
  settings.setWatermarkFontName("No Such Font Family 0x7f");
  EXPECT_EQ(fontCombo->currentText(), font);
  settings.setWatermarkSemiTransparent(true);
  settings.setWatermarkStyleInt(2);
  settings.setWatermarkPositionInt(5);
  const QList<QComboBox*> choices = popup.findChildren<QComboBox*>("watermarkCombo");
  EXPECT_EQ(choices.value(1)->currentText(), "半透明");
  EXPECT_EQ(choices.value(2)->currentText(), "倾斜显示");
  // The position is matched by the item's data, not by its row.
  EXPECT_EQ(choices.value(3)->currentData().toInt(), 5);
  // The other direction: an edit in the spin box reaches the setting as a floating-point size.
  sizeSpin->setValue(40);
  EXPECT_EQ(settings.watermarkFontSize(), 40.0);
}

}  // namespace
