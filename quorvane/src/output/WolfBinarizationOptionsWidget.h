#pragma once

#include "core/ConnectionManager.h"
#include "output/BinarizationOptionsWidget.h"
#include "output/ui_WolfBinarizationOptionsWidget.h"

namespace output {

// Wolf's window size (shared with Sauvola), grey-level bounds and coefficient; the bounds are
// not checked against each other.
class WolfBinarizationOptionsWidget : public BinarizationOptionsWidget,
                                      public Ui::WolfBinarizationOptionsWidget {
  Q_OBJECT

 public:
  explicit WolfBinarizationOptionsWidget(std::shared_ptr<Settings> settings);

  void loadPage(const PageId& pageId) override;

 private slots:
  void windowSizeChanged(int value);
  void lowerBoundChanged(int value);
  void upperBoundChanged(int value);
  void wolfCoefChanged(double value);

 private:
  void setupUiConnections();

  ConnectionManager m_connectionManager;
};

}  // namespace output
