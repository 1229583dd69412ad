#pragma once

#include "core/ConnectionManager.h"
#include "output/BinarizationOptionsWidget.h"
#include "output/ui_OtsuBinarizationOptionsWidget.h"

namespace output {

// The Otsu threshold adjustment: a slider from -100 (thinner) to 100 (thicker), two links that
// step it and a button back to 0.
class OtsuBinarizationOptionsWidget : public BinarizationOptionsWidget,
                                      public Ui::OtsuBinarizationOptionsWidget {
  Q_OBJECT

 public:
  explicit OtsuBinarizationOptionsWidget(std::shared_ptr<Settings> settings);

  void loadPage(const PageId& pageId) override;

 private slots:
  void thresholdSliderReleased();
  void thresholdSliderValueChanged(int value);
  void setLighterThreshold();
  void setDarkerThreshold();
  void setNeutralThreshold();

 private:
  void setupUiConnections();
  void stepThreshold(int step);
  void applyThresholdAdjustment(int value);

  ConnectionManager m_connectionManager;
};

}  // namespace output
