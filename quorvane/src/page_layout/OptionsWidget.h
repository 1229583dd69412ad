#pragma once

#include <QIcon>
#include <array>
#include <memory>
#include <set>

#include "core/Dpi.h"
#include "core/Margins.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"
#include "core/StageOptionsWidget.h"
#include "core/UnitsListener.h"
#include "page_layout/Alignment.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QToolButton;
class CollapsibleGroupBox;

namespace page_layout {

class Settings;

// The margins stage's options panel: the page's hard margins in the user's units with the two
// link switches, automatic margins, the page's alignment in the size the aligned pages share,
// and carrying margins or alignment over to other pages. The view stores what is edited here;
// the panel itself stores only the auto-margins flag and what it applies to other pages.
class OptionsWidget : public StageOptionsWidget, public UnitsListener {
  Q_OBJECT

 public:
  OptionsWidget(std::shared_ptr<Settings> settings,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed, with its stored (or default) margins and alignment; the
  // page's resolution comes from the selection.
  void preUpdateUI(const PageInfo& pageInfo, const Margins& hardMarginsMM,
                   const Alignment& alignment);
  // After the task ran: the margins may have followed the page box.
  void postUpdateUI();

  void updateUnits(Units units) override;

  const Margins& hardMarginsMM() const { return m_hardMarginsMM; }
  const Alignment& alignment() const { return m_alignment; }
  bool leftRightLinked() const { return m_leftRightLinked; }
  bool topBottomLinked() const { return m_topBottomLinked; }

 signals:
  void leftRightLinkToggled(bool linked);
  void topBottomLinkToggled(bool linked);
  void alignmentChanged(const page_layout::Alignment& alignment);
  void marginsSetLocally(const Margins& marginsMM);
  void aggregateHardSizeChanged();

 public slots:
  // From the view, in millimetres: a margin dragged there is no longer automatic.
  void marginsSetExternally(const Margins& marginsMM);

 private slots:
  void horMarginsChanged(double value);
  void vertMarginsChanged(double value);
  void autoMarginsToggled(bool checked);
  void horizontalAlignmentModeChanged(int index);
  void verticalAlignmentModeChanged(int index);
  void topBottomLinkClicked();
  void leftRightLinkClicked();
  void alignWithOthersToggled();
  void alignmentButtonClicked(QToolButton* button);
  void showApplyMarginsDialog();
  void showApplyAlignmentDialog();
  void applyMargins(const std::set<PageId>& pages);
  void applyAlignment(const std::set<PageId>& pages);

 private:
  struct AlignmentButton {
    QToolButton* button;
    Alignment alignment;
  };

  void buildForm();
  void setupUiConnections() override;
  void updateMarginsDisplay();
  void updateLinkDisplay(QToolButton* button, bool linked);
  void setMarginControlsEnabled(bool enabled);
  void enableAlignmentButtonsForMode();
  void updateAlignmentButtonsDisplay();
  QToolButton* checkedAlignmentButton() const;
  const Alignment& alignmentOf(const QToolButton* button) const;

  // The form.
  CollapsibleGroupBox* m_marginsGroup = nullptr;
  QCheckBox* m_autoMargins = nullptr;
  QDoubleSpinBox* m_topMarginSpinBox = nullptr;
  QDoubleSpinBox* m_bottomMarginSpinBox = nullptr;
  QDoubleSpinBox* m_leftMarginSpinBox = nullptr;
  QDoubleSpinBox* m_rightMarginSpinBox = nullptr;
  QToolButton* m_topBottomLink = nullptr;
  QToolButton* m_leftRightLink = nullptr;
  QPushButton* m_applyMarginsBtn = nullptr;
  CollapsibleGroupBox* m_alignmentGroup = nullptr;
  QCheckBox* m_alignWithOthersCB = nullptr;
  QComboBox* m_hAlignmentModeCB = nullptr;
  QComboBox* m_vAlignmentModeCB = nullptr;
  QPushButton* m_applyAlignmentBtn = nullptr;

  std::shared_ptr<Settings> m_settings;
  QIcon m_chainIcon;
  QIcon m_brokenChainIcon;
  // The nine buttons in the grid's reading order.
  std::array<AlignmentButton, 9> m_alignmentButtons{};
  Dpi m_dpi;
  Margins m_hardMarginsMM;
  Alignment m_alignment;
  bool m_leftRightLinked = true;
  bool m_topBottomLinked = true;
  QButtonGroup* m_alignmentButtonGroup = nullptr;
};

}  // namespace page_layout
