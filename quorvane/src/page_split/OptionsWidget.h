#pragma once

#include <memory>
#include <set>

#include "core/AutoManualMode.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"
#include "core/StageOptionsWidget.h"
#include "page_split/LayoutType.h"
#include "page_split/PageLayout.h"
#include "page_split/Params.h"

class ProjectPages;
class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace page_split {

class Settings;

// The split stage's options panel: the image's layout type (detected or chosen), the choice of
// a type for many pages, and whether the split line is placed automatically or by hand. Every
// change is stored at once; those that need a new detection ask for a reload.
class OptionsWidget : public StageOptionsWidget {
  Q_OBJECT

 public:
  // What the task hands the panel.
  struct UiData {
    PageLayout layout;
    Dependencies dependencies;
    AutoManualMode splitLineMode = AutoManualMode::MODE_AUTO;
    bool layoutTypeAutoDetected = false;
  };

  OptionsWidget(std::shared_ptr<Settings> settings, std::shared_ptr<ProjectPages> pages,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed.
  void preUpdateUI(const PageId& pageId);
  // With the task's result for the page.
  void postUpdateUI(const UiData& uiData);

  const UiData& uiData() const { return m_uiData; }

 signals:
  void pageLayoutSetLocally(const PageLayout& layout);

 public slots:
  // The view finished moving a cut line.
  void pageLayoutSetExternally(const PageLayout& layout);

 private slots:
  void layoutTypeButtonToggled(bool checked);
  void showChangeDialog();
  void layoutTypeSet(const std::set<PageId>& pages, LayoutType layoutType, bool applyCut);
  void splitLineModeChanged(bool autoChecked);

 private:
  void buildForm();
  void setupUiConnections() override;
  void commitCurrentParams();
  void showSplitLineGroupFor(bool singleUncut);
  // Leaves none of an exclusive set of buttons checked.
  static void uncheckAll(QAbstractButton* button, QButtonGroup* group = nullptr);

  QToolButton* m_singlePageUncutBtn = nullptr;
  QToolButton* m_pagePlusOffcutBtn = nullptr;
  QToolButton* m_twoPagesBtn = nullptr;
  QLabel* m_scopeLabel = nullptr;
  QPushButton* m_changeBtn = nullptr;
  QGroupBox* m_splitLineGroup = nullptr;
  QPushButton* m_autoBtn = nullptr;
  QPushButton* m_manualBtn = nullptr;
  QButtonGroup* m_splitLineModes = nullptr;

  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<ProjectPages> m_pages;
  UiData m_uiData;
};

}  // namespace page_split
