/*
 * Keeps the output options panel in step with the stored settings of one page. loadPage copies the
 * page's params into members, and the refresh methods fill the controls from those members while
 * the connections are blocked. User edits go the other way: a slot updates the member copy, stores
 * it in Settings and asks for a reload, at once or through a delay timer. Confirmed dialogs write
 * values to a set of pages and invalidate their thumbnails. tabChanged also compares the stored
 * settings with those of the last output and asks for a reload when they differ.
 */
#include "output/OptionsWidget.h"

#include <cmath>

#include "output/ApplyColorsDialog.h"
#include "output/ChangeDewarpingDialog.h"
#include "output/ChangeDpiDialog.h"
#include "output/OtsuBinarizationOptionsWidget.h"
#include "output/SauvolaBinarizationOptionsWidget.h"
#include "output/Settings.h"
#include "output/SliderToolTip.h"
#include "output/WolfBinarizationOptionsWidget.h"
#include "output/ZoneSetComparison.h"

namespace output {

namespace {

// A slider position of tenths: halves go up.
int sliderTenths(double value) { return int(std::floor(value * 10 + 0.5)); }

// The 'g' format drops trailing zeros and the noise of the multiplication: 20 gives "2", and 12
// gives "1.2" although 12 * 0.1 is slightly more.
QString tenthsText(int value) { return QString::number(value * 0.1, 'g', 6); }

// A value that no item carries gives index -1, which leaves the box without a selection.
void selectData(QComboBox* box, int data) { box->setCurrentIndex(box->findData(data)); }

// The modes with a black-and-white part, for which the threshold, segmentation and despeckling
// controls are shown.
bool isTwoTone(ColorParams::ColorMode mode) {
  return mode == ColorParams::BlackWhite || mode == ColorParams::Mixed;
}

}  // namespace

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : StageOptionsWidget(pageSelectionAccessor), m_settings(std::move(settings)) {
  // One reload per start; a repeating timer would go on asking for reloads.
  m_delayedReloadRequest.setSingleShot(true);
  setupUi(this);
  // Both sliders count tenths, so 10 to 30 stands for levels 1.0 to 3.0. A despeckling level taken
  // from the slider is thus not 0, the value that means off.
  despeckleSlider->setRange(10, 30);
  depthPerceptionSlider->setRange(10, 30);

  colorModeSelector->addItem(tr("Black and White"), ColorParams::BlackWhite);
  colorModeSelector->addItem(tr("Color / Grayscale"), ColorParams::ColorOrGray);
  colorModeSelector->addItem(tr("Mixed"), ColorParams::Mixed);
  // refreshColorControls selects in this box and in fillingColorBox by using the enum value as the
  // index, so items must be added in the numeric order of their enums. The other boxes are
  // selected through findData and may be reordered.
  thresholdMethodBox->addItem(tr("Otsu"), BlackWhiteOptions::Otsu);
  thresholdMethodBox->addItem(tr("Sauvola"), BlackWhiteOptions::Sauvola);
  thresholdMethodBox->addItem(tr("Wolf"), BlackWhiteOptions::Wolf);
  fillingColorBox->addItem(tr("Background"), ColorGrayscaleOptions::Background);
  fillingColorBox->addItem(tr("White"), ColorGrayscaleOptions::White);

  // The pages of the form must go: the stack is indexed by binarization method, and its pages are
  // cast to BinarizationOptionsWidget without a check. removeWidget takes a page out of the stack
  // but does not delete it.
  while (binarizationOptions->count() > 0) {
    binarizationOptions->removeWidget(binarizationOptions->widget(0));
  }
  // The same order as the items of thresholdMethodBox, since one index selects in both.
  for (BinarizationOptionsWidget* widget : std::initializer_list<BinarizationOptionsWidget*>{
           new OtsuBinarizationOptionsWidget(m_settings),
           new SauvolaBinarizationOptionsWidget(m_settings),
           new WolfBinarizationOptionsWidget(m_settings)}) {
    // An ignored size policy keeps a hidden page from dictating the height of the stack;
    // updateBinarizationOptionsDisplay gives the shown page its size back.
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    binarizationOptions->addWidget(widget);
  }
  // Called by hand, because currentChanged is connected further down and the first page became
  // current when it was added.
  updateBinarizationOptionsDisplay(binarizationOptions->currentIndex());

  pictureShapeSelector->addItem(tr("Off"), PictureShapeOptions::Off);
  pictureShapeSelector->addItem(tr("Free"), PictureShapeOptions::Free);
  pictureShapeSelector->addItem(tr("Rectangular"), PictureShapeOptions::Rectangular);

  refreshDpiLabel();
  refreshColorControls();
  refreshDewarpingControls();
  // Connected without addConnection, so it keeps working while the others are blocked.
  // refreshColorControls switches the stack under such a block, and the new page still has to get
  // its size and its stateChanged connection.
  connect(binarizationOptions, &QStackedWidget::currentChanged, this,
          &OptionsWidget::updateBinarizationOptionsDisplay);
  setupUiConnections();
}

OptionsWidget::~OptionsWidget() = default;

// Connections go through addConnection so that blockConnections can suspend them as a group. Check
// boxes and radio buttons use clicked, which setChecked does not emit; combo boxes, spin boxes and
// sliders emit their change signals for changes made in code too, so filling them needs the block
// or a signal blocker.
void OptionsWidget::setupUiConnections() {
  const auto combo = qOverload<int>(&QComboBox::currentIndexChanged);
  const auto spin = qOverload<int>(&QSpinBox::valueChanged);
  addConnection(connect(changeDpiButton, &QPushButton::clicked, this,
                        &OptionsWidget::changeDpiButtonClicked));
  addConnection(connect(colorModeSelector, combo, this, &OptionsWidget::colorModeChanged));
  addConnection(connect(thresholdMethodBox, combo, this, &OptionsWidget::thresholdMethodChanged));
  addConnection(connect(fillingColorBox, combo, this, &OptionsWidget::fillingColorChanged));
  addConnection(connect(pictureShapeSelector, combo, this, &OptionsWidget::pictureShapeChanged));
  addConnection(connect(pictureShapeSensitivitySB, spin, this,
                        &OptionsWidget::pictureShapeSensitivityChanged));
  addConnection(connect(higherSearchSensitivityCB, &QCheckBox::clicked, this,
                        &OptionsWidget::higherSearchSensivityToggled));
  addConnection(connect(colorSegmentationCB, &QCheckBox::clicked, this,
                        &OptionsWidget::colorSegmentationToggled));
  addConnection(connect(reduceNoiseSB, spin, this, &OptionsWidget::reduceNoiseChanged));
  addConnection(connect(redAdjustmentSB, spin, this, &OptionsWidget::redAdjustmentChanged));
  addConnection(connect(greenAdjustmentSB, spin, this, &OptionsWidget::greenAdjustmentChanged));
  addConnection(connect(blueAdjustmentSB, spin, this, &OptionsWidget::blueAdjustmentChanged));
  addConnection(connect(posterizeCB, &QCheckBox::clicked, this, &OptionsWidget::posterizeToggled));
  addConnection(connect(posterizeLevelSB, spin, this, &OptionsWidget::posterizeLevelChanged));
  addConnection(connect(posterizeNormalizationCB, &QCheckBox::clicked, this,
                        &OptionsWidget::posterizeNormalizationToggled));
  addConnection(connect(posterizeForceBwCB, &QCheckBox::clicked, this,
                        &OptionsWidget::posterizeForceBwToggled));
  addConnection(
      connect(fillMarginsCB, &QCheckBox::clicked, this, &OptionsWidget::fillMarginsToggled));
  addConnection(
      connect(fillOffcutCB, &QCheckBox::clicked, this, &OptionsWidget::fillOffcutToggled));
  addConnection(connect(equalizeIlluminationCB, &QCheckBox::clicked, this,
                        &OptionsWidget::equalizeIlluminationToggled));
  addConnection(connect(equalizeIlluminationColorCB, &QCheckBox::clicked, this,
                        &OptionsWidget::equalizeIlluminationColorToggled));
  addConnection(connect(savitzkyGolaySmoothingCB, &QCheckBox::clicked, this,
                        &OptionsWidget::savitzkyGolaySmoothingToggled));
  addConnection(connect(morphologicalSmoothingCB, &QCheckBox::clicked, this,
                        &OptionsWidget::morphologicalSmoothingToggled));
  addConnection(connect(splittingCB, &QCheckBox::clicked, this, &OptionsWidget::splittingToggled));
  addConnection(
      connect(bwForegroundRB, &QRadioButton::clicked, this, &OptionsWidget::bwForegroundToggled));
  addConnection(connect(colorForegroundRB, &QRadioButton::clicked, this,
                        &OptionsWidget::colorForegroundToggled));
  addConnection(connect(originalBackgroundCB, &QCheckBox::clicked, this,
                        &OptionsWidget::originalBackgroundToggled));
  addConnection(connect(applyColorsButton, &QPushButton::clicked, this,
                        &OptionsWidget::applyColorsButtonClicked));
  addConnection(connect(applySplittingButton, &QPushButton::clicked, this,
                        &OptionsWidget::applySplittingButtonClicked));
  addConnection(connect(changeDewarpingButton, &QPushButton::clicked, this,
                        &OptionsWidget::changeDewarpingButtonClicked));
  addConnection(connect(applyDepthPerceptionButton, &QPushButton::clicked, this,
                        &OptionsWidget::applyDepthPerceptionButtonClicked));
  addConnection(connect(despeckleCB, &QCheckBox::clicked, this, &OptionsWidget::despeckleToggled));
  addConnection(connect(despeckleSlider, &QSlider::sliderReleased, this,
                        &OptionsWidget::despeckleSliderReleased));
  addConnection(connect(despeckleSlider, &QSlider::valueChanged, this,
                        &OptionsWidget::despeckleSliderValueChanged));
  addConnection(connect(applyDespeckleButton, &QPushButton::clicked, this,
                        &OptionsWidget::applyDespeckleButtonClicked));
  addConnection(connect(depthPerceptionSlider, &QSlider::valueChanged, this,
                        &OptionsWidget::depthPerceptionChangedSlot));
  addConnection(connect(&m_delayedReloadRequest, &QTimer::timeout, this,
                        &OptionsWidget::sendReloadRequested));
  addConnection(
      connect(blackOnWhiteCB, &QCheckBox::clicked, this, &OptionsWidget::blackOnWhiteToggled));
  addConnection(connect(applyProcessingOptionsButton, &QPushButton::clicked, this,
                        &OptionsWidget::applyProcessingParamsClicked));
}

void OptionsWidget::loadPage(const PageId& pageId) {
  const auto block = blockConnections();
  const Params params = m_settings->getParams(pageId);
  // Must be set before the refresh calls: refreshColorControls loads the binarization pages for
  // m_pageId and may store a correction under it.
  m_pageId = pageId;
  m_outputDpi = params.dpi;
  m_colorParams = params.colorParams;
  m_splittingOptions = params.splittingOptions;
  m_pictureShapeOptions = params.pictureShapeOptions;
  m_dewarpingOptions = params.dewarpingOptions;
  m_depthPerception = params.depthPerception;
  m_despeckleLevel = params.despeckleLevel;
  refreshDpiLabel();
  refreshColorControls();
  refreshDewarpingControls();
  // Black-on-white has no member copy; the check box is set here, and the value is read from
  // Settings where it is needed.
  blackOnWhiteCB->setChecked(params.blackOnWhite);
}

// Rereads just the black-on-white flag and the dewarping options for the current page. The other
// member copies and their controls stay as they are.
void OptionsWidget::refreshAfterProcessing() {
  const auto block = blockConnections();
  const Params params = m_settings->getParams(m_pageId);
  blackOnWhiteCB->setChecked(params.blackOnWhite);
  m_dewarpingOptions = params.dewarpingOptions;
  refreshDewarpingControls();
}

// Settings applies the change to the page's params and the member takes the result, so a lambda
// need touch just its own field.
void OptionsWidget::changeColorParams(const std::function<void(ColorParams&)>& change) {
  m_colorParams = m_settings->changeColorParams(m_pageId, change);
}

void OptionsWidget::sendReloadRequested() { emit reloadRequested(); }

void OptionsWidget::tabChanged(ImageViewTab tab) {
  // Set before the refresh calls, which read m_lastTab to decide which panels are visible.
  m_lastTab = tab;
  refreshDpiLabel();
  refreshColorControls();
  refreshDewarpingControls();
  reloadIfOutputStale();
}

// A model edited by hand switches the page to manual dewarping, whatever the mode was. No reload
// is asked for here: the next tabChanged compares the model with the one the output was made with.
void OptionsWidget::distortionModelChanged(const dewarping::DistortionModel& model) {
  m_settings->setDistortionModel(m_pageId, model);
  m_dewarpingOptions.setDewarpingMode(DewarpingOptions::Manual);
  m_settings->setDewarpingOptions(m_pageId, m_dewarpingOptions);
  refreshDewarpingControls();
}

// Colour controls.

void OptionsWidget::colorModeChanged(int index) {
  // The mode comes from the item's data and not from its index, so the order of the items does not
  // matter here.
  const auto mode = ColorParams::ColorMode(colorModeSelector->itemData(index).toInt());
  changeColorParams([mode](ColorParams& params) { params.colorMode = mode; });
  // The mode decides which panels are visible, and entering mixed mode may also switch off colour
  // equalization.
  refreshColorControls();
  emit reloadRequested();
}

void OptionsWidget::fillOffcutToggled(bool checked) {
  changeColorParams(
      [checked](ColorParams& params) { params.colorGrayscaleOptions.fillOffcut = checked; });
  emit reloadRequested();
}

void OptionsWidget::fillMarginsToggled(bool checked) {
  changeColorParams(
      [checked](ColorParams& params) { params.colorGrayscaleOptions.fillMargins = checked; });
  emit reloadRequested();
}

void OptionsWidget::equalizeIlluminationToggled(bool checked) {
  const bool mixed = m_colorParams.colorMode == ColorParams::Mixed;
  changeColorParams([checked, mixed](ColorParams& params) {
    params.blackWhiteOptions.normalizeIlluminationBW = checked;
    // In mixed mode the pictures are equalized only with the text.
    if (mixed && !checked) params.colorGrayscaleOptions.normalizeIlluminationColor = false;
  });
  // The check box must follow the change made in the lambda above. setChecked does not emit
  // clicked, so equalizeIlluminationColorToggled does not run and a single reload is asked for.
  if (mixed) {
    if (!checked) equalizeIlluminationColorCB->setChecked(false);
    equalizeIlluminationColorCB->setEnabled(checked);
  }
  emit reloadRequested();
}

void OptionsWidget::equalizeIlluminationColorToggled(bool checked) {
  changeColorParams([checked](ColorParams& params) {
    params.colorGrayscaleOptions.normalizeIlluminationColor = checked;
  });
  emit reloadRequested();
}

void OptionsWidget::savitzkyGolaySmoothingToggled(bool checked) {
  changeColorParams([checked](ColorParams& params) {
    params.blackWhiteOptions.savitzkyGolaySmoothing = checked;
  });
  emit reloadRequested();
}

void OptionsWidget::morphologicalSmoothingToggled(bool checked) {
  changeColorParams([checked](ColorParams& params) {
    params.blackWhiteOptions.morphologicalSmoothing = checked;
  });
  emit reloadRequested();
}

void OptionsWidget::fillingColorChanged(int index) {
  const auto color = ColorGrayscaleOptions::FillingColor(fillingColorBox->itemData(index).toInt());
  changeColorParams(
      [color](ColorParams& params) { params.colorGrayscaleOptions.fillingColor = color; });
  emit reloadRequested();
}

void OptionsWidget::thresholdMethodChanged(int index) {
  const auto method =
      BlackWhiteOptions::BinarizationMethod(thresholdMethodBox->itemData(index).toInt());
  changeColorParams(
      [method](ColorParams& params) { params.blackWhiteOptions.binarizationMethod = method; });
  emit reloadRequested();
}

void OptionsWidget::colorSegmentationToggled(bool checked) {
  changeColorParams([checked](ColorParams& params) {
    params.blackWhiteOptions.colorSegmenterOptions.enabled = checked;
  });
  segmenterOptionsWidget->setEnabled(checked);
  // In two-tone modes posterization depends on segmentation, so its controls follow this box. Its
  // stored flag is not changed: switching segmentation off and on again brings back the earlier
  // choice.
  if (isTwoTone(m_colorParams.colorMode)) {
    posterizeCB->setEnabled(checked);
    posterizeOptionsWidget->setEnabled(checked && posterizeCB->isChecked());
  }
  emit reloadRequested();
}

void OptionsWidget::reduceNoiseChanged(int value) {
  changeColorParams([value](ColorParams& params) {
    params.blackWhiteOptions.colorSegmenterOptions.noiseReduction = value;
  });
  // A spin box may fire for each step while an arrow is held, so the reload goes through
  // reloadLater instead of being asked for at once.
  reloadLater();
}

void OptionsWidget::redAdjustmentChanged(int value) {
  changeColorParams([value](ColorParams& params) {
    params.blackWhiteOptions.colorSegmenterOptions.redThresholdAdjustment = value;
  });
  reloadLater();
}

void OptionsWidget::greenAdjustmentChanged(int value) {
  changeColorParams([value](ColorParams& params) {
    params.blackWhiteOptions.colorSegmenterOptions.greenThresholdAdjustment = value;
  });
  reloadLater();
}

void OptionsWidget::blueAdjustmentChanged(int value) {
  changeColorParams([value](ColorParams& params) {
    params.blackWhiteOptions.colorSegmenterOptions.blueThresholdAdjustment = value;
  });
  reloadLater();
}

void OptionsWidget::posterizeToggled(bool checked) {
  changeColorParams([checked](ColorParams& params) {
    params.colorGrayscaleOptions.posterizationOptions.enabled = checked;
  });
  // Follows the posterize box alone: in two-tone modes that box can be clicked just while
  // segmentation is on.
  posterizeOptionsWidget->setEnabled(checked);
  emit reloadRequested();
}

void OptionsWidget::posterizeLevelChanged(int value) {
  changeColorParams([value](ColorParams& params) {
    params.colorGrayscaleOptions.posterizationOptions.level = value;
  });
  reloadLater();
}

void OptionsWidget::posterizeNormalizationToggled(bool checked) {
  changeColorParams([checked](ColorParams& params) {
    params.colorGrayscaleOptions.posterizationOptions.normalizationEnabled = checked;
  });
  emit reloadRequested();
}

void OptionsWidget::posterizeForceBwToggled(bool checked) {
  changeColorParams([checked](ColorParams& params) {
    params.colorGrayscaleOptions.posterizationOptions.forceBlackAndWhite = checked;
  });
  emit reloadRequested();
}

void OptionsWidget::binarizationSettingsChanged() {
  emit reloadRequested();
  emit invalidateThumbnail(m_pageId);
}

// First collapses and disconnects all the pages, then restores and connects the one shown.
// Disconnecting them all, the shown one included, keeps a repeated call for the same index from
// connecting it twice, which would ask for two reloads per change.
void OptionsWidget::updateBinarizationOptionsDisplay(int index) {
  for (int i = 0; i < binarizationOptions->count(); ++i) {
    QWidget* page = binarizationOptions->widget(i);
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    page->resize(0, 0);
    disconnect(static_cast<BinarizationOptionsWidget*>(page),
               &BinarizationOptionsWidget::stateChanged, this,
               &OptionsWidget::binarizationSettingsChanged);
  }
  auto* shown = static_cast<BinarizationOptionsWidget*>(binarizationOptions->widget(index));
  // Null when the index names no page, such as -1 for an empty stack.
  if (!shown) return;
  shown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The page is sized before the stack, whose own size depends on it.
  shown->adjustSize();
  binarizationOptions->adjustSize();
  connect(shown, &BinarizationOptionsWidget::stateChanged, this,
          &OptionsWidget::binarizationSettingsChanged);
}

// Picture shape and splitting.

void OptionsWidget::pictureShapeChanged(int index) {
  const auto shape =
      PictureShapeOptions::PictureShape(pictureShapeSelector->itemData(index).toInt());
  m_pictureShapeOptions.pictureShape = shape;
  // Off hides both extra controls, Free shows the higher search sensitivity alone, and Rectangular
  // shows both.
  pictureShapeSensitivityOptions->setVisible(shape == PictureShapeOptions::Rectangular);
  higherSearchSensitivityCB->setVisible(shape != PictureShapeOptions::Off);
  m_settings->setPictureShapeOptions(m_pageId, m_pictureShapeOptions);
  emit reloadRequested();
}

void OptionsWidget::pictureShapeSensitivityChanged(int value) {
  m_pictureShapeOptions.sensitivity = value;
  m_settings->setPictureShapeOptions(m_pageId, m_pictureShapeOptions);
  // Delayed like the other spin boxes, while the value itself is stored at once.
  reloadLater();
}

void OptionsWidget::higherSearchSensivityToggled(bool checked) {
  m_pictureShapeOptions.higherSearchSensitivity = checked;
  m_settings->setPictureShapeOptions(m_pageId, m_pictureShapeOptions);
  emit reloadRequested();
}

void OptionsWidget::splittingToggled(bool checked) {
  m_splittingOptions.splitOutput = checked;
  bwForegroundRB->setEnabled(checked);
  colorForegroundRB->setEnabled(checked);
  // The original background can be chosen just with a black-and-white foreground, so both
  // conditions count; refreshColorControls applies the same rule.
  originalBackgroundCB->setEnabled(checked && bwForegroundRB->isChecked());
  m_settings->setSplittingOptions(m_pageId, m_splittingOptions);
  emit reloadRequested();
}

void OptionsWidget::bwForegroundToggled(bool checked) {
  // A click that leaves the button unchecked is no choice of this mode. Clicking the button
  // already chosen stores the mode again and asks for a reload.
  if (!checked) return;
  m_splittingOptions.splittingMode = SplittingOptions::BlackWhite;
  originalBackgroundCB->setEnabled(true);
  m_settings->setSplittingOptions(m_pageId, m_splittingOptions);
  emit reloadRequested();
}

void OptionsWidget::colorForegroundToggled(bool checked) {
  if (!checked) return;
  m_splittingOptions.splittingMode = SplittingOptions::Color;
  // The box is disabled but its stored value stays, so going back to the black-and-white
  // foreground finds the earlier choice.
  originalBackgroundCB->setEnabled(false);
  m_settings->setSplittingOptions(m_pageId, m_splittingOptions);
  emit reloadRequested();
}

void OptionsWidget::originalBackgroundToggled(bool checked) {
  m_splittingOptions.originalBackground = checked;
  m_settings->setSplittingOptions(m_pageId, m_splittingOptions);
  emit reloadRequested();
}

void OptionsWidget::blackOnWhiteToggled(bool checked) {
  m_settings->setBlackOnWhite(m_pageId, checked);
  // The flag is set along with the value on any click, even one that unchecks the box.
  m_settings->setBlackOnWhiteSetManually(m_pageId, true);
  emit reloadRequested();
}

// Despeckling and depth perception.

bool OptionsWidget::storeDespeckleLevel(double level) {
  m_despeckleLevel = level;
  m_settings->setDespeckleLevel(m_pageId, level);
  // The receiver answers through the pointer to this local, so the signal needs a direct
  // connection: with a queued one the answer would come too late. True means that the new level is
  // already shown and the thumbnail alone is out of date. With no receiver it stays false, and the
  // caller asks for a reload.
  bool handled = false;
  emit despeckleLevelChanged(level, &handled);
  if (handled) emit invalidateThumbnail(m_pageId);
  return handled;
}

void OptionsWidget::despeckleToggled(bool checked) {
  despeckleSlider->setEnabled(checked);
  // Off is stored as level 0.0 while the slider keeps its position, so with the slider at 15,
  // unchecking stores 0.0 and checking again stores 1.5.
  if (!storeDespeckleLevel(checked ? despeckleSlider->value() * 0.1 : 0.0)) emit reloadRequested();
}

void OptionsWidget::despeckleSliderValueChanged(int value) {
  showSliderToolTip(despeckleSlider, tenthsText(value));
  // A drag is stored once, when the knob is let go.
  if (despeckleSlider->isSliderDown()) return;
  // Reached by keys, the wheel and clicks on the groove, which can come in quick succession, hence
  // the delayed reload.
  if (!storeDespeckleLevel(value * 0.1)) reloadLater();
}

void OptionsWidget::despeckleSliderReleased() {
  // The drag is over, so the reload need not wait. The level is stored even if the knob came back
  // to where it started.
  if (!storeDespeckleLevel(despeckleSlider->value() * 0.1)) emit reloadRequested();
}

void OptionsWidget::depthPerceptionChangedSlot(int value) {
  // Value 15 sets 1.5. The value is then read back from m_depthPerception, so the tool tip and the
  // signal show what that object holds.
  m_depthPerception.setValue(value * 0.1);
  showSliderToolTip(depthPerceptionSlider, QString::number(m_depthPerception.value(), 'g', 6));
  // Unlike despeckling, each step of a drag is stored and signalled. No reload is asked for here;
  // reloadIfOutputStale compares the depth when the tab changes.
  m_settings->setDepthPerception(m_pageId, m_depthPerception);
  emit depthPerceptionChanged(m_depthPerception.value());
}

// Dialogs.

template <typename Dialog>
Dialog* OptionsWidget::openDialog(Dialog* dialog) {
  // show returns at once, so the answer arrives later through the accepted signal, and the dialog
  // deletes itself when closed. Callers must not keep the returned pointer beyond that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  return dialog;
}

// No pages do nothing, a single page has its own thumbnail invalidated, and two or more invalidate
// all the thumbnails with one signal. The reload concerns the page on the panel, so it is asked
// for just when that page is in the set.
void OptionsWidget::invalidateAndReload(const std::set<PageId>& pages) {
  if (pages.size() < 2) {
    for (const PageId& page : pages) emit invalidateThumbnail(page);
  } else {
    emit invalidateAllThumbnails();
  }
  if (pages.count(m_pageId) != 0) emit reloadRequested();
}

void OptionsWidget::applyColorsButtonClicked() {
  auto* dialog = new ApplyColorsDialog(this, m_pageId, m_pageSelectionAccessor);
  // qOverload picks the signal with the page set over QDialog's accepted without arguments. The
  // slot reads the member copies when the dialog is confirmed, so changes made while it is open
  // are applied as well.
  connect(dialog, qOverload<const std::set<PageId>&>(&ApplyColorsDialog::accepted), this,
          &OptionsWidget::applyColorsConfirmed);
  openDialog(dialog);
}

void OptionsWidget::applySplittingButtonClicked() {
  // The page-choosing dialog of the colour settings is reused under another title; the connected
  // slot alone decides what is applied.
  auto* dialog = new ApplyColorsDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setWindowTitle(tr("Apply Splitting Settings"));
  connect(dialog, qOverload<const std::set<PageId>&>(&ApplyColorsDialog::accepted), this,
          &OptionsWidget::applySplittingOptionsConfirmed);
  openDialog(dialog);
}

void OptionsWidget::applyDespeckleButtonClicked() {
  auto* dialog = new ApplyColorsDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setWindowTitle(tr("Apply Despeckling Level"));
  connect(dialog, qOverload<const std::set<PageId>&>(&ApplyColorsDialog::accepted), this,
          &OptionsWidget::applyDespeckleConfirmed);
  openDialog(dialog);
}

void OptionsWidget::applyDepthPerceptionButtonClicked() {
  auto* dialog = new ApplyColorsDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setWindowTitle(tr("Apply Depth Perception"));
  connect(dialog, qOverload<const std::set<PageId>&>(&ApplyColorsDialog::accepted), this,
          &OptionsWidget::applyDepthPerceptionConfirmed);
  openDialog(dialog);
}

void OptionsWidget::applyProcessingParamsClicked() {
  auto* dialog = new ApplyColorsDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setWindowTitle(tr("Apply Processing Settings"));
  connect(dialog, qOverload<const std::set<PageId>&>(&ApplyColorsDialog::accepted), this,
          &OptionsWidget::applyProcessingParamsConfirmed);
  openDialog(dialog);
}

void OptionsWidget::changeDpiButtonClicked() {
  // The dialog starts from the page's resolution and hands back the chosen one with the pages.
  // m_outputDpi changes in dpiChanged, after confirmation.
  auto* dialog = new ChangeDpiDialog(this, m_outputDpi, m_pageId, m_pageSelectionAccessor);
  connect(dialog, qOverload<const std::set<PageId>&, const Dpi&>(&ChangeDpiDialog::accepted), this,
          &OptionsWidget::dpiChanged);
  openDialog(dialog);
}

void OptionsWidget::changeDewarpingButtonClicked() {
  // Gets the current options to start from; dewarpingChanged compares the answer with them.
  auto* dialog =
      new ChangeDewarpingDialog(this, m_pageId, m_dewarpingOptions, m_pageSelectionAccessor);
  connect(
      dialog,
      qOverload<const std::set<PageId>&, const DewarpingOptions&>(&ChangeDewarpingDialog::accepted),
      this, &OptionsWidget::dewarpingChanged);
  openDialog(dialog);
}

// Picture shape goes along with the colour params, although Settings stores the two separately.
void OptionsWidget::applyColorsConfirmed(const std::set<PageId>& pages) {
  for (const PageId& page : pages) {
    m_settings->setColorParams(page, m_colorParams);
    m_settings->setPictureShapeOptions(page, m_pictureShapeOptions);
  }
  invalidateAndReload(pages);
}

void OptionsWidget::applySplittingOptionsConfirmed(const std::set<PageId>& pages) {
  for (const PageId& page : pages) m_settings->setSplittingOptions(page, m_splittingOptions);
  invalidateAndReload(pages);
}

void OptionsWidget::applyDespeckleConfirmed(const std::set<PageId>& pages) {
  for (const PageId& page : pages) m_settings->setDespeckleLevel(page, m_despeckleLevel);
  invalidateAndReload(pages);
}

void OptionsWidget::applyDepthPerceptionConfirmed(const std::set<PageId>& pages) {
  for (const PageId& page : pages) m_settings->setDepthPerception(page, m_depthPerception);
  invalidateAndReload(pages);
}

// The value comes from Settings, as the panel has no member copy of it. It is read once before the
// loop, so the pages in the set get the same value.
void OptionsWidget::applyProcessingParamsConfirmed(const std::set<PageId>& pages) {
  // Each page keeps its own processing params; only the manual flag is set.
  const bool blackOnWhite = m_settings->getParams(m_pageId).blackOnWhite;
  for (const PageId& page : pages) {
    m_settings->setBlackOnWhite(page, blackOnWhite);
    m_settings->setBlackOnWhiteSetManually(page, true);
  }
  invalidateAndReload(pages);
}

void OptionsWidget::dpiChanged(const std::set<PageId>& pages, const Dpi& dpi) {
  for (const PageId& page : pages) m_settings->setDpi(page, dpi);
  if (pages.size() < 2) {
    for (const PageId& page : pages) emit invalidateThumbnail(page);
  } else {
    emit invalidateAllThumbnails();
  }
  if (pages.count(m_pageId) != 0) {
    // The resolution and its label are updated before the reload is asked for, so the panel
    // already shows the new value while the page is processed.
    m_outputDpi = dpi;
    refreshDpiLabel();
    emit reloadRequested();
  }
}

void OptionsWidget::dewarpingChanged(const std::set<PageId>& pages,
                                     const DewarpingOptions& options) {
  for (const PageId& page : pages) m_settings->setDewarpingOptions(page, options);
  if (pages.size() < 2) {
    for (const PageId& page : pages) emit invalidateThumbnail(page);
  } else {
    emit invalidateAllThumbnails();
  }
  // The options are stored for the chosen pages by now. What follows concerns the panel, which has
  // nothing to do if its page is not among them or already had these options.
  if (pages.count(m_pageId) == 0 || options == m_dewarpingOptions) return;
  m_dewarpingOptions = options;
  const DewarpingOptions::Mode mode = options.dewarpingMode();
  if (mode != DewarpingOptions::Auto && mode != DewarpingOptions::Marginal &&
      m_lastTab == TabDewarping) {
    // The dewarping view shows the change itself.
    refreshDewarpingControls();
    return;
  }
  // Reached for a change to Auto or Marginal, or from another tab. Going from Manual to Auto in
  // the dewarping view, for example, moves on to the output tab. The tab must change before the
  // refresh calls, which show or hide panels by it.
  m_lastTab = TabOutput;
  refreshDpiLabel();
  refreshColorControls();
  refreshDewarpingControls();
  emit reloadRequested();
}

// Refreshing the controls.

void OptionsWidget::refreshDpiLabel() {
  // Equal axes show one number, such as "300"; others show both, such as "300 x 600".
  if (m_outputDpi.horizontal() == m_outputDpi.vertical()) {
    dpiLabel->setText(QString::number(m_outputDpi.horizontal()));
  } else {
    dpiLabel->setText(
        QStringLiteral("%1 x %2").arg(m_outputDpi.horizontal()).arg(m_outputDpi.vertical()));
  }
}

void OptionsWidget::refreshColorControls() {
  // Filling the combo and spin boxes must not read as the user's changes.
  const auto block = blockConnections();
  const ColorParams::ColorMode mode = m_colorParams.colorMode;
  const bool twoTone = isTwoTone(mode);
  const bool mixed = mode == ColorParams::Mixed;
  const bool onDewarping = m_lastTab == TabDewarping;
  selectData(colorModeSelector, mode);
  commonOptions->setVisible(true);
  // Keeps the rule of equalizeIlluminationToggled for params that arrive otherwise, from a project
  // file or a change of mode. This refresh can therefore write to Settings.
  if (mixed && !m_colorParams.blackWhiteOptions.normalizeIlluminationBW) {
    changeColorParams([](ColorParams& params) {
      params.colorGrayscaleOptions.normalizeIlluminationColor = false;
    });
  }
  const ColorGrayscaleOptions& color = m_colorParams.colorGrayscaleOptions;
  const BlackWhiteOptions& bw = m_colorParams.blackWhiteOptions;

  fillMarginsCB->setChecked(color.fillMargins);
  fillMarginsCB->setVisible(true);
  fillOffcutCB->setChecked(color.fillOffcut);
  fillOffcutCB->setVisible(true);
  equalizeIlluminationCB->setChecked(bw.normalizeIlluminationBW);
  equalizeIlluminationCB->setVisible(mode != ColorParams::ColorOrGray);
  equalizeIlluminationColorCB->setChecked(color.normalizeIlluminationColor);
  equalizeIlluminationColorCB->setVisible(mode != ColorParams::BlackWhite);
  // In colour mode the box stands alone; in mixed mode it depends on equalization of the
  // black-and-white part.
  equalizeIlluminationColorCB->setEnabled(mode == ColorParams::ColorOrGray ||
                                          bw.normalizeIlluminationBW);
  savitzkyGolaySmoothingCB->setChecked(bw.savitzkyGolaySmoothing);
  savitzkyGolaySmoothingCB->setVisible(twoTone);
  morphologicalSmoothingCB->setChecked(bw.morphologicalSmoothing);
  morphologicalSmoothingCB->setVisible(twoTone);

  // The dewarping view hides the mode and despeckling panels and shows depth perception instead,
  // through refreshDewarpingControls.
  modePanel->setVisible(!onDewarping);
  pictureShapeOptions->setVisible(mixed);
  thresholdOptions->setVisible(twoTone);
  despecklePanel->setVisible(twoTone && !onDewarping);
  splittingOptions->setVisible(mixed);

  splittingCB->setChecked(m_splittingOptions.splitOutput);
  const bool bwForeground = m_splittingOptions.splittingMode == SplittingOptions::BlackWhite;
  (bwForeground ? bwForegroundRB : colorForegroundRB)->setChecked(true);
  originalBackgroundCB->setChecked(m_splittingOptions.originalBackground);
  bwForegroundRB->setEnabled(m_splittingOptions.splitOutput);
  colorForegroundRB->setEnabled(m_splittingOptions.splitOutput);
  originalBackgroundCB->setEnabled(m_splittingOptions.splitOutput && bwForeground);

  // The enum value serves as the index in both, which relies on the order set up in the
  // constructor. Switching the stack also runs updateBinarizationOptionsDisplay, whose connection
  // is not blocked.
  thresholdMethodBox->setCurrentIndex(bw.binarizationMethod);
  binarizationOptions->setCurrentIndex(bw.binarizationMethod);

  fillingOptions->setVisible(mode != ColorParams::BlackWhite);
  fillingColorBox->setCurrentIndex(color.fillingColor);

  const ColorSegmenterOptions& segmenter = bw.colorSegmenterOptions;
  const PosterizationOptions& posterization = color.posterizationOptions;
  colorSegmentationCB->setVisible(twoTone);
  segmenterOptionsWidget->setVisible(twoTone);
  segmenterOptionsWidget->setEnabled(segmenter.enabled);
  // With segmentation off and posterization on, a two-tone page has the posterization controls
  // disabled, while a colour page can use them.
  if (twoTone) {
    posterizeCB->setEnabled(segmenter.enabled);
    posterizeOptionsWidget->setEnabled(segmenter.enabled && posterization.enabled);
  } else {
    posterizeCB->setEnabled(true);
    posterizeOptionsWidget->setEnabled(posterization.enabled);
  }
  colorSegmentationCB->setChecked(segmenter.enabled);
  reduceNoiseSB->setValue(segmenter.noiseReduction);
  redAdjustmentSB->setValue(segmenter.redThresholdAdjustment);
  greenAdjustmentSB->setValue(segmenter.greenThresholdAdjustment);
  blueAdjustmentSB->setValue(segmenter.blueThresholdAdjustment);
  posterizeCB->setChecked(posterization.enabled);
  posterizeLevelSB->setValue(posterization.level);
  posterizeNormalizationCB->setChecked(posterization.normalizationEnabled);
  posterizeForceBwCB->setChecked(posterization.forceBlackAndWhite);

  // Outside mixed mode the shape panel is hidden, so its controls are left as they were; choosing
  // mixed mode runs this method again and fills them.
  if (mixed) {
    const PictureShapeOptions::PictureShape shape = m_pictureShapeOptions.pictureShape;
    selectData(pictureShapeSelector, shape);
    pictureShapeSensitivitySB->setValue(m_pictureShapeOptions.sensitivity);
    pictureShapeSensitivityOptions->setVisible(shape == PictureShapeOptions::Rectangular);
    higherSearchSensitivityCB->setChecked(m_pictureShapeOptions.higherSearchSensitivity);
    higherSearchSensitivityCB->setVisible(shape != PictureShapeOptions::Off);
  }

  if (twoTone) {
    // Level 0.0 means off. The slider then keeps its last position, which despeckleToggled uses
    // when despeckling is switched on again.
    const bool despeckle = m_despeckleLevel != 0.0;
    despeckleCB->setChecked(despeckle);
    // Level 1.5 puts the slider at 15. QSlider limits the value to its range, so a stored 0.5
    // shows as 1.0; with the connections blocked, the stored level stays 0.5.
    if (despeckle) despeckleSlider->setValue(sliderTenths(m_despeckleLevel));
    despeckleSlider->setEnabled(despeckle);
    despeckleSlider->setToolTip(tenthsText(despeckleSlider->value()));
    // The hidden pages are loaded too, so that a change of method shows this page's values.
    for (int i = 0; i < binarizationOptions->count(); ++i) {
      static_cast<BinarizationOptionsWidget*>(binarizationOptions->widget(i))->loadPage(m_pageId);
    }
  }
}

void OptionsWidget::refreshDewarpingControls() {
  // The opposite of the mode panel: depth perception is shown in the dewarping view alone.
  depthPerceptionPanel->setVisible(m_lastTab == TabDewarping);
  QString status;
  switch (m_dewarpingOptions.dewarpingMode()) {
    case DewarpingOptions::Off:
      status = tr("Off");
      break;
    case DewarpingOptions::Auto:
      status = tr("Auto");
      break;
    case DewarpingOptions::Manual:
      status = tr("Manual");
      break;
    case DewarpingOptions::Marginal:
      status = tr("Marginal");
      break;
  }
  const DewarpingOptions::Mode mode = m_dewarpingOptions.dewarpingMode();
  // Off and Auto show just their name; these two modes add the deskew angle or say that deskewing
  // is disabled.
  if (mode == DewarpingOptions::Manual || mode == DewarpingOptions::Marginal) {
    if (m_dewarpingOptions.needPostDeskew()) {
      // Shown as the page turns, to hundredths of a degree.
      const double angle = -std::round(m_dewarpingOptions.postDeskewAngle() * 100) / 100;
      // A stored angle of 1.236 is rounded to 1.24 and shown as "(deskew: -1.24°)".
      status += " (" + tr("deskew") + ": " + QString::number(angle, 'g', 6) + QChar(0x00B0) + ")";
    } else {
      status += " (" + tr("deskew disabled") + ")";
    }
  }
  dewarpingStatusLabel->setText(status);
  // This method takes no connection block of its own. Unblocked, setValue would run
  // depthPerceptionChangedSlot, which would store the value rounded to tenths, 2.04 as 2.0, and
  // pop up a tool tip.
  const QSignalBlocker blocker(depthPerceptionSlider);
  depthPerceptionSlider->setValue(sliderTenths(m_depthPerception.value()));
}

// Compares what the last output was made from with what is stored now, and asks for at most one
// reload per call. It covers zones, despeckling and dewarping, which can change without a reload;
// colour and shape changes ask for one in their own slots.
void OptionsWidget::reloadIfOutputStale() {
  const std::unique_ptr<OutputParams> output = m_settings->getOutputParams(m_pageId);
  ZoneSet outputPictureZones;
  ZoneSet outputFillZones;
  // These defaults stand in when the page has no stored output: no zones, dewarping off, level
  // 1.0. A page with a stored level of 2.0 and no output therefore asks for a reload.
  DewarpingOptions outputDewarping(DewarpingOptions::Off, true);
  dewarping::DistortionModel outputModel;
  DepthPerception outputDepth;
  double outputDespeckle = 1.0;
  if (output) {
    const OutputImageParams& made = output->outputImageParams();
    outputPictureZones = output->pictureZones();
    outputFillZones = output->fillZones();
    outputDewarping = made.dewarpingOptions();
    outputModel = made.distortionModel();
    outputDepth = made.depthPerception();
    outputDespeckle = made.despeckleLevel();
  }
  // Zones are compared before the page's params are fetched, as a difference here settles the
  // matter.
  if (!pictureZonesEqual(m_settings->pictureZonesForPage(m_pageId), outputPictureZones) ||
      !fillZonesEqual(m_settings->fillZonesForPage(m_pageId), outputFillZones)) {
    emit reloadRequested();
    return;
  }
  const Params params = m_settings->getParams(m_pageId);
  if (params.despeckleLevel != outputDespeckle) {
    emit reloadRequested();
    return;
  }
  const DewarpingOptions::Mode was = outputDewarping.dewarpingMode();
  const DewarpingOptions::Mode is = params.dewarpingOptions.dewarpingMode();
  // With dewarping off both then and now, the depth and the model had no effect on the output, so
  // differences in them do not matter.
  if (was == DewarpingOptions::Off && is == DewarpingOptions::Off) return;
  if (!(params.depthPerception == outputDepth)) {
    emit reloadRequested();
    return;
  }
  // Automatic and marginal models are found again anyway.
  if (was == is && (is == DewarpingOptions::Auto || is == DewarpingOptions::Marginal)) return;
  // The model decides here, not the mode: output made in Auto stays valid after a switch to Manual
  // with a matching model. Switching dewarping on or off asks for a reload even if the models
  // match.
  if (!outputModel.matches(params.distortionModel) ||
      (was == DewarpingOptions::Off) != (is == DewarpingOptions::Off)) {
    emit reloadRequested();
  }
}

}  // namespace output
