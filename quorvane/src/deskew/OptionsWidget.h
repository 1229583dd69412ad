#pragma once

#include <memory>
#include <set>

#include "core/AutoManualMode.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"
#include "core/StageOptionsWidget.h"
#include "deskew/Params.h"

class QDoubleSpinBox;
class QPushButton;

namespace deskew {

class Settings;

// The deskew stage's options panel: automatic or manual angle, the angle itself (shown negated,
// as the user sees the page turned), and carrying it over to other pages. Every manual change
// is stored at once.
class OptionsWidget : public StageOptionsWidget {
  Q_OBJECT

 public:
  // What the task hands the panel.
  struct UiData {
    double effectiveAngleDegrees = 0;
    Dependencies dependencies;
    AutoManualMode mode = AutoManualMode::MODE_AUTO;
  };

  OptionsWidget(std::shared_ptr<Settings> settings,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed.
  void preUpdateUI(const PageId& pageId);
  // With the task's result for the page.
  void postUpdateUI(const UiData& uiData);

  const UiData& uiData() const { return m_uiData; }

 signals:
  void manualDeskewAngleSet(double degrees);

 public slots:
  // The view set an angle.
  void manualDeskewAngleSetExternally(double degrees);

 private slots:
  void spinBoxValueChanged(double value);
  void modeChanged(bool autoChecked);
  void showDeskewDialog();
  void appliedTo(const std::set<PageId>& pages);
  void appliedToAllPages(const std::set<PageId>& pages);

 private:
  void buildForm();
  void setupUiConnections() override;
  void showNoAngle();
  void showAngle(double value);
  void storeManualParams();
  void applyToPages(const std::set<PageId>& pages);

  std::shared_ptr<Settings> m_settings;
  UiData m_uiData;
  QPushButton* m_autoBtn = nullptr;
  QPushButton* m_manualBtn = nullptr;
  QDoubleSpinBox* m_angleSpinBox = nullptr;
  QPushButton* m_applyDeskewBtn = nullptr;
};

}  // namespace deskew
