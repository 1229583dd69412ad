#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <set>

#include "core/Dpi.h"
#include "core/PageSelectionAccessor.h"
#include "core/StageOptionsWidget.h"
#include "output/ColorParams.h"
#include "output/DepthPerception.h"
#include "output/DewarpingOptions.h"
#include "output/ImageViewTab.h"
#include "output/PictureShapeOptions.h"
#include "output/SplittingOptions.h"
#include "output/ui_OptionsWidget.h"

namespace dewarping {
class DistortionModel;
}

namespace output {

class Settings;

// The output stage's panel: the current page's output settings. Every change is stored for the
// page at once, then the page is processed again at once, 750 ms after the last of a burst of
// small steps, or not at all when the open view shows the change itself.
class OptionsWidget : public StageOptionsWidget, public Ui::OptionsWidget {
  Q_OBJECT

 public:
  OptionsWidget(std::shared_ptr<Settings> settings,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed; stores nothing.
  void loadPage(const PageId& pageId);
  // After the page was processed: what the rendering settled.
  void refreshAfterProcessing();

  ImageViewTab currentTab() const { return m_lastTab; }
  const DepthPerception& currentDepthPerception() const { return m_depthPerception; }

 signals:
  // The receiver sets the flag when it has shown the level itself.
  void despeckleLevelChanged(double level, bool* handled);
  void depthPerceptionChanged(double value);

 public slots:
  void tabChanged(ImageViewTab tab);
  void distortionModelChanged(const dewarping::DistortionModel& model);

 private slots:
  void changeDpiButtonClicked();
  void applyColorsButtonClicked();
  void applySplittingButtonClicked();
  void applyDespeckleButtonClicked();
  void applyDepthPerceptionButtonClicked();
  void applyProcessingParamsClicked();
  void changeDewarpingButtonClicked();

  void dpiChanged(const std::set<PageId>& pages, const Dpi& dpi);
  void applyColorsConfirmed(const std::set<PageId>& pages);
  void applySplittingOptionsConfirmed(const std::set<PageId>& pages);
  void applyDespeckleConfirmed(const std::set<PageId>& pages);
  void applyDepthPerceptionConfirmed(const std::set<PageId>& pages);
  void applyProcessingParamsConfirmed(const std::set<PageId>& pages);
  void dewarpingChanged(const std::set<PageId>& pages, const DewarpingOptions& options);

  void colorModeChanged(int index);
  void thresholdMethodChanged(int index);
  void fillingColorChanged(int index);
  void pictureShapeChanged(int index);
  void pictureShapeSensitivityChanged(int value);
  void higherSearchSensivityToggled(bool checked);
  void colorSegmentationToggled(bool checked);
  void reduceNoiseChanged(int value);
  void redAdjustmentChanged(int value);
  void greenAdjustmentChanged(int value);
  void blueAdjustmentChanged(int value);
  void posterizeToggled(bool checked);
  void posterizeLevelChanged(int value);
  void posterizeNormalizationToggled(bool checked);
  void posterizeForceBwToggled(bool checked);
  void fillMarginsToggled(bool checked);
  void fillOffcutToggled(bool checked);
  void equalizeIlluminationToggled(bool checked);
  void equalizeIlluminationColorToggled(bool checked);
  void savitzkyGolaySmoothingToggled(bool checked);
  void morphologicalSmoothingToggled(bool checked);
  void splittingToggled(bool checked);
  void bwForegroundToggled(bool checked);
  void colorForegroundToggled(bool checked);
  void originalBackgroundToggled(bool checked);
  void blackOnWhiteToggled(bool checked);
  void binarizationSettingsChanged();
  void despeckleToggled(bool checked);
  void despeckleSliderReleased();
  void despeckleSliderValueChanged(int value);
  void depthPerceptionChangedSlot(int value);
  void sendReloadRequested();
  void updateBinarizationOptionsDisplay(int index);

 private:
  void setupUiConnections() override;
  void refreshDpiLabel();
  void refreshColorControls();
  void refreshDewarpingControls();
  void reloadIfOutputStale();

  // Changes fields of the page's stored colour params; the panel's copy follows.
  void changeColorParams(const std::function<void(ColorParams&)>& change);
  void reloadLater() { m_delayedReloadRequest.start(750); }
  // Stores the level and lets the despeckle view show it; true when it did.
  bool storeDespeckleLevel(double level);
  // The thumbnails of the pages a dialog changed, and the current page when it is one of them.
  void invalidateAndReload(const std::set<PageId>& pages);
  // A scope dialog of the panel, deleted when closed.
  template <typename Dialog>
  Dialog* openDialog(Dialog* dialog);

  std::shared_ptr<Settings> m_settings;
  Dpi m_outputDpi;
  ColorParams m_colorParams;
  SplittingOptions m_splittingOptions;
  PictureShapeOptions m_pictureShapeOptions;
  DepthPerception m_depthPerception;
  DewarpingOptions m_dewarpingOptions{DewarpingOptions::Off, true};
  double m_despeckleLevel = 1.0;
  ImageViewTab m_lastTab = TabOutput;
  QTimer m_delayedReloadRequest;
};

}  // namespace output
