#pragma once

#include <set>

#include "core/ApplyToDialog.h"
#include "page_split/LayoutType.h"
#include "page_split/PageLayout.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace page_split {

// Chooses how pages are split (detected, or the image's fixed layout type), whether the current
// cut lines go along, and which pages take it; the panel applies the choice.
class SplitModeDialog : public ApplyToDialog {
  Q_OBJECT

 public:
  // `layoutType` is the image's own (or the default) type, `layoutKind` the type of the
  // layout stored for it.
  SplitModeDialog(QWidget* parent, const PageId& currentPage,
                  const PageSelectionAccessor& pageSelectionAccessor, LayoutType layoutType,
                  PageLayout::Type layoutKind);

 signals:
  void accepted(const std::set<PageId>& pages, LayoutType layoutType, bool applyCut);

 private:
  void autoDetectionSelected();
  void manualModeSelected();
  void report(ApplyScope scope, const std::set<PageId>& pages) override;
  // The dialog's type, or for automatic detection the one the stored layout stands for.
  LayoutType manualLayoutType() const;
  void showLayoutType(LayoutType layoutType);

  LayoutType m_layoutType;
  PageLayout::Type m_layoutKind;
  QLabel* m_layoutTypeLabel;
  QRadioButton* m_modeAuto;
  QRadioButton* m_modeManual;
  QCheckBox* m_applyCutOption;
};

}  // namespace page_split
