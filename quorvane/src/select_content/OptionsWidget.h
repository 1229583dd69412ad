#pragma once

#include <QRectF>
#include <memory>
#include <set>

#include "core/AutoManualMode.h"
#include "core/Dpi.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"
#include "core/StageOptionsWidget.h"
#include "core/UnitsListener.h"
#include "select_content/Dependencies.h"
#include "select_content/PhysicalSizeConverter.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class QWidget;
class CollapsibleGroupBox;

namespace select_content {

class Settings;

// The content stage's options panel: how the page box and the content box are found
// (disabled, automatic or manual), fine tuning of the page box's corners, the manual page
// box's size in the user's units, and carrying the boxes over to other pages. Every change is
// stored as the page's params at once.
class OptionsWidget : public StageOptionsWidget, public UnitsListener {
  Q_OBJECT

 public:
  // What the task hands the panel.
  struct UiData {
    QRectF contentRect;
    QRectF pageRect;
    PhysicalSizeConverter sizeConverter;
    Dependencies dependencies;
    AutoManualMode contentDetectionMode = AutoManualMode::MODE_AUTO;
    AutoManualMode pageDetectionMode = AutoManualMode::MODE_DISABLED;
    bool fineTuneCorners = false;
  };

  OptionsWidget(std::shared_ptr<Settings> settings,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed; the page's resolution comes from the selection.
  void preUpdateUI(const PageId& pageId);
  void postUpdateUI(const UiData& uiData);

  void updateUnits(Units units) override;

  const UiData& uiData() const { return m_uiData; }

 signals:
  void pageRectChangedLocally(const QRectF& pageRect);
  void pageRectStateChanged(bool enabled);

 public slots:
  void manualContentRectSet(const QRectF& contentRect);
  void manualPageRectSet(const QRectF& pageRect);
  // In pixels.
  void updatePageRectSize(const QSizeF& size);

 private slots:
  void showApplyToDialog();
  void applySelection(const std::set<PageId>& pages, bool applyContentBox, bool applyPageBox);
  void contentDetectToggled(AutoManualMode mode);
  void pageDetectToggled(AutoManualMode mode);
  void fineTuningChanged(bool checked);
  void dimensionsChangedLocally(double);

 private:
  void buildForm();
  void setupUiConnections() override;
  void commitCurrentParams();
  void updatePageDetectOptionsDisplay();
  void checkModeButtons();

  // The form.
  QGroupBox* m_groupBox = nullptr;
  CollapsibleGroupBox* m_pageBoxGroup = nullptr;
  QPushButton* m_pageDetectDisableBtn = nullptr;
  QPushButton* m_pageDetectAutoBtn = nullptr;
  QPushButton* m_pageDetectManualBtn = nullptr;
  QGroupBox* m_pageDetectOptions = nullptr;
  QCheckBox* m_fineTuneBtn = nullptr;
  QWidget* m_dimensionsWidget = nullptr;
  QDoubleSpinBox* m_widthSpinBox = nullptr;
  QDoubleSpinBox* m_heightSpinBox = nullptr;
  CollapsibleGroupBox* m_contentBoxGroup = nullptr;
  QPushButton* m_contentDetectDisableBtn = nullptr;
  QPushButton* m_contentDetectAutoBtn = nullptr;
  QPushButton* m_contentDetectManualBtn = nullptr;
  QPushButton* m_applyToBtn = nullptr;

  std::shared_ptr<Settings> m_settings;
  UiData m_uiData;
  Dpi m_dpi;
};

}  // namespace select_content
